/*
 * Lets the customer choose how the order is delivered (upload, disc or removable drive), starts
 * the export run and shows its progress and result. The page passes itself to the run as listener
 * and as progress monitor, so the run reports back through SetRange, SetPosition, SetMessage,
 * OnFileProgress, OnRetryQuestion and OnRunEnded. `way_` links the parts: ReadChosenWay sets it
 * from the radio buttons, and the texts, the drive list and the start of the run depend on it.
 * OnStart locks the page, and OnRunEnded either unlocks it for another try or moves on.
 */
#include "order/ExportDialog.h"

#include "shell/Application.h"
#include "shell/WizardPageFrame.h"
#include "controls/ControlDecorator.h"
#include "controls/CustomButton2.h"
#include "controls/CustomPanel.h"
#include "controls/CustomText.h"
#include "controls/GuiStyle.h"
#include "controls/InfoPanel.h"
#include "foundation/MessageBox.h"
#include "foundation/platform/Drives.h"
#include "foundation/platform/FileSystem.h"
#include "order/OrderExport.h"
#include "order/OrderRun.h"
#include "delivery/CDWriterFactory.h"
#include "resources/ExportMethod.h"
#include "resources/ExportOptions.h"
#include "resources/ResourceStore.h"
#include "shop/PriceListStore.h"
#include "shop/PriceModel.h"

#include <wx/app.h>
#include <wx/combobox.h>
#include <wx/gauge.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>

namespace {

// Books kept as single files are delivered as they are, pictures missing or
// not; books kept with their pictures beside them are checked.
OrderExport::BookCheck BookCheckOfApplication()
{
    // Without an application object the check that stops on problems applies.
    const Application* app = GetApplication();
    return app && app->GetSingleFileStorage() ? OrderExport::kIgnoreBookProblems
                                              : OrderExport::kStopOnBookProblems;
}

} // namespace

// The run receives this page before any control exists, so it must not report progress until the
// constructor has finished.
ExportDialog::ExportDialog(GuiStyle* style, MainDialog* host, OrderRun* run,
                           DriveLister listDrives)
    : MainDialogPlugin(style, host), run_(run), listDrives_(std::move(listDrives)),
      exportRun_(std::make_unique<OrderExport>(this, static_cast<OrderExportListener*>(this),
                                               BookCheckOfApplication(), this))
{
    ControlDecorator* frame = style->CreateGroupDecorator(this);
    frame->SetLabel(L"Übertragung");
    auto* panel = new CustomPanel(style, frame, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                  L"CustomPanel");

    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(new CustomText(panel, wxID_ANY,
                             L"Bitte wählen Sie, wie Sie die Daten übertragen möchten:"));
    left->AddSpacer(8);
    const ExportOptions* options = ResourceStore::GetExportOptions();
    // A way without a method gets no button. Later code therefore tests the button pointers for
    // null before using them.
    auto methodOf = [options](int type) { return options ? options->GetMethod(type) : nullptr; };
    // The first button created opens the radio group and the following ones join it, whichever
    // ways exist. If there is no upload, the disc or drive button opens the group.
    long groupStyle = wxRB_GROUP;
    auto addWay = [&](int id, const ExportMethod* method) {
        auto* button = new wxRadioButton(panel, id, method->GetDisplayName(), wxDefaultPosition,
                                         wxDefaultSize, groupStyle);
        groupStyle = 0;
        left->Add(button, 0, wxBOTTOM, 4);
        return button;
    };
    if (const ExportMethod* method = methodOf(OrderExport::kWayUpload))
        uploadChoice_ = addWay(kUploadWay, method);
    // The disc way needs a writer as well as a method.
    if (const ExportMethod* method = methodOf(OrderExport::kWayDisc); method && CanWriteCD())
        discChoice_ = addWay(kDiscWay, method);
    if (const ExportMethod* method = methodOf(OrderExport::kWayDrive)) {
        driveChoiceWay_ = addWay(kDriveWay, method);
        driveChoice_ = new wxComboBox(panel, kDriveChoice, wxString(), wxDefaultPosition,
                                      wxDefaultSize, 0, nullptr, wxCB_READONLY);
        FillDriveChoice();
        // The drive way is never the initial selection, so the list starts locked; OnWayChanged
        // enables it once that way is picked.
        driveChoice_->Disable();
        left->Add(driveChoice_, 0, wxEXPAND | wxLEFT | wxBOTTOM, 4);
    }
    // A native group always has one button selected; without an upload
    // method the user must choose.
    if (!uploadChoice_) {
        for (wxRadioButton* button : {discChoice_, driveChoiceWay_})
            if (button)
                button->SetValue(false);
    }
    left->AddSpacer(8);
    auto* startText = new InfoPanel(style, panel);
    startText->SetText(ResourceStore::GetString(L"export-start"));
    startText->minLines = 3;
    left->Add(startText, 0, wxEXPAND);
    left->AddSpacer(8);
    wayPanel_ = new InfoPanel(style, panel, kWayPanel);
    wayPanel_->SetForegroundColour(style->GetWarningColour());
    // The upload's text, with the lab's address in it as in every way text:
    // the customer must never read a bare "${address}".
    wayPanel_->SetText(GetWayText(L"info"));
    wayPanel_->minLines = 3;
    left->Add(wayPanel_, 0, wxEXPAND);
    left->AddStretchSpacer();

    auto* right = new wxBoxSizer(wxVERTICAL);
    right->Add(new CustomText(panel, wxID_ANY, L"Daten vorbereiten:"));
    stepGauge_ = new wxGauge(panel, wxID_ANY, 1);
    right->Add(stepGauge_, 0, wxEXPAND | wxBOTTOM, 8);
    right->Add(new CustomText(panel, wxID_ANY, L"Daten übertragen:"));
    // OnFileProgress delivers percentages, hence the fixed range of 100. The step gauge gets its
    // real range from SetRange.
    fileGauge_ = new wxGauge(panel, wxID_ANY, 100);
    right->Add(fileGauge_, 0, wxEXPAND | wxBOTTOM, 8);
    right->Add(style->CreateDialogButton(panel, kCancelTransferButton, L"Abbrechen"), 0,
               wxALIGN_RIGHT | wxBOTTOM, 8);
    statusPanel_ = new InfoPanel(style, panel, kStatusPanel);
    statusPanel_->minLines = 3;
    right->Add(statusPanel_, 1, wxEXPAND);

    auto* columns = new wxGridSizer(1, 2, 0, 20);
    columns->Add(left, 1, wxEXPAND);
    columns->Add(right, 1, wxEXPAND);
    panel->SetSizer(columns);
    frame->SetContent(panel);
    auto* body = new wxBoxSizer(wxVERTICAL);
    body->Add(frame, 1, wxEXPAND);
    WizardPageFrame::Build(style, this, body, WizardPageFrame::CancelBackForward());
    // The dialog buttons' helpers carry the ids and pass changes on.
    FindWindow(wxID_FORWARD)->SetLabel(L"Exportieren");
    FindWindow(kCancelTransferButton)->Disable();

    // OnStart takes over the wizard's forward button and does not skip the event, so a press
    // starts the export and does not turn the page. Moving on is left to OnRunEnded.
    Bind(wxEVT_BUTTON, &ExportDialog::OnStart, this, wxID_FORWARD);
    Bind(wxEVT_BUTTON, &ExportDialog::OnCancel, this, kCancelTransferButton);
    // Bound without an id, so it serves all the way buttons.
    Bind(wxEVT_RADIOBUTTON, &ExportDialog::OnWayChanged, this);
}

ExportDialog::~ExportDialog() = default;

OrderExport::State ExportDialog::GetState() const
{
    return exportRun_->GetState();
}

void ExportDialog::SetRange(uint32_t newRange)
{
    ProgressMonitor::SetRange(newRange);
    stepGauge_->SetRange(int(newRange));
    stepGauge_->SetValue(0);
    // Handles waiting events so that the page repaints during a long run. Button handlers can run
    // inside this call.
    wxYield();
}

bool ExportDialog::SetPosition(uint32_t newPosition)
{
    ProgressMonitor::SetPosition(newPosition);
    // Shows the position the base class holds after the update, not the raw argument.
    stepGauge_->SetValue(int(ProgressMonitor::GetPosition()));
    // A press of the cancel button is handled here; the run then answers
    // its producer that it is cancelled.
    wxYield();
    // The answer never asks the producer to stop; cancelling goes through OnCancel and the run.
    return true;
}

void ExportDialog::SetMessage(const wxString& text)
{
    ProgressMonitor::SetMessage(text);
    statusPanel_->SetText(text);
    statusPanel_->Refresh();
    // Paints the new text at once and does not wait for the next paint event.
    statusPanel_->Update();
    wxYield();
}

wxString ExportDialog::GetWayText(const wxString& suffix) const
{
    // The text's key is the type name of the current way, a hyphen and the suffix, so `way_` must
    // be up to date before the call. This page uses the suffixes "info" and "success".
    wxString text = ResourceStore::GetString(ExportMethod::GetTypeName(way_) + L"-" + suffix);
    // Stays empty when there is no application or no price model, and the placeholder is then
    // replaced by nothing.
    wxString address;
    // The store's current model, never a refreshed one: the cart's prices
    // point into it.
    if (Application* app = GetApplication())
        if (const PriceModel* model = app->GetPriceListStore()->GetModel())
            address = model->GetAddress();
    text.Replace(L"${address}", address);
    return text;
}

bool ExportDialog::ReadChosenWay()
{
    // At most one button of the group is on, so the order of the tests does not matter. If none is
    // on, `way_` keeps its value and the caller learns of it from the result.
    if (discChoice_ && discChoice_->GetValue())
        way_ = OrderExport::kWayDisc;
    else if (driveChoiceWay_ && driveChoiceWay_->GetValue())
        way_ = OrderExport::kWayDrive;
    else if (uploadChoice_ && uploadChoice_->GetValue())
        way_ = OrderExport::kWayUpload;
    else
        return false;
    return true;
}

void ExportDialog::OnWayChanged(wxCommandEvent&)
{
    ReadChosenWay();
    if (driveChoice_)
        driveChoice_->Enable(way_ == OrderExport::kWayDrive);
    wayPanel_->SetText(GetWayText(L"info"));
    // The new text may need a different height, so the surrounding panel is laid out again.
    wayPanel_->GetParent()->Layout();
    wayPanel_->Refresh();
}

void ExportDialog::FillDriveChoice()
{
    std::vector<std::string> roots;
    wxArrayString labels;
    std::vector<int32_t> kinds;
    // A lister handed to the constructor takes the place of the system's drive list.
    if (listDrives_)
        listDrives_(roots, labels, kinds);
    else
        ListDrives(roots, labels, kinds);
    // The three lists run in parallel, and the loop ends with the shortest.
    for (size_t i = 0; i < roots.size() && i < labels.size() && i < kinds.size(); ++i) {
        if (kinds[i] != kDriveRemovable || !CanWriteInFolder(roots[i]))
            continue;
        // List entry and root are added together, so a selection index is also the index into
        // `driveRoots_`. With a fixed drive, a writable stick and a write-protected card, only the
        // stick is added, as entry 0 of both. Nothing is cleared first, so a second call is right
        // only while both are empty, as in OnStart.
        driveChoice_->Append(labels[i]);
        driveRoots_.Add(wxString::FromUTF8(roots[i]));
    }
}

void ExportDialog::OnStart(wxCommandEvent&)
{
    // A press that arrives while a run is under way is ignored.
    if (exportRun_->GetState() != OrderExport::kIdle)
        return;
    if (!ReadChosenWay()) {
        Tell(L"Bitte wählen Sie einen Übertragungsweg aus.");
        return;
    }
    // Stays empty for upload and disc; only the drive way has a target folder.
    wxString target;
    if (way_ == OrderExport::kWayDrive) {
        const int drive = driveChoice_->GetSelection();
        if (drive == wxNOT_FOUND) {
            // Only removable drives are offered: look again for one plugged
            // in since, and say what to do when there is none.
            if (driveRoots_.IsEmpty())
                FillDriveChoice();
            Tell(driveRoots_.IsEmpty()
                     ? wxString(L"Bitte wählen Sie ein Ziel aus.\r\n\r\nEs ist kein "
                                L"Wechseldatenträger angeschlossen. Bitte stecken Sie einen "
                                L"USB-Stick oder eine Speicherkarte ein und klicken Sie dann "
                                L"erneut auf \"Exportieren\".")
                     : wxString(L"Bitte wählen Sie ein Ziel aus."));
            // A drive found just now is not taken by itself: the customer selects it and presses
            // "Exportieren" again.
            return;
        }
        target = driveRoots_[size_t(drive)];
    } else {
        // An upload and a disc being written can be stopped; a copy onto a
        // drive is one quick step at a time.
        FindWindow(kCancelTransferButton)->Enable();
    }
    exportRun_->Start(run_ ? run_->GetOrder() : nullptr, way_, target);
    EnableWays(false);
    for (int id : {wxID_CANCEL, wxID_FORWARD, wxID_BACKWARD})
        if (wxWindow* button = FindWindow(id))
            button->Disable();
}

void ExportDialog::OnCancel(wxCommandEvent&)
{
    // Only passes the wish on to the run. The controls stay as they are until OnRunEnded.
    exportRun_->Cancel();
}

void ExportDialog::OnFileProgress(int percent)
{
    fileGauge_->SetValue(percent);
}

bool ExportDialog::OnRetryQuestion(const wxString& reasons)
{
    // Anything but OK counts as no.
    return ShowMessageBox(reasons, wxString(), wxOK | wxCANCEL | wxICON_INFORMATION, this) ==
           wxOK;
}

void ExportDialog::OnRunEnded(bool success, const wxString& failure)
{
    // The way buttons are locked during the run, so `way_` still names the way that was used.
    const wxString text = success ? GetWayText(L"success") : failure;
    SetMessage(text);
    FindWindow(kCancelTransferButton)->Disable();
    // A sent order is done: the way and "Exportieren" stay off while its
    // message shows, and the wizard ends after it. After a failure the page
    // is ready for another try; "< Zurück" stays disabled either way, since
    // the order has been sent or tried.
    if (!success) {
        EnableWays(true);
        for (int id : {wxID_CANCEL, wxID_FORWARD})
            if (wxWindow* button = FindWindow(id))
                button->Enable();
    }
    Tell(text);
    // Comes last, so the customer has closed the message before the page is left.
    if (success)
        Navigate(1);
}

void ExportDialog::EnableWays(bool enable)
{
    for (wxRadioButton* button : {uploadChoice_, discChoice_, driveChoiceWay_})
        if (button)
            button->Enable(enable);
    // The drive list comes back only if the drive way is the chosen one, the same rule as in
    // OnWayChanged.
    if (driveChoice_)
        driveChoice_->Enable(enable && way_ == OrderExport::kWayDrive);
}

void ExportDialog::Tell(const wxString& text)
{
    ShowMessageBox(text, wxString(), wxOK | wxICON_EXCLAMATION, this);
}
