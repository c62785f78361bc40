/*
 * Burns a disc through the burn layer in a fixed order: Prepare picks a burner and checks its
 * disc, files are added, and Write starts the job. The result comes back later through
 * OnWriteDone, as an event queued to the sink.
 */
#include "order/document/BurnCDWriter.h"

#include <string>

namespace {

// The layer speaks UTF-8; a text that cannot be converted goes as "".
std::string ToLayerText(const wxString& text)
{
    const wxScopedCharBuffer utf8 = text.utf8_str();
    return utf8.data() ? std::string(utf8.data(), utf8.length()) : std::string();
}

} // namespace

BurnCDWriter::BurnCDWriter(BurnLayer& layer) : layer(layer), handle(layer.Init()) {}

BurnCDWriter::~BurnCDWriter()
{
    if (handle)
        layer.Close(handle);
}

int BurnCDWriter::Prepare()
{
    // Cleared first, so a failed check cannot leave an earlier success standing for Write.
    prepared = false;
    device = -1;
    const int count = layer.GetDeviceCount(handle);
    for (int i = 0; i < count; ++i) {
        // The later checks take no device number; they rely on the burner found here being the
        // last one selected.
        if (layer.SelectDevice(handle, i) && layer.IsBurner(handle)) {
            device = i;
            break;
        }
    }
    if (device < 0)
        return kCDNoBurner;
    if (!layer.IsUnitReady(handle))
        return kCDNotReady;
    if (!layer.IsWritable(handle))
        return kCDNotWritable;
    if (layer.GetSessionCount(handle) != 0)
        return kCDNotBlank;
    prepared = true;
    return kCDReady;
}

void BurnCDWriter::Eject()
{
    layer.EjectDisc(handle);
}

void BurnCDWriter::SetVolumeId(const wxString& label)
{
    layer.SetVolumeId(handle, ToLayerText(label).c_str());
}

bool BurnCDWriter::AddFile(const wxString& path, const wxString& name)
{
    // Gives each file its own short name, FILE0001.DAT first. A file the layer refuses still uses
    // up its number.
    ++fileCounter;
    const wxString shortName = wxString::Format("FILE%04u.DAT", fileCounter);
    return layer.AddFile(handle, ToLayerText(path).c_str(), ToLayerText(name).c_str(),
                         ToLayerText(shortName).c_str());
}

int BurnCDWriter::Write(wxEvtHandler* sink, wxEventType eventType)
{
    if (!prepared)
        return kCDWriteNotPrepared;
    // Stored before the start, because OnWriteDone reads both.
    this->sink = sink;
    this->eventType = eventType;
    switch (layer.WriteDisc(handle, &BurnCDWriter::OnWriteDone, this)) {
    case 0:
        return kCDWriteStarted;
    case 1:
        return kCDWriteNoSpace;
    default:
        return kCDWriteFailed;
    }
}

void BurnCDWriter::OnWriteDone(int result, void* context)
{
    if (!context)
        return;
    const BurnCDWriter* writer = static_cast<const BurnCDWriter*>(context);
    wxCommandEvent* event = new wxCommandEvent(writer->eventType, 0);
    event->SetInt(result);
    // wxQueueEvent takes over the event and may be called from any thread.
    wxQueueEvent(writer->sink, event);
}
