// The order wizard's last page, "Übertragung": the user picks how the order
// reaches the lab (upload, disc, removable drive) and presses "Exportieren".
// The run itself is an OrderExport the page owns: it writes the packages,
// the order document and the name file and delivers them; the page shows its
// progress on two bars and a status line, lets an upload or a disc being
// written be cancelled, asks
// whether to repeat a step that can be repeated, and tells the outcome.
// Success ends the wizard; a failure or a cancel leaves the page ready for
// another run. The page is the ProgressMonitor of the run.
#pragma once

#include "shell/MainDialogPlugin.h"
#include "foundation/ProgressMonitor.h"
#include "order/OrderExport.h"
#include "order/OrderExportListener.h"

#include <wx/arrstr.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class InfoPanel;
class OrderRun;
class wxComboBox;
class wxGauge;
class wxRadioButton;

// Lists the mounted volumes as ListDrives does.
using DriveLister = std::function<void(std::vector<std::string>& roots, wxArrayString& labels,
                                       std::vector<int32_t>& kinds)>;

class ExportDialog : public MainDialogPlugin,
                     public ProgressMonitor,
                     private OrderExportListener {
public:
    // Window ids of the page's controls; the wizard buttons carry the
    // toolkit's wxID_CANCEL, wxID_BACKWARD and wxID_FORWARD ("Weiter >",
    // labelled "Exportieren").
    enum ControlId {
        kCancelTransferButton = 6299, // stops a running upload or disc
        kWayPanel = 6300,             // the chosen way's text
        kStatusPanel = 6301,
        kUploadWay = 6302,
        kDiscWay = 6303,
        kDriveWay = 6304,
        kDriveChoice = 6305,
    };

    // `run` is the order run whose order is delivered, read when a run
    // starts; `listDrives` gives the volumes offered as removable drives.
    ExportDialog(GuiStyle* style, MainDialog* host, OrderRun* run,
                 DriveLister listDrives = nullptr);
    ~ExportDialog() override;

    // The run's progress: stepGauge shows the position; each call lets
    // pending events run, so the cancel button works during the export.
    void SetRange(uint32_t newRange) override;
    bool SetPosition(uint32_t newPosition) override;
    void SetMessage(const wxString& text) override;

    void OnStart(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);
    void OnWayChanged(wxCommandEvent& event);

    // The client text "<type>-<suffix>" of the chosen way, "${address}"
    // filled from the current price list.
    wxString GetWayText(const wxString& suffix) const;

    // The state of the export run.
    OrderExport::State GetState() const;

private:
    void OnFileProgress(int percent) override;
    bool OnRetryQuestion(const wxString& reasons) override;
    void OnRunEnded(bool success, const wxString& failure) override;
    // Takes `way` from the selected way button; false when none is selected.
    bool ReadChosenWay();
    void EnableWays(bool enable);
    void Tell(const wxString& text);
    // Appends the writable removable drives to the drive choice.
    void FillDriveChoice();

    OrderRun* run_;
    DriveLister listDrives_;
    OrderExport::Way way_ = OrderExport::kWayUpload;
    std::unique_ptr<OrderExport> exportRun_;
    wxGauge* stepGauge_ = nullptr;
    wxGauge* fileGauge_ = nullptr;
    wxRadioButton* uploadChoice_ = nullptr;
    wxRadioButton* discChoice_ = nullptr;
    wxRadioButton* driveChoiceWay_ = nullptr;
    wxComboBox* driveChoice_ = nullptr;
    InfoPanel* wayPanel_ = nullptr;
    InfoPanel* statusPanel_ = nullptr;
    wxArrayString driveRoots_;
};
