/*
 * Uploads the current file to the first server of its kind that answers and relays the upload's
 * events to the caller. PrepareFile finds the server and keeps its upload in upload_, StartFile
 * starts it with this object as the receiver, and OnUploadFinished either restarts the file or
 * reports the outcome. DropUpload is the common way to end an upload before it is replaced or
 * deleted. The arguments of the last StartFile are kept so that a restart can repeat them.
 */
#include "delivery/FTPStrategy.h"

#include "foundation/ProgramEvents.h"
#include "resources/ResourceStore.h"

namespace {

// The second line both failure texts share.
const char kBurnHint[] =
    "Möglicherweise liegt dies an Ihrem Antivirenprogramm.\r\n"
    "Falls Sie Ihre Velloradatei brennen möchten, verwenden Sie bitte ausschließlich das "
    "Menü \"Brennen auf CD/DVD\", da sonst Ihre Fotos nicht mitgeliefert werden.";

wxString ConnectionFailureMessage()
{
    return wxString::FromUTF8("Verbindung zum Server fehlgeschlagen. ") +
           wxString::FromUTF8(kBurnHint);
}

wxString TransferFailureMessage()
{
    return wxString::FromUTF8("Fehler bei der Übertragung. ") + wxString::FromUTF8(kBurnHint);
}

const ExportMethod* UploadMethod()
{
    const ExportOptions* options = ResourceStore::GetExportOptions();
    return options ? options->GetMethod(kExportUpload) : nullptr;
}

// A URL's host part encodes ':', so a host value "name:2121" would never
// connect: a value of a name, ':' and digits only names the port. Any other
// value is the host as it stands.
Url ServerUrl(const wxString& scheme, const wxString& hostValue, const wxString& folder)
{
    // "name:2121" gives host "name" and port "2121". "name:" and ":21" fail the position tests,
    // and "a:b:1" fails because the text after its first colon is not all digits; these stay whole
    // as the host.
    const size_t colon = hostValue.find(':');
    const bool namesPort = colon != wxString::npos && colon > 0 && colon + 1 < hostValue.length() &&
                           hostValue.find_first_not_of("0123456789", colon + 1) == wxString::npos;
    if (!namesPort)
        return Url(scheme, hostValue, wxString(), folder, wxString());
    return Url(scheme, hostValue.substr(0, colon), hostValue.substr(colon + 1), folder, wxString());
}

} // namespace

FTPStrategy::FTPStrategy(unsigned retryCount, FirstFile firstFile)
    : factory_(CreateFileUpload), retryCount_(retryCount), firstFile_(firstFile)
{
    Bind(EVT_TASK_PROGRESS, &FTPStrategy::OnUploadProgress, this);
    Bind(EVT_TASK_FINISHED, &FTPStrategy::OnUploadFinished, this);
}

FTPStrategy::~FTPStrategy()
{
    // Waiting here keeps the worker from reporting to a handler that is already gone.
    DropUpload();
}

void FTPStrategy::SetUploadFactory(UploadFactory uploadFactory)
{
    factory_ = std::move(uploadFactory);
}

wxString FTPStrategy::GetFileKind() const
{
    // Tested before the order kind, so a list with a single file counts as "finish" even when that
    // file is the order document.
    if (current_ + 1 == GetFileCount())
        return kUploadKindFinish;
    if (current_ == 0 && firstFile_ == kFirstFileIsOrder)
        return kUploadKindOrder;
    return kUploadKindData;
}

int FTPStrategy::PrepareFile()
{
    // An upload left from an earlier file or try is ended first, as the search below overwrites
    // upload_.
    DropUpload();
    const wxString kind = GetFileKind();
    const ExportMethod* method = UploadMethod();
    // For a data file this reads "host-data-0", then "host-data-1" and so on. Without an upload
    // method the loop does not run and the connection failure is reported.
    for (unsigned n = 0; method; ++n) {
        const auto parameter = [&](const char* name) {
            return method->GetParameter(wxString::Format("%s-%s-%u", name, kind, n));
        };
        const wxString host = parameter("host");
        // The first empty host ends the list: with hosts 0 and 2 set but 1 empty, server 2 is not
        // tried.
        if (host.empty())
            break;
        wxString scheme = parameter("proto");
        if (scheme.empty())
            scheme = "ftp";
        upload_ = factory_(ServerUrl(scheme, host, parameter("dir")), parameter("user"),
                           parameter("pass"));
        if (upload_ && upload_->CheckConnection())
            return kTransferReady;
        // Leaves upload_ null when no server answers, which is how StartFile and Cancel notice
        // that there is nothing to work with.
        upload_.reset();
    }
    errors_.Add(ConnectionFailureMessage());
    return kTransferRepeatable;
}

wxString FTPStrategy::GetStatusText() const
{
    return wxString::Format(wxString::FromUTF8("Übertrage Datei %u von %u"), current_ + 1,
                            GetFileCount());
}

int FTPStrategy::StartFile(wxEvtHandler* startHandler, wxEventType startFinishedType,
                           wxEventType startProgressType, unsigned startScale)
{
    if (!upload_) {
        errors_.Add("Nicht initialisiert.");
        return kTransferFailed;
    }
    const FileEntry* entry = GetEntry(current_);
    if (!entry) {
        errors_.Add(wxString::FromUTF8("Ungültiger Zustand."));
        return kTransferFailed;
    }
    handler_ = startHandler;
    finishedType_ = startFinishedType;
    progressType_ = startProgressType;
    scale_ = startScale;
    // A restart passes through here too, so both values start afresh for it; OnUploadFinished puts
    // the restart count back afterwards.
    cancelled_ = false;
    retriesDone_ = 0;
    // The worker reports here under the program's types, whatever types the
    // caller asked for; the handlers below pass its events on.
    if (upload_->StartUpload(entry->source, entry->destination, this, EVT_TASK_FINISHED,
                             EVT_TASK_PROGRESS, scale_))
        return kTransferReady;
    errors_.Add(TransferFailureMessage());
    return kTransferFailed;
}

bool FTPStrategy::Cancel()
{
    if (!upload_)
        return false;
    // Set before the upload is stopped, so OnUploadFinished finds the flag when it handles the
    // resulting event and neither restarts the file nor adds a failure text.
    cancelled_ = true;
    return upload_->Cancel();
}

// The order matters: the worker has to end before the upload it runs on is closed and deleted.
// Does nothing without an upload, so callers need not check.
void FTPStrategy::DropUpload()
{
    if (!upload_)
        return;
    upload_->Wait();
    upload_->Close();
    upload_.reset();
}

void FTPStrategy::OnUploadProgress(wxCommandEvent& event)
{
    // A caller that passed wxEVT_NULL as its progress type wants no progress, and its events are
    // dropped here.
    if (!handler_ || progressType_ == wxEVT_NULL)
        return;
    wxCommandEvent* forwarded = new wxCommandEvent(progressType_, 0);
    forwarded->SetInt(event.GetInt());
    wxQueueEvent(handler_, forwarded);
}

void FTPStrategy::OnUploadFinished(wxCommandEvent& event)
{
    DropUpload();
    // Here a nonzero int means success, the reverse of the disc writer's result, where 0 does.
    const bool success = event.GetInt() != 0;
    if (!success && !cancelled_) {
        // StartFile counts from 0 again: the count is set after it.
        const unsigned restarts = retriesDone_;
        // With retryCount_ 1, the first failure finds 0 < 1, searches the servers again, starts
        // the file and records 1. A second failure finds 1 < 1 false and falls through to the
        // report. PrepareFile must come first, because DropUpload has just removed the upload
        // StartFile needs. If the search itself fails, its connection message is followed by the
        // transfer message below.
        if (restarts < retryCount_ && PrepareFile() == kTransferReady &&
            StartFile(handler_, finishedType_, progressType_, scale_) == kTransferReady) {
            retriesDone_ = restarts + 1;
            // The caller is told nothing yet; the restarted upload will bring another finished
            // event here.
            return;
        }
        errors_.Add(TransferFailureMessage());
    }
    if (handler_)
        PostFinished(handler_, finishedType_, success);
}
