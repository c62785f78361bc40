#include "order/ExportDialog.h"

#include "app/shell/Application.h"
#include "controls/ControlDecorator.h"
#include "controls/CustomButton2.h"
#include "controls/CustomPanel.h"
#include "controls/CustomText.h"
#include "controls/GuiStyle.h"
#include "controls/InfoPanel.h"
#include "editor/document/BookFileCheck.h"
#include "foundation/MessageBox.h"
#include "foundation/PlatformHelpers.h"
#include "foundation/ProgramEvents.h"
#include "foundation/ScrambledStream.h"
#include "foundation/TempFile.h"
#include "order/WizardPageLayout.h"
#include "order/document/CDStrategy.h"
#include "order/document/FTPStrategy.h"
#include "order/document/FileStrategy.h"
#include "order/document/MultiExporter.h"
#include "order/document/Order.h"
#include "order/document/OrderAttachment.h"
#include "order/document/OrderPosition.h"
#include "order/document/PackageExporter.h"
#include "order/document/CDWriterFactory.h"
#include "order/document/XMLExporter.h"
#include "resources/ExportMethod.h"
#include "resources/ExportOptions.h"
#include "resources/ResourceStore.h"
#include "shop/PriceListStore.h"
#include "shop/PriceModel.h"

#include <wx/app.h>
#include <wx/combobox.h>
#include <wx/datetime.h>
#include <wx/filename.h>
#include <wx/gauge.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/wfstream.h>

namespace {

enum {
    kCancelTransfer = 6299,
    kWayPanel = 6300,
    kStatusPanel = 6301,
    kUploadWay = 6302,
    kDiscWay = 6303,
    kDriveWay = 6304,
    kDriveChoice = 6305,
    kLeaveButton = 5101,
    kStartButton = 5106,
    kBackButton = 5107,
};

// The way numbers are the client's export method types.
enum { kWayUpload = 0, kWayDisc = 1, kWayDrive = 2 };

const wchar_t* const kCancelledText = L"Abgebrochen.";

} // namespace

ExportDialog::ExportDialog(GuiStyle* style, MainDialog* host, Order** orderSlot,
                           DriveLister listDrives)
    : MainDialogPlugin(style, host), orderSlot(orderSlot),
      clock([] { return time_t(wxGetLocalTime()); })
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
    auto methodOf = [options](int type) { return options ? options->GetMethod(type) : nullptr; };
    long groupStyle = wxRB_GROUP;
    auto addWay = [&](int id, const ExportMethod* method) {
        auto* button = new wxRadioButton(panel, id, method->GetDisplayName(), wxDefaultPosition,
                                         wxDefaultSize, groupStyle);
        groupStyle = 0;
        left->Add(button, 0, wxBOTTOM, 4);
        return button;
    };
    if (const ExportMethod* method = methodOf(kWayUpload))
        uploadChoice = addWay(kUploadWay, method);
    if (const ExportMethod* method = methodOf(kWayDisc); method && CanWriteCD())
        discChoice = addWay(kDiscWay, method);
    if (const ExportMethod* method = methodOf(kWayDrive)) {
        driveChoiceWay = addWay(kDriveWay, method);
        driveChoice = new wxComboBox(panel, kDriveChoice, wxString(), wxDefaultPosition,
                                     wxDefaultSize, 0, nullptr, wxCB_READONLY);
        wxArrayString roots;
        wxArrayString labels;
        std::vector<int32_t> kinds;
        if (listDrives)
            listDrives(roots, labels, kinds);
        else
            ListDrives(roots, labels, kinds);
        for (size_t i = 0; i < roots.size() && i < labels.size() && i < kinds.size(); ++i) {
            if (kinds[i] != kDriveRemovable || !wxFileName::IsDirWritable(roots[i]))
                continue;
            driveChoice->Append(labels[i]);
            driveRoots.Add(roots[i]);
        }
        driveChoice->Disable();
        left->Add(driveChoice, 0, wxEXPAND | wxLEFT | wxBOTTOM, 4);
    }
    // A native group always has one button selected; without an upload
    // method the user must choose.
    if (!uploadChoice) {
        for (wxRadioButton* button : {discChoice, driveChoiceWay})
            if (button)
                button->SetValue(false);
    }
    left->AddSpacer(8);
    auto* startText = new InfoPanel(style, panel);
    startText->SetText(ResourceStore::GetString(L"export-start"));
    startText->minLines = 3;
    left->Add(startText, 0, wxEXPAND);
    left->AddSpacer(8);
    wayPanel = new InfoPanel(style, panel, kWayPanel);
    wayPanel->SetForegroundColour(style->GetWarningColour());
    wayPanel->SetText(ResourceStore::GetString(L"ftp-info"));
    wayPanel->minLines = 3;
    left->Add(wayPanel, 0, wxEXPAND);
    left->AddStretchSpacer();

    auto* right = new wxBoxSizer(wxVERTICAL);
    right->Add(new CustomText(panel, wxID_ANY, L"Daten vorbereiten:"));
    stepGauge = new wxGauge(panel, wxID_ANY, 1);
    right->Add(stepGauge, 0, wxEXPAND | wxBOTTOM, 8);
    right->Add(new CustomText(panel, wxID_ANY, L"Daten übertragen:"));
    fileGauge = new wxGauge(panel, wxID_ANY, 100);
    right->Add(fileGauge, 0, wxEXPAND | wxBOTTOM, 8);
    right->Add(style->CreateDialogButton(panel, kCancelTransfer, L"Abbrechen"), 0,
               wxALIGN_RIGHT | wxBOTTOM, 8);
    statusPanel = new InfoPanel(style, panel, kStatusPanel);
    statusPanel->minLines = 3;
    right->Add(statusPanel, 1, wxEXPAND);

    auto* columns = new wxGridSizer(1, 2, 0, 20);
    columns->Add(left, 1, wxEXPAND);
    columns->Add(right, 1, wxEXPAND);
    panel->SetSizer(columns);
    frame->SetContent(panel);
    auto* body = new wxBoxSizer(wxVERTICAL);
    body->Add(frame, 1, wxEXPAND);
    LayoutWizardPage(style, this, body);
    // The dialog buttons' helpers carry the ids and pass changes on.
    FindWindow(kStartButton)->SetLabel(L"Exportieren");
    FindWindow(kCancelTransfer)->Disable();

    Bind(wxEVT_BUTTON, &ExportDialog::OnStart, this, kStartButton);
    Bind(wxEVT_BUTTON, &ExportDialog::OnCancel, this, kCancelTransfer);
    Bind(wxEVT_RADIOBUTTON, &ExportDialog::OnWayChanged, this);
    Bind(EVT_TASK_FINISHED, &ExportDialog::Run, this);
    Bind(EVT_TASK_PROGRESS, &ExportDialog::OnProgress, this);
}

ExportDialog::~ExportDialog()
{
    // A strategy's worker must stop before the files it reads go away.
    if (strategy)
        strategy->Cancel();
    DropRunFiles();
}

void ExportDialog::SetRange(uint32_t newRange)
{
    ProgressMonitor::SetRange(newRange);
    stepGauge->SetRange(int(newRange));
    stepGauge->SetValue(0);
    wxYield();
}

bool ExportDialog::SetPosition(uint32_t newPosition)
{
    ProgressMonitor::SetPosition(newPosition);
    stepGauge->SetValue(int(ProgressMonitor::GetPosition()));
    wxYield();
    return state != kCancelled;
}

void ExportDialog::SetMessage(const wxString& text)
{
    ProgressMonitor::SetMessage(text);
    statusPanel->SetText(text);
    statusPanel->Refresh();
    statusPanel->Update();
    wxYield();
}

wxString ExportDialog::GetWayText(const wxString& suffix) const
{
    wxString text = ResourceStore::GetString(ExportMethod::GetTypeName(way) + L"-" + suffix);
    wxString address;
    // The store's current model, never a refreshed one: the cart's prices
    // point into it.
    if (Application* app = GetApplication())
        if (const PriceModel* model = app->GetPriceListStore()->GetModel())
            address = model->GetAddress();
    text.Replace(L"${address}", address);
    return text;
}

void ExportDialog::OnWayChanged(wxCommandEvent&)
{
    if (discChoice && discChoice->GetValue())
        way = kWayDisc;
    else if (driveChoiceWay && driveChoiceWay->GetValue())
        way = kWayDrive;
    else if (uploadChoice && uploadChoice->GetValue())
        way = kWayUpload;
    if (driveChoice)
        driveChoice->Enable(way == kWayDrive);
    wayPanel->SetText(GetWayText(L"info"));
    wayPanel->GetParent()->Layout();
    wayPanel->Refresh();
}

void ExportDialog::OnStart(wxCommandEvent&)
{
    if (state != kIdle)
        return;
    if (discChoice && discChoice->GetValue()) {
        way = kWayDisc;
    } else if (driveChoiceWay && driveChoiceWay->GetValue()) {
        way = kWayDrive;
        if (driveChoice->GetSelection() == wxNOT_FOUND) {
            Tell(L"Bitte wählen Sie ein Ziel aus.");
            return;
        }
    } else if (uploadChoice && uploadChoice->GetValue()) {
        way = kWayUpload;
        FindWindow(kCancelTransfer)->Enable();
    } else {
        Tell(L"Bitte wählen Sie einen Übertragungsweg aus.");
        return;
    }
    state = kStarted;
    baseName.clear();
    if (!exporter) {
        exporter = std::make_unique<MultiExporter>();
        const Order* order = *orderSlot;
        for (int i = 0; order && i < order->GetPositionCount(); ++i)
            exporter->AddExporter(new PackageExporter(order->GetPosition(i)->GetBook(),
                                                      wxTheApp->GetAppDisplayName(),
                                                      GetProgramVersion()));
    }
    EnableWays(false);
    for (int id : {kLeaveButton, kStartButton, kBackButton})
        if (wxWindow* button = FindWindow(id))
            button->Disable();
    PostStep();
}

void ExportDialog::PostStep()
{
    wxCommandEvent* event = new wxCommandEvent(EVT_TASK_FINISHED, 0);
    event->SetInt(0);
    wxQueueEvent(this, event);
}

void ExportDialog::Run(wxCommandEvent& event)
{
    switch (state) {
    case kIdle:
        // Not ours: the event type is shared by the whole program.
        return;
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
        RunFileDone(event.GetInt() != 0);
        return;
    default:
        return;
    }
}

void ExportDialog::RunStart()
{
    Order* order = *orderSlot;
    if (!order) {
        EndRun(false, L"Fehler beim Export.");
        return;
    }
    Application* app = GetApplication();
    const bool checkFiles = !(app && app->GetSingleFileStorage());
    for (int i = 0; i < order->GetPositionCount(); ++i) {
        const int check = CheckBookFiles(order->GetPosition(i)->GetBook(), this, false);
        if (checkFiles && check != 0) {
            EndRun(false, L"Bitte überprüfen Sie die Bildboxen und fügen Sie andere Bilder ein.");
            return;
        }
    }
    if (!ExportProducts()) {
        wxString text;
        text.Printf(L"Fehler beim Export. Bitte stellen Sie sicher, daß in dem Verzeichnis genug "
                    L"Speicherplatz frei ist:\r\n\r\n%s\r\n\r\n%s",
                    GetTempDirectory(), exporter->GetErrors().GetText(3));
        EndRun(false, text);
        return;
    }
    if (state != kCancelled)
        state = kNextFile;
    PostStep();
}

bool ExportDialog::AskRetry()
{
    const int answer = ShowMessageBox(strategy->GetErrors().GetText(3), wxString(),
                                      wxOK | wxCANCEL | wxICON_INFORMATION, this);
    if (answer == wxOK) {
        strategy->GetErrors().Clear();
        PostStep();
        return true;
    }
    EndRun(false, kCancelledText);
    return false;
}

void ExportDialog::RunNextFile()
{
    if (!strategy)
        CreateStrategy();
    SetMessage(L"Initialisierung...");
    if (state == kCancelled) {
        EndRun(false, kCancelledText);
        return;
    }
    switch (strategy->SelectFile(ProgressMonitor::GetPosition())) {
    case kTransferReady:
        state = kStartFile;
        RunStartFile();
        return;
    case kTransferRepeatable:
        AskRetry();
        return;
    default:
        EndRun(false, strategy->GetErrors().GetText(3));
        return;
    }
}

void ExportDialog::RunStartFile()
{
    SetMessage(strategy->GetStatusText());
    if (state == kCancelled) {
        EndRun(false, kCancelledText);
        return;
    }
    switch (strategy->StartFile(this, EVT_TASK_FINISHED, EVT_TASK_PROGRESS, 10000)) {
    case kTransferReady:
        startTime = clock();
        if (state != kCancelled)
            state = kTransferring;
        return;
    case kTransferRepeatable:
        AskRetry();
        return;
    default:
        EndRun(false, strategy->GetErrors().GetText(3));
        return;
    }
}

void ExportDialog::RunFileDone(bool delivered)
{
    fileGauge->SetValue(0);
    if (!delivered) {
        EndRun(false, strategy->GetErrors().GetText(3));
        return;
    }
    SetPosition(ProgressMonitor::GetPosition() + 1);
    if (state == kCancelled) {
        EndRun(false, kCancelledText);
        return;
    }
    if (ProgressMonitor::GetPosition() >= GetRange()) {
        EndRun(true, GetWayText(L"success"));
        return;
    }
    state = kNextFile;
    RunNextFile();
}

bool ExportDialog::ExportProducts()
{
    SetMessage(L"Produkte werden exportiert.");
    if (!exporter->Run(this))
        return false;
    Order* order = *orderSlot;
    for (int i = 0; i < exporter->GetOutputFileCount() && i < order->GetPositionCount(); ++i) {
        OrderPosition* position = order->GetPosition(i);
        position->ClearAttachments();
        const wxULongLong size = wxFileName::GetSize(exporter->GetOutputFile(i));
        const int64_t bytes = size == wxInvalidSize ? 0 : int64_t(size.GetValue());
        position->AddAttachment(new OrderAttachment(0, GetFileName(i + 1), bytes));
    }
    return WriteOrderFile();
}

bool ExportDialog::WriteOrderFile()
{
    orderFile = std::make_unique<TempFile>(L"vlo");
    bool written = false;
    if (!orderFile->GetPath().empty()) {
        wxFileOutputStream file(orderFile->GetPath());
        if (file.IsOk()) {
            if (std::unique_ptr<CryptOutputStream> scrambled = OpenScrambledOutput(file, 0, 32)) {
                XMLExporter writer(*orderSlot);
                written = writer.Write(*scrambled);
                written = scrambled->Close() && written;
            }
            written = file.Close() && written;
        }
    }
    if (!written) {
        orderFile.reset();
        return false;
    }
    nameFile = std::make_unique<TempFile>(L"vlo");
    bool named = false;
    if (!nameFile->GetPath().empty()) {
        wxFileOutputStream file(nameFile->GetPath());
        const std::string bytes = GetFileName(0).utf8_string();
        named = file.IsOk() && file.WriteAll(bytes.data(), bytes.size()) && file.Close();
    }
    if (!named) {
        nameFile.reset();
        return false;
    }
    return true;
}

void ExportDialog::CreateStrategy()
{
    if (way == kWayUpload) {
        strategy = std::make_unique<FTPStrategy>(1, true);
    } else if (way == kWayDisc) {
        strategy = std::make_unique<CDStrategy>();
    } else {
        const int drive = driveChoice ? driveChoice->GetSelection() : wxNOT_FOUND;
        strategy = std::make_unique<FileStrategy>(
            drive == wxNOT_FOUND ? wxString() : driveRoots[size_t(drive)]);
    }
    strategy->AddFile(orderFile->GetPath(), GetFileName(0));
    for (int i = 0; i < exporter->GetOutputFileCount(); ++i)
        strategy->AddFile(exporter->GetOutputFile(i), GetFileName(i + 1));
    strategy->AddFile(nameFile->GetPath(), GetFileName(-1));
    SetRange(strategy->GetFileCount());
}

void ExportDialog::OnProgress(wxCommandEvent& event)
{
    if (!strategy || state == kIdle)
        return;
    const int value = event.GetInt();
    const int percent = MulDivTrunc(value, 100, 10000);
    if (percent > 0) {
        const long elapsed = long(clock() - startTime);
        const unsigned long remaining =
            (unsigned long)std::max(0, MulDivRound(elapsed, 10000 - value, value));
        SetMessage(wxString::Format(L"%s (geschätzte Dauer: %02lu:%02lu:%02lu)",
                                    strategy->GetStatusText(), remaining / 3600,
                                    (remaining % 3600) / 60, remaining % 60));
    } else {
        SetMessage(strategy->GetStatusText());
    }
    fileGauge->SetValue(std::min(std::max(percent, 0), 100));
}

void ExportDialog::OnCancel(wxCommandEvent&)
{
    if (state <= kIdle)
        return;
    state = kCancelled;
    if (strategy)
        strategy->Cancel();
}

void ExportDialog::EndRun(bool success, const wxString& text)
{
    SetMessage(text);
    EnableWays(true);
    FindWindow(kCancelTransfer)->Disable();
    for (int id : {kLeaveButton, kStartButton})
        if (wxWindow* button = FindWindow(id))
            button->Enable();
    DropRunFiles();
    state = kIdle;
    Tell(text);
    if (success)
        Navigate(1);
}

void ExportDialog::DropRunFiles()
{
    strategy.reset();
    if (exporter) {
        exporter->DeleteOutputFiles();
        exporter.reset();
    }
    orderFile.reset();
    nameFile.reset();
}

wxString ExportDialog::GetFileName(int index)
{
    if (baseName.empty())
        baseName = wxString::Format(L"vl-%s-%u", wxDateTime::Now().Format(L"%Y%m%d%H%M%S"),
                                    unsigned(RandomInt()));
    if (index < 0)
        return baseName + L"-N.dat";
    return wxString::Format(L"%s-%u.dat", baseName, unsigned(index));
}

void ExportDialog::EnableWays(bool enable)
{
    for (wxRadioButton* button : {uploadChoice, discChoice, driveChoiceWay})
        if (button)
            button->Enable(enable);
    if (driveChoice)
        driveChoice->Enable(enable && way == kWayDrive);
}

void ExportDialog::Tell(const wxString& text)
{
    ShowMessageBox(text, wxString(), wxOK | wxICON_EXCLAMATION, this);
}
