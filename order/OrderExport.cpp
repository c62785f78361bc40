/*
 * Carries an order export through as a chain of short steps. state_ names the step that is due,
 * and Run performs it when an EVT_TASK_FINISHED arrives, queued by PostStep or sent by the
 * strategy at the end of a file. RunStart writes the files; RunNextFile, RunStartFile and
 * RunFileDone then go round once per transfer step, with the inherited progress position as the
 * index. Calls to the monitor or the listener may let a cancel in, which is why state_ is looked
 * at again after several of them. EndRun closes the run and has DropRunFiles clear up.
 */
#include "order/OrderExport.h"

#include "document/BookFileCheck.h"
#include "foundation/Arithmetic.h"
#include "foundation/ProgramEvents.h"
#include "foundation/ProgramVersion.h"
#include "foundation/ScrambledStream.h"
#include "foundation/TempFile.h"
#include "foundation/UTF8.h"
#include "foundation/platform/Drives.h"
#include "foundation/platform/FileSystem.h"
#include "foundation/platform/RunFolder.h"
#include "foundation/platform/TempFolder.h"
#include "order/OrderExportListener.h"
#include "delivery/CDStrategy.h"
#include "delivery/FTPStrategy.h"
#include "delivery/FileStrategy.h"
#include "delivery/LibBurnLayer.h"
#include "delivery/MultiExporter.h"
#include "delivery/Order.h"
#include "delivery/OrderAttachment.h"
#include "delivery/OrderPosition.h"
#include "delivery/PackageExporter.h"
#include "delivery/XMLExporter.h"

#include <wx/app.h>
#include <wx/datetime.h>
#include <wx/filename.h>
#include <wx/wfstream.h>

#include <algorithm>
#include <string>

namespace {

const wchar_t* const kCancelledText = L"Abgebrochen.";
// The start of the name of each run's own folder in the temporary folder.
const wchar_t* const kRunFolderPrefix = L"vellora-order-";
// The scale on which the strategies report a file's progress.
constexpr int kProgressScale = 10000;

} // namespace

OrderExport::OrderExport(ProgressMonitor* monitor, OrderExportListener* listener,
                         BookCheck bookCheck, wxWindow* dialogParent)
    : monitor_(monitor), listener_(listener), dialogParent_(dialogParent), bookCheck_(bookCheck),
      clock_([] { return time_t(wxGetLocalTime()); })
{
    // Own steps and the strategy's reports meet in this handler: StartFile is given `this` and the
    // same two event types.
    Bind(EVT_TASK_FINISHED, &OrderExport::Run, this);
    Bind(EVT_TASK_PROGRESS, &OrderExport::OnProgress, this);
}

// After EndRun strategy_ is null, so destroying the object later leaves the deliveries of a
// successful run alone.
OrderExport::~OrderExport()
{
    // A strategy's worker must stop before the files it reads go away; a
    // run that had not ended takes back what it delivered.
    if (strategy_) {
        strategy_->Cancel();
        strategy_->RemoveDelivered();
    }
    DropRunFiles();
}

wxString OrderExport::MakeBaseName(const wxDateTime& time, unsigned number)
{
    return wxString::Format(L"vl-%s-%u", time.Format(L"%Y%m%d%H%M%S"), number);
}

wxString OrderExport::MakeFileName(const wxString& base, int index)
{
    // Index 0 on base "b" gives "b-0.dat", index 3 "b-3.dat"; any negative index gives "b-N.dat".
    if (index < 0)
        return base + L"-N.dat";
    return wxString::Format(L"%s-%u.dat", base, unsigned(index));
}

wxString OrderExport::GetFileName(int index)
{
    // Made once per run and then kept, because the names put into the order's attachments must be
    // the ones the files are delivered under.
    if (baseName_.empty())
        baseName_ = MakeBaseName(wxDateTime::Now(), unsigned(RandomInt()));
    return MakeFileName(baseName_, index);
}

bool OrderExport::Start(Order* order, Way way, const wxString& targetFolder)
{
    // This also refuses during kEnding, so a listener cannot start the next run from inside
    // OnRunEnded.
    if (state_ != kIdle)
        return false;
    order_ = order;
    way_ = way;
    targetFolder_ = targetFolder;
    state_ = kStarted;
    baseName_.clear();
    // Everything the run writes goes into a folder of its own, which a
    // later start removes when this process is killed on the way.
    if (!runFolder_)
        runFolder_ = RunFolder::Create(kRunFolderPrefix);
    if (!exporter_) {
        exporter_ = std::make_unique<MultiExporter>();
        // The application's display name; tools and tests run on a console
        // application.
        const wxAppConsole* app = wxAppConsole::GetInstance();
        const wxString creator = app ? app->GetAppDisplayName() : wxString(L"Vellora");
        // Packages are added in position order; ExportProducts and CreateStrategy rely on output i
        // belonging to position i. A null order adds none, and RunStart then reports the failure
        // to the listener.
        for (int i = 0; order_ && i < order_->GetPositionCount(); ++i) {
            auto* package = new PackageExporter(order_->GetPosition(i)->GetBook(), creator,
                                                GetProgramVersion());
            package->SetTempFolder(GetRunFolder());
            exporter_->AddExporter(package);
        }
    }
    // The first step runs from the event loop, so that the caller's window
    // shows the started run first.
    PostStep();
    return true;
}

void OrderExport::Cancel()
{
    if (state_ == kIdle || state_ == kEnding)
        return;
    // Only marks the run; EndRun follows when a later step sees the mark. No event is posted here,
    // so during a transfer the end waits for the strategy's finishing event.
    state_ = kCancelled;
    if (strategy_)
        strategy_->Cancel();
}

void OrderExport::SetRange(uint32_t newRange)
{
    ProgressMonitor::SetRange(newRange);
    if (monitor_)
        monitor_->SetRange(newRange);
}

bool OrderExport::SetPosition(uint32_t newPosition)
{
    ProgressMonitor::SetPosition(newPosition);
    const bool goOn = !monitor_ || monitor_->SetPosition(GetPosition());
    // state_ is read after the monitor's call, since that call may process events and so run
    // Cancel.
    return goOn && state_ != kCancelled;
}

void OrderExport::SetMessage(const wxString& text)
{
    ProgressMonitor::SetMessage(text);
    if (monitor_)
        monitor_->SetMessage(text);
}

void OrderExport::PostStep()
{
    auto* event = new wxCommandEvent(EVT_TASK_FINISHED, 0);
    // The number counts only in kTransferring, where 0 means a failed delivery; own steps are
    // posted in other states.
    event->SetInt(0);
    // The queue takes over the event and deletes it. Queueing instead of calling Run lets the
    // current step return first and the window stay responsive.
    wxQueueEvent(this, event);
}

void OrderExport::Run(wxCommandEvent& event)
{
    switch (state_) {
    case kCancelled:
        EndRun(false, kCancelledText);
        return;
    case kStarted:
        RunStart();
        return;
    case kNextFile:
        RunNextFile();
        return;
    case kStartFile:
        RunStartFile();
        return;
    case kTransferring:
        // Here the event comes from the strategy; a nonzero number says that the file arrived.
        RunFileDone(event.GetInt() != 0);
        return;
    default:
        // A late event of a run that has ended.
        return;
    }
}

void OrderExport::RunStart()
{
    if (!order_) {
        EndRun(false, L"Fehler beim Export.");
        return;
    }
    for (int i = 0; i < order_->GetPositionCount(); ++i) {
        const int check = CheckBookFiles(order_->GetPosition(i)->GetBook(), dialogParent_, false);
        // The first book with a problem ends the run, so the positions after it are not checked.
        if (bookCheck_ == kStopOnBookProblems && check != kBookFilesFine) {
            EndRun(false, L"Bitte überprüfen Sie die Bildboxen und fügen Sie andere Bilder ein.");
            return;
        }
    }
    if (!ExportProducts()) {
        wxString text;
        text.Printf(L"Fehler beim Export. Bitte stellen Sie sicher, daß in dem Verzeichnis genug "
                    L"Speicherplatz frei ist:\r\n\r\n%s\r\n\r\n%s",
                    wxString::FromUTF8(GetTempDirectory()), exporter_->GetErrors().GetText(3));
        EndRun(false, text);
        return;
    }
    // A cancel during the export must not be overwritten: the event posted below then finds
    // kCancelled and ends the run.
    if (state_ != kCancelled)
        state_ = kNextFile;
    PostStep();
}

bool OrderExport::StepReady(int result)
{
    if (result == kTransferReady)
        return true;
    if (result == kTransferRepeatable)
        AskRetry();
    else
        EndRun(false, strategy_->GetErrors().GetText(3));
    return false;
}

bool OrderExport::EndIfCancelled()
{
    // On true the caller has to return at once, because EndRun has already destroyed strategy_ and
    // the run's files.
    if (state_ != kCancelled)
        return false;
    EndRun(false, kCancelledText);
    return true;
}

void OrderExport::AskRetry()
{
    if (listener_ && listener_->OnRetryQuestion(strategy_->GetErrors().GetText(3))) {
        // Cleared so that a further question shows the reasons of the new attempt only.
        strategy_->GetErrors().Clear();
        // state_ still names the step that failed, so the queued event repeats just that one; a
        // cancel in the meantime ends the run instead.
        PostStep();
        return;
    }
    EndRun(false, kCancelledText);
}

void OrderExport::RunNextFile()
{
    // Created on the first pass only; later files of the run go through the same strategy.
    if (!strategy_)
        CreateStrategy();
    SetMessage(L"Initialisierung...");
    // The cancel test must come first: once it has ended the run, strategy_ is null and SelectFile
    // may not be reached.
    if (EndIfCancelled() || !StepReady(strategy_->SelectFile(GetPosition())))
        return;
    // Set before the call, so that a retry after a failed StartFile does not select the file
    // again.
    state_ = kStartFile;
    RunStartFile();
}

void OrderExport::RunStartFile()
{
    SetMessage(strategy_->GetStatusText());
    if (EndIfCancelled() ||
        !StepReady(strategy_->StartFile(this, EVT_TASK_FINISHED, EVT_TASK_PROGRESS,
                                        kProgressScale)))
        return;
    // Taken only after StartFile has returned, so its preparations do not count in the
    // remaining-time estimate.
    startTime_ = clock_();
    if (listener_)
        listener_->OnFileProgress(0);
    // If a cancel came in meanwhile, kCancelled stays and the next finishing event ends the run.
    if (state_ != kCancelled)
        state_ = kTransferring;
}

void OrderExport::RunFileDone(bool delivered)
{
    if (!delivered) {
        if (listener_)
            listener_->OnFileProgress(0);
        EndRun(false, strategy_->GetErrors().GetText(3));
        return;
    }
    // A small file arrives before any progress of it is reported: the bar
    // shows the arrival all the same.
    if (listener_)
        listener_->OnFileProgress(100);
    // Moves on to the next file's index. With a range of 3, positions 1 and 2 lead to another file
    // and 3 ends the run. The cancel test comes before that comparison, so a cancel let in here
    // counts even after the last file.
    SetPosition(GetPosition() + 1);
    if (EndIfCancelled())
        return;
    if (GetPosition() >= GetRange()) {
        EndRun(true, wxString());
        return;
    }
    state_ = kNextFile;
    RunNextFile();
}

bool OrderExport::ExportProducts()
{
    SetMessage(L"Produkte werden exportiert.");
    if (!exporter_->Run(this))
        return false;
    // Each package exporter has one output: output i is position i's.
    for (int i = 0; i < exporter_->GetOutputFileCount() && i < order_->GetPositionCount(); ++i) {
        OrderPosition* position = order_->GetPosition(i);
        // Without this, exporting the same order again would add to the attachments of the earlier
        // run, which carry other file names.
        position->ClearAttachments();
        const FileInfo output = GetFileInfo(ToUTF8(exporter_->GetOutputFile(i)));
        const int64_t bytes = output.kind == FileKind::kRegular ? int64_t(output.size) : 0;
        // Index 0 is the order document's, hence i + 1; CreateStrategy numbers the packages the
        // same way.
        position->AddAttachment(new OrderAttachment(kAttachmentData, GetFileName(i + 1), bytes));
    }
    // Comes last, as the document is written from the order and the attachments must be in it by
    // then.
    return WriteOrderFile();
}

bool OrderExport::WriteOrderFile()
{
    orderFile_ = std::make_unique<TempFile>(L"vlo", GetRunFolder());
    bool written = false;
    if (!orderFile_->GetPath().empty()) {
        wxFileOutputStream file(orderFile_->GetPath());
        if (file.IsOk()) {
            // No header, blanks as padding: the form the lab reads.
            if (std::unique_ptr<CryptOutputStream> scrambled = OpenScrambledOutput(file, 0, ' ')) {
                XMLExporter writer(order_);
                written = writer.Write(*scrambled);
                // Close stands left of && so that it runs even after a failed write, and its own
                // failure counts too. The scrambling stream closes before the file beneath it.
                written = scrambled->Close() && written;
            }
            written = file.Close() && written;
        }
    }
    if (!written) {
        orderFile_.reset();
        return false;
    }
    nameFile_ = std::make_unique<TempFile>(L"vlo", GetRunFolder());
    bool named = false;
    if (!nameFile_->GetPath().empty()) {
        wxFileOutputStream file(nameFile_->GetPath());
        const std::string bytes = GetFileName(0).utf8_string();
        // Requires a complete write and a good close, since a truncated name would not lead to the
        // order document.
        named = file.IsOk() && file.WriteAll(bytes.data(), bytes.size()) && file.Close();
    }
    if (!named) {
        nameFile_.reset();
        return false;
    }
    return true;
}

// Needs a successful ExportProducts before it: that made both files and, through GetFileName, the
// baseName_ handed to FileStrategy.
void OrderExport::CreateStrategy()
{
    if (way_ == kWayUpload)
        strategy_ = std::make_unique<FTPStrategy>(FTPStrategy::kOrderRetries,
                                                  FTPStrategy::kFirstFileIsOrder);
    else if (way_ == kWayDisc)
        strategy_ = std::make_unique<CDStrategy>();
    else
        strategy_ = std::make_unique<FileStrategy>(targetFolder_, baseName_);
    // The order document has to be added first; the upload strategy is told so by
    // kFirstFileIsOrder.
    strategy_->AddFile(orderFile_->GetPath(), GetFileName(0));
    for (int i = 0; i < exporter_->GetOutputFileCount(); ++i)
        strategy_->AddFile(exporter_->GetOutputFile(i), GetFileName(i + 1));
    strategy_->AddFile(nameFile_->GetPath(), GetFileName(-1));
    // From here the steps are the transfer steps: every file of an upload
    // or a copy, one for a whole disc.
    SetRange(strategy_->GetFileCount());
}

void OrderExport::OnProgress(wxCommandEvent& event)
{
    // Drops progress events that were still queued when the file finished or the run was
    // cancelled.
    if (!strategy_ || state_ != kTransferring)
        return;
    const int value = event.GetInt();
    const int percent = MulDivTrunc(value, 100, kProgressScale);
    // Above 0 percent value is at least 100, so the division by it below cannot meet a zero.
    if (percent > 0) {
        const long elapsed = long(clock_() - startTime_);
        // Scales the elapsed time by what is left over what is done: 30 seconds at value 2500 give
        // 30 * 7500 / 2500 = 90, shown as 00:01:30. The lower bound of 0 covers a clock set back
        // during the transfer.
        const unsigned long remaining = (unsigned long)std::max(
            0, MulDivRound(double(elapsed), double(kProgressScale - value), double(value)));
        SetMessage(wxString::Format(L"%s (geschätzte Dauer: %02lu:%02lu:%02lu)",
                                    strategy_->GetStatusText(), remaining / 3600,
                                    (remaining % 3600) / 60, remaining % 60));
    } else {
        SetMessage(strategy_->GetStatusText());
    }
    if (listener_)
        listener_->OnFileProgress(std::min(std::max(percent, 0), 100));
}

void OrderExport::EndRun(bool success, const wxString& failure)
{
    // Half an order on a stick would pass for a whole one next to the
    // repeated run's files.
    if (!success && strategy_)
        strategy_->RemoveDelivered();
    DropRunFiles();
    // Not idle yet while the listener shows the outcome: a page that is
    // still there with an idle run has seen a run fail.
    state_ = kEnding;
    // The listener must not destroy this object in OnRunEnded, because state_ is written after the
    // call.
    if (listener_)
        listener_->OnRunEnded(success, failure);
    state_ = kIdle;
}

void OrderExport::DropRunFiles()
{
    // The strategy goes first, as it reads the files, and the folder last, as they lie in it.
    // Members may be null already, since the destructor calls this after EndRun too. baseName_
    // stays for GetBaseName.
    strategy_.reset();
    if (exporter_) {
        exporter_->DeleteOutputFiles();
        exporter_.reset();
    }
    orderFile_.reset();
    nameFile_.reset();
    runFolder_.reset();
}

wxString OrderExport::GetRunFolder() const
{
    return runFolder_ ? runFolder_->GetPath() : wxString();
}

void OrderExport::RemoveAbandonedRuns()
{
    RunFolder::RemoveLeftovers(kRunFolderPrefix);
    LibBurnLayer::RemoveAbandonedImages();
    // The drives an export is offered: what killed exports left there.
    std::vector<std::string> roots;
    wxArrayString labels;
    std::vector<int32_t> kinds;
    ListDrives(roots, labels, kinds);
    // roots and kinds belong together by index; the double bound keeps the loop inside the shorter
    // one.
    for (size_t i = 0; i < roots.size() && i < kinds.size(); ++i) {
        if (kinds[i] == kDriveRemovable)
            FileStrategy::RemoveAbandonedOrders(wxString::FromUTF8(roots[i]));
    }
}
