// The order wizard's last page, "Übertragung": the user picks how the order
// reaches the lab (upload, disc, removable drive) and presses "Exportieren".
// One run writes a package per product, attaches them to the order's
// positions, writes the scrambled order document and a file naming it, and
// hands all of them to the chosen way's TransferStrategy, one file at a
// time. Success ends the wizard; a failure or a cancel tells why and leaves
// the page ready for another run. The page is also the ProgressMonitor of
// the product export.
//
// A run is a chain of EVT_TASK_FINISHED events posted to the page itself
// (its own steps) or by the strategy (a delivered file), so the window stays
// responsive. Only "Exportieren" starts a run: the event type is shared by
// the whole program, and one reaching the idle page is ignored.
//
// Every file of a run is temporary and is deleted when the run ends and by
// the destructor; the order document carries bank and card data.
#pragma once

#include "app/shell/MainDialogPlugin.h"
#include "foundation/ProgressMonitor.h"

#include <wx/arrstr.h>

#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <vector>

class InfoPanel;
class MultiExporter;
class Order;
class TempFile;
class TransferStrategy;
class wxComboBox;
class wxGauge;
class wxRadioButton;

// Lists the mounted volumes as ListDrives does.
using DriveLister =
    std::function<void(wxArrayString& roots, wxArrayString& labels, std::vector<int32_t>& kinds)>;

class ExportDialog : public MainDialogPlugin, public ProgressMonitor {
public:
    // Run states.
    enum State { kIdle = 0, kStarted, kNextFile, kStartFile, kTransferring, kCancelled };

    // `orderSlot` is the order run's variable, read when a run starts.
    // `listDrives` gives the volumes offered as removable drives.
    ExportDialog(GuiStyle* style, MainDialog* host, Order** orderSlot,
                 DriveLister listDrives = nullptr);
    ~ExportDialog() override;

    void SetRange(uint32_t newRange) override;
    bool SetPosition(uint32_t newPosition) override;
    void SetMessage(const wxString& text) override;

    void OnStart(wxCommandEvent& event);
    void Run(wxCommandEvent& event);
    void OnProgress(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);
    void OnWayChanged(wxCommandEvent& event);

    // The client text "<type>-<suffix>" of the chosen way, "${address}"
    // filled from the current price list.
    wxString GetWayText(const wxString& suffix) const;

    int GetState() const { return state; }
    // The seconds clock of the remaining-time estimate (the local time).
    void SetClock(std::function<time_t()> newClock) { clock = std::move(newClock); }

private:
    void RunStart();
    void RunNextFile();
    void RunStartFile();
    void RunFileDone(bool delivered);
    // Answers true when the user wants the step repeated; otherwise ends
    // the run as cancelled.
    bool AskRetry();
    bool ExportProducts();
    bool WriteOrderFile();
    void CreateStrategy();
    void EndRun(bool success, const wxString& text);
    void DropRunFiles();
    void PostStep();
    // "vl-<local time>-<random>"-based name `index` of the run; -1 gives the
    // name file's "-N" name.
    wxString GetFileName(int index);
    void EnableWays(bool enable);
    void Tell(const wxString& text);
    // Appends the writable removable drives to the drive choice.
    void FillDriveChoice();

    Order** orderSlot;
    DriveLister listDrives;
    int way = 0;
    std::unique_ptr<MultiExporter> exporter;
    std::unique_ptr<TempFile> orderFile;
    std::unique_ptr<TempFile> nameFile;
    std::unique_ptr<TransferStrategy> strategy;
    wxGauge* stepGauge = nullptr;
    wxGauge* fileGauge = nullptr;
    wxRadioButton* uploadChoice = nullptr;
    wxRadioButton* discChoice = nullptr;
    wxRadioButton* driveChoiceWay = nullptr;
    wxComboBox* driveChoice = nullptr;
    InfoPanel* wayPanel = nullptr;
    InfoPanel* statusPanel = nullptr;
    wxString baseName;
    wxArrayString driveRoots;
    time_t startTime = 0;
    int state = kIdle;
    std::function<time_t()> clock;
};
