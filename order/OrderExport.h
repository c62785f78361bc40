// One export run of an order, without a window: writes a package per
// product (PackageExporter), attaches them to the order's positions under
// their delivered names, writes the scrambled order document and the file
// that names it, and delivers all of them one at a time through the chosen
// way's TransferStrategy (upload, disc, folder). It owns everything the run
// writes; only what was delivered is left when the run ends, and nothing of
// a run that failed where its deliveries can be taken back (a folder). Its
// intermediate files lie in a folder of the run's own in the temporary
// folder ("vellora-order-..."), which the designer's next start removes
// when the process was killed (RemoveAbandonedRuns), with what killed burns
// left beside the image file a test or demo burns into. The export page shows
// it; tools and tests run it as they are.
//
// Files of one run, in delivery order, all on one base "vl-<local time
// %Y%m%d%H%M%S>-<random number>" made at the first name asked for:
// "<base>-0.dat" the order document, "<base>-<i>.dat" the package of
// position i (from 1), "<base>-N.dat" the name of the document file in
// UTF-8 without a line end.
//
// Use: construct with the monitor that shows the steps and the status line,
// the listener that hears the rest and what the run does with a book that
// fails its check; Start; the run goes on in queued
// EVT_TASK_FINISHED events handled here (its own steps and each delivered
// file), so the caller's event loop must run. It ends with exactly one
// OrderExportListener::OnRunEnded, after which it is idle again. Cancel stops
// it at its next step. The
// monitor's SetPosition may process pending events, which is how a cancel
// reaches the product export. Destroying the object stops the delivery and
// deletes the run's files. GUI thread only.
#pragma once

#include "foundation/ProgressMonitor.h"

#include <wx/event.h>

#include <ctime>
#include <functional>
#include <memory>

class MultiExporter;
class Order;
class RunFolder;
class OrderExportListener;
class TempFile;
class TransferStrategy;
class wxDateTime;
class wxWindow;

class OrderExport : public wxEvtHandler, public ProgressMonitor {
public:
    // Run states. kEnding lasts while the listener hears of the end; events
    // that still arrive then are ignored.
    enum State { kIdle = 0, kStarted, kNextFile, kStartFile, kTransferring, kCancelled, kEnding };
    // The ways, numbered as the client's export method types.
    enum Way { kWayUpload = 0, kWayDisc = 1, kWayDrive = 2 };
    // What a product whose pictures or fonts are missing or changed does to
    // a run: books kept with their pictures beside them stop it before
    // anything is written; books kept as single files go as they are. The
    // check runs (and reports what it finds) either way.
    enum BookCheck { kStopOnBookProblems, kIgnoreBookProblems };

    // Monitor and listener are borrowed, they must outlive the object. The
    // book check's message boxes get `dialogParent`.
    OrderExport(ProgressMonitor* monitor, OrderExportListener* listener, BookCheck bookCheck,
                wxWindow* dialogParent = nullptr);
    ~OrderExport() override;
    OrderExport(const OrderExport&) = delete;
    OrderExport& operator=(const OrderExport&) = delete;

    // Starts a run of `order` (borrowed for the run) by `way`; for
    // kWayDrive the files are copied into `targetFolder`. False, and nothing
    // happens, while a run is going on.
    bool Start(Order* order, Way way, const wxString& targetFolder);
    // Stops a running run at its next step; a running upload or disc is
    // stopped at once. Nothing while idle.
    void Cancel();

    State GetState() const { return state_; }
    // The base of the current or last run's file names; empty before.
    const wxString& GetBaseName() const { return baseName_; }
    // The seconds clock of the remaining-time estimate (the local time).
    void SetClock(std::function<time_t()> newClock) { clock_ = std::move(newClock); }

    // Removes the folders of runs whose process is gone (killed or
    // crashed): the designer's start-up calls it. Runs that live stay.
    static void RemoveAbandonedRuns();

    // "vl-<time as %Y%m%d%H%M%S>-<number>".
    static wxString MakeBaseName(const wxDateTime& time, unsigned number);
    // Name `index` of a run on `base`; -1 gives the name file's "-N" name.
    static wxString MakeFileName(const wxString& base, int index);

    // The progress of the run, passed on to the monitor: the export's
    // steps, then the files delivered. SetPosition answers false once the
    // run is cancelled.
    void SetRange(uint32_t newRange) override;
    bool SetPosition(uint32_t newPosition) override;
    void SetMessage(const wxString& text) override;

private:
    void Run(wxCommandEvent& event);
    void OnProgress(wxCommandEvent& event);
    void RunStart();
    void RunNextFile();
    void RunStartFile();
    void RunFileDone(bool delivered);
    // True when a strategy step answered kTransferReady. Otherwise a
    // repeatable failure goes to AskRetry, any other ends the run with the
    // strategy's errors, and the answer is false.
    bool StepReady(int result);
    // Ends the run as cancelled when it was; answers whether it did.
    bool EndIfCancelled();
    // After a repeatable failure: asks the listener; repeats the step or
    // ends the run as cancelled.
    void AskRetry();
    bool ExportProducts();
    bool WriteOrderFile();
    void CreateStrategy();
    void EndRun(bool success, const wxString& failure);
    void DropRunFiles();
    // The run's own folder; empty (the temporary folder) when it could not
    // be made.
    wxString GetRunFolder() const;
    void PostStep();
    wxString GetFileName(int index);

    ProgressMonitor* monitor_;
    OrderExportListener* listener_;
    wxWindow* dialogParent_;
    Order* order_ = nullptr;
    Way way_ = kWayUpload;
    wxString targetFolder_;
    const BookCheck bookCheck_;
    // Declared before the files in it, so it goes last.
    std::unique_ptr<RunFolder> runFolder_;
    std::unique_ptr<MultiExporter> exporter_;
    std::unique_ptr<TempFile> orderFile_;
    std::unique_ptr<TempFile> nameFile_;
    std::unique_ptr<TransferStrategy> strategy_;
    wxString baseName_;
    time_t startTime_ = 0;
    State state_ = kIdle;
    std::function<time_t()> clock_;
};
