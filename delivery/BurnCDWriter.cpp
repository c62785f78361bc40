/*
 * Drives a disc run through one layer handle. Prepare selects the first burner and checks its
 * disc, AddFile queues files in the layer, and Write starts the run with a static completion whose
 * context is this object. The completion turns the layer's result into an event for the stored
 * sink. Write refuses to start until prepared_ records a successful Prepare.
 */
#include "delivery/BurnCDWriter.h"

#include <string>

namespace {

// The layer speaks UTF-8; a text that cannot be converted goes as "".
std::string ToLayerText(const wxString& text)
{
    const wxScopedCharBuffer utf8 = text.utf8_str();
    return utf8.data() ? std::string(utf8.data(), utf8.length()) : std::string();
}

} // namespace

BurnCDWriter::BurnCDWriter(BurnLayer& layer) : layer_(layer), handle_(layer.Init()) {}

BurnCDWriter::~BurnCDWriter()
{
    if (handle_)
        layer_.Close(handle_);
}

int BurnCDWriter::Prepare()
{
    // Cleared first, so a repeated Prepare that fails cannot leave an earlier success standing and
    // let Write through.
    prepared_ = false;
    device_ = -1;
    const int count = layer_.GetDeviceCount(handle_);
    for (int i = 0; i < count; ++i) {
        // IsBurner asks about the selected drive, so selection comes first. Stopping at the first
        // hit also leaves that burner selected for the disc checks below: with a reader at 0 and a
        // burner at 1, device_ becomes 1.
        if (layer_.SelectDevice(handle_, i) && layer_.IsBurner(handle_)) {
            device_ = i;
            break;
        }
    }
    if (device_ < 0)
        return kCDNoBurner;
    if (!layer_.IsUnitReady(handle_))
        return kCDNotReady;
    if (!layer_.IsWritable(handle_))
        return kCDNotWritable;
    if (layer_.GetSessionCount(handle_) != 0)
        return kCDNotBlank;
    prepared_ = true;
    return kCDReady;
}

void BurnCDWriter::Eject()
{
    layer_.EjectDisc(handle_);
}

void BurnCDWriter::SetVolumeId(const wxString& label)
{
    layer_.SetVolumeId(handle_, ToLayerText(label).c_str());
}

bool BurnCDWriter::AddFile(const wxString& path, const wxString& name)
{
    // Counts before formatting, so the first file is FILE0001.DAT. A file the layer refuses still
    // uses up its number.
    ++fileCounter_;
    const wxString shortName = wxString::Format("FILE%04u.DAT", fileCounter_);
    return layer_.AddFile(handle_, ToLayerText(path).c_str(), ToLayerText(name).c_str(),
                          ToLayerText(shortName).c_str());
}

int BurnCDWriter::Write(wxEvtHandler* sink, wxEventType eventType)
{
    if (!prepared_)
        return kCDWriteNotPrepared;
    // Stored before WriteDisc, because the completion may come on another thread before that call
    // returns.
    this->sink_ = sink;
    this->eventType_ = eventType;
    switch (layer_.WriteDisc(handle_, &BurnCDWriter::OnWriteDone, this)) {
    case 0:
        return kCDWriteStarted;
    case 1:
        return kCDWriteNoSpace;
    default:
        return kCDWriteFailed;
    }
}

bool BurnCDWriter::Cancel()
{
    return layer_.CancelWrite(handle_);
}

wxString BurnCDWriter::GetDriveName()
{
    return wxString::FromUTF8(layer_.GetDriveName(handle_));
}

void BurnCDWriter::OnWriteDone(int result, void* context)
{
    if (!context)
        return;
    const BurnCDWriter* writer = static_cast<const BurnCDWriter*>(context);
    // wxQueueEvent takes ownership of the event and may be called from any thread, so nothing is
    // deleted here and the sink handles it in its own event loop.
    wxCommandEvent* event = new wxCommandEvent(writer->eventType_, 0);
    event->SetInt(result);
    wxQueueEvent(writer->sink_, event);
}
