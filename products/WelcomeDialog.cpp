/*
 * Builds the start page and reports the user's choice through the modal return code. The
 * constructor assembles four blocks, each from its own Build method, which leave out links without
 * a text or address and products without a layout. Product, cart and open buttons end the dialog,
 * while links, imprint and deletion leave the page open. chosenFile_ carries the path out when a
 * listed file is opened, so it is set before EndModal. FillRecentFiles runs when the page is built
 * and again after a deletion.
 */
#include "products/WelcomeDialog.h"

#include "shell/Application.h"
#include "shell/BrowserLaunch.h"
#include "shell/ImprintDialog.h"
#include "controls/BitmapPanel.h"
#include "controls/ControlDecorator.h"
#include "controls/CustomButton2.h"
#include "controls/CustomButton4.h"
#include "controls/FlowSizer.h"
#include "controls/GuiStyle.h"
#include "controls/InfoPanel.h"
#include "controls/LargeVCustomButton.h"
#include "document/BookFileRegistry.h"
#include "document/ImageListBox.h"
#include "foundation/MessageBox.h"
#include "foundation/ProgramVersion.h"
#include "foundation/UTF8.h"
#include "foundation/platform/FileSystem.h"
#include "model/BookFactory.h"
#include "resources/PageLayoutMap.h"
#include "resources/ResourceStore.h"
#include "shop/PriceModel.h"
#include "shop/UserPrefs.h"

#include <wx/docview.h>
#include <wx/filehistory.h>
#include <wx/filename.h>
#include <wx/sizer.h>

namespace {

constexpr int kGap = 8;
constexpr int kMargin = 40;
constexpr int kLinkWidth = 150;

// One picture button. `type` is added to kNewProduct for the window id, so it needs its own line
// in the event table and must stay below 7: 6000 + 7 is already kOpenMarked. `label` is also part
// of the picture keys, for example "button-Karte" and "button-act-Karte", so a new label needs
// pictures under new keys.
struct ProductButton {
    int type;
    const wchar_t* label;
    std::initializer_list<int> offeredBy; // the first type with layouts shows it
};

const ProductButton kProductButtons[] = {
    {0, L"Vellora", {0}},
    {1, L"Kalender", {1}},
    {2, L"Karte", {4, 3, 2}}, // every card kind starts on the card page
    {5, L"Flipchart", {5}},
    {6, L"Leinwand", {6}},
};

// Drops the extension as well as the folder: "Urlaub.2.abc" in some folder becomes "Urlaub.2", as
// only the part after the last dot counts as extension. Used for display; file operations need the
// full path.
wxString NameWithoutFolder(const wxString& path)
{
    wxString name;
    wxFileName::SplitPath(path, nullptr, &name, nullptr);
    return name;
}

InfoPanel* MakeInfoPanel(GuiStyle* style, wxWindow* parent)
{
    return new InfoPanel(style, parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, "InfoPanel");
}

// Multiplies before dividing, because the sizes are integers: 9 points at 4/5 give 36 / 5 = 7,
// while 4 / 5 taken first would give 0. The result is cut, not rounded, so 9 points at 3/2 give
// 13.
void ScaleFont(wxWindow* window, int numerator, int denominator)
{
    wxFont font = window->GetFont();
    font.SetPointSize(font.GetPointSize() * numerator / denominator);
    window->SetFont(font);
}

} // namespace

bool HasPageLayoutOfType(int type)
{
    // Without a factory no type counts as offered, and the product frame stays empty.
    const BookFactory* factory = GetApplication()->GetBookFactory();
    if (!factory)
        return false;
    for (const PageLayout& layout : factory->GetLayouts())
        if (layout.GetType() == type)
            return true;
    return false;
}

// clang-format off
wxBEGIN_EVENT_TABLE(WelcomeDialog, EntryDialog)
    EVT_BUTTON(EntryDialog::kNewProduct + 0, WelcomeDialog::OnProduct)
    EVT_BUTTON(EntryDialog::kNewProduct + 1, WelcomeDialog::OnProduct)
    EVT_BUTTON(EntryDialog::kNewProduct + 2, WelcomeDialog::OnProduct)
    EVT_BUTTON(EntryDialog::kNewProduct + 5, WelcomeDialog::OnProduct)
    EVT_BUTTON(EntryDialog::kNewProduct + 6, WelcomeDialog::OnProduct)
    EVT_BUTTON(EntryDialog::kOpenOther, WelcomeDialog::OnProduct)
    EVT_BUTTON(EntryDialog::kOpenCart, WelcomeDialog::OnProduct)
    EVT_BUTTON(WelcomeDialog::kOpenMarked, WelcomeDialog::OnOpenMarkedFile)
    EVT_LISTBOX_DCLICK(WelcomeDialog::kRecentFiles, WelcomeDialog::OnOpenMarkedFile)
    EVT_BUTTON(WelcomeDialog::kDeleteMarked, WelcomeDialog::OnDeleteFile)
    EVT_BUTTON(WelcomeDialog::kHomepage, WelcomeDialog::OnHomepage)
    EVT_BUTTON(WelcomeDialog::kCooperation, WelcomeDialog::OnCooperation)
    EVT_BUTTON(WelcomeDialog::kTutorial, WelcomeDialog::OnTutorial)
    EVT_BUTTON(WelcomeDialog::kImprint, WelcomeDialog::OnImprint)
wxEND_EVENT_TABLE()
// clang-format on

WelcomeDialog::WelcomeDialog(GuiStyle* style, MainDialog* host) : EntryDialog(style, host)
{
    auto* picture = new BitmapPanel(style, this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                    "BitmapPanel");
    picture->sizeMode = BitmapPanel::kSizeExact;
    picture->SetBitmap(ResourceStore::GetBitmap(L"welcome"));

    // Windows are created in this order, which is wx's default tab order: the recent files come
    // before the products, although the row below puts the products on the left.
    wxSizer* links = BuildLinkRow(style);
    wxSizer* information = BuildInformation(style);
    wxSizer* recent = BuildRecentFiles(style);
    wxSizer* products = BuildProducts(style);

    // Products and files share the width 2 to 1 after the gap: of 920 pixels, 900 remain and split
    // into 600 and 300, unless a minimum width needs more.
    auto* content = new wxBoxSizer(wxHORIZONTAL);
    content->Add(products, 2, wxEXPAND);
    content->AddSpacer(20);
    content->Add(recent, 1, wxEXPAND);

    auto* column = new wxBoxSizer(wxVERTICAL);
    column->AddSpacer(kMargin);
    column->Add(picture, 0, wxEXPAND);
    column->AddSpacer(kGap);
    column->Add(links, 0, wxEXPAND);
    column->Add(information, 0, wxEXPAND);
    column->AddSpacer(kGap);
    // The only part of the column with a proportion, so it takes all spare height.
    column->Add(content, 1, wxEXPAND);
    column->AddSpacer(kMargin);

    auto* page = new wxBoxSizer(wxHORIZONTAL);
    page->AddSpacer(kMargin);
    page->Add(column, 1, wxEXPAND);
    page->AddSpacer(kMargin);
    SetSizer(page);
}

wxSizer* WelcomeDialog::BuildLinkRow(GuiStyle* style)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    const std::pair<const wchar_t*, int> links[] = {
        {L"homepage", kHomepage},
        {L"cooperation", kCooperation},
        {L"tutorial", kTutorial},
    };
    for (const auto& [key, id] : links) {
        const wxString& text = ResourceStore::GetString(key);
        // A link needs both its text and its address. The address key is "url-" plus the text key,
        // for example "url-homepage", and must match the one the click handler opens.
        if (text.empty() || ResourceStore::GetString(wxString(L"url-") + key).empty())
            continue;
        auto* link = new CustomButton4(style, this, id, L"> " + text);
        link->SetMinSize(wxSize(kLinkWidth, -1));
        row->Add(link, 0, wxEXPAND);
        row->AddSpacer(kGap);
    }
    auto* imprint = new CustomButton4(style, this, kImprint, L"> Impressum");
    imprint->SetMinSize(wxSize(kLinkWidth, -1));
    row->Add(imprint, 0, wxEXPAND);
    // Takes the spare width and so pushes the version to the right edge.
    row->AddStretchSpacer(1);

    InfoPanel* version = MakeInfoPanel(style, this);
    ScaleFont(version, 4, 5);
    version->SetText(wxString::Format(L"Version %s", GetProgramVersion()));
    row->Add(version, 0, wxEXPAND);
    return row;
}

wxSizer* WelcomeDialog::BuildInformation(GuiStyle* style)
{
    auto* column = new wxBoxSizer(wxVERTICAL);

    InfoPanel* shipment = MakeInfoPanel(style, this);
    // A copy, so replacing the line breaks does not touch the stored text.
    wxString note = ResourceStore::GetString(L"shipment");
    note.Replace(L"\n", L" ");
    shipment->SetText(note);
    shipment->minLines = 1;

    InfoPanel* message = MakeInfoPanel(style, this);
    message->minLines = 2;
    // Without a price model or a message the panel is still added to the column, only empty and in
    // its normal colour.
    if (const PriceModel* model = GetApplication()->GetPriceModel()) {
        const wxString text = model->GetMessage();
        if (!text.empty()) {
            message->SetForegroundColour(style->GetWarningColour());
            message->SetText(text);
        }
    }

    InfoPanel* headline = MakeInfoPanel(style, this);
    ScaleFont(headline, 3, 2);
    headline->SetForegroundColour(style->GetHeadlineColour());
    headline->SetText(ResourceStore::GetString(L"welcomeHeadline"));

    for (InfoPanel* panel : {shipment, message, headline}) {
        column->AddSpacer(kGap);
        column->Add(panel, 0, wxEXPAND);
    }
    return column;
}

wxSizer* WelcomeDialog::BuildRecentFiles(GuiStyle* style)
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    ControlDecorator* frame = style->CreateGroupDecorator(this);
    // The data kind matters only for dragged pictures, which this list never
    // holds.
    recentFiles_ = new ImageListBox(1, style, frame, kRecentFiles, wxDefaultPosition,
                                    wxDefaultSize, wxBORDER_NONE, "ImageListBox");
    recentFiles_->SetMaxSize(wxSize(250, -1));
    frame->SetContent(recentFiles_);
    // Needs recentFiles_, so the list has to exist by now.
    FillRecentFiles();
    frame->SetLabel(L"Zuletzt geöffnet:");
    column->Add(frame, 1, wxEXPAND);

    // Shown top to bottom in this order. kOpenOther and kOpenCart go to OnProduct and close the
    // page with their own id; wxID_CANCEL has no entry in this class's event table and is left to
    // the base class or host.
    const std::pair<int, const wchar_t*> buttons[] = {
        {kOpenMarked, L"Markierte Datei öffnen"},
        {kOpenOther, L"Andere Datei öffnen"},
        {kDeleteMarked, L"Markierte Datei löschen"},
        {kOpenCart, L"Warenkorb"},
        {wxID_CANCEL, L"Programm beenden"},
    };
    for (const auto& [id, label] : buttons) {
        column->AddSpacer(kGap);
        column->Add(style->CreateDialogButton(this, id, label), 0, wxEXPAND);
    }
    return column;
}

wxSizer* WelcomeDialog::BuildProducts(GuiStyle* style)
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    ControlDecorator* frame = style->CreateGroupDecorator(this);
    frame->SetMinSize(wxSize(-1, 280));
    auto* panel = new CustomPanel(style, frame, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                  "CustomPanel");
    auto* flow = new FlowSizer(40, 20, wxALIGN_CENTRE_HORIZONTAL | wxALIGN_CENTRE_VERTICAL);
    for (const ProductButton& product : kProductButtons) {
        // Stops at the first type that has a layout. With card layouts of type 3 only, type 4
        // fails, type 3 matches and 2 is not tried; the one card button still gets id 6002, from
        // `type`.
        bool offered = false;
        for (int type : product.offeredBy)
            if ((offered = HasPageLayoutOfType(type)))
                break;
        if (!offered)
            continue;
        const wxString label = product.label;
        flow->Add(new LargeVCustomButton(style, panel, kNewProduct + product.type, label,
                                         ResourceStore::GetBitmap(L"button-" + label),
                                         ResourceStore::GetBitmap(L"button-act-" + label)),
                  0, wxEXPAND);
    }
    auto* panelSizer = new wxBoxSizer(wxVERTICAL);
    panelSizer->Add(flow, 1, wxEXPAND);
    panel->SetSizer(panelSizer);
    frame->SetContent(panel);
    frame->SetLabel(L"Produktauswahl");
    column->Add(frame, 1, wxEXPAND);
    return column;
}

void WelcomeDialog::FillRecentFiles()
{
    // Cleared before the manager is checked, so without a document manager the list is empty
    // rather than stale.
    recentFiles_->Clear();
    const wxDocManager* manager = GetApplication()->GetDocumentManager();
    if (!manager)
        return;
    const size_t count = manager->GetHistoryFilesCount();
    for (size_t i = 0; i < count; ++i) {
        const wxString path = manager->GetHistoryFile(i);
        // Folders, dangling links and paths we may not look at are left out.
        if (!IsRegularFile(ToUTF8(path)))
            continue;
        // The value is the position in the history, not the row: if the second of three files is
        // missing, the third lands in row 1 with value 2.
        recentFiles_->AddFileEntry(path, NameWithoutFolder(path), int(i));
    }
    // An empty list gets no mark; the open and delete handlers return early in that case.
    if (recentFiles_->GetFileEntryCount() > 0)
        recentFiles_->SetSelection(0);
}

// The button's id becomes the dialog's return code, so the caller tells products, cart and "Andere
// Datei öffnen" apart by it: the flipchart button returns 6005.
void WelcomeDialog::OnProduct(wxCommandEvent& event)
{
    EndModal(event.GetId());
}

// Serves both the button and a double click in the list.
void WelcomeDialog::OnOpenMarkedFile(wxCommandEvent&)
{
    const int marked = recentFiles_->GetSelection();
    if (marked == wxNOT_FOUND)
        return;
    // Stored before EndModal, since the caller reads it once the dialog has closed.
    chosenFile_ = recentFiles_->GetEntryName(marked);
    EndModal(kOpenChosen);
}

void WelcomeDialog::OnDeleteFile(wxCommandEvent&)
{
    const int marked = recentFiles_->GetSelection();
    if (marked == wxNOT_FOUND)
        return;
    chosenFile_ = recentFiles_->GetEntryName(marked);
    const wxString question = wxString::Format(L"Sind Sie sicher, dass Sie %s löschen möchten?",
                                               NameWithoutFolder(chosenFile_));
    // Any answer but Yes leaves the file and the cart alone.
    if (ShowMessageBox(question, L"Datei löschen", wxYES_NO | wxICON_QUESTION, this) != wxYES)
        return;
    DeleteBookFile(chosenFile_);
    if (UserPrefs* prefs = GetApplication()->GetUserPrefs()) {
        wxArrayString& cart = prefs->cartFiles;
        // Searches again from the start after each removal, as the later items move up and the
        // path may occur more than once: deleting A from {A, B, A} leaves {B, A}, then {B}. The
        // comparison is case-sensitive.
        for (int at = cart.Index(chosenFile_, true); at != wxNOT_FOUND;
             at = cart.Index(chosenFile_, true))
            cart.RemoveAt(at);
    }
    chosenFile_.clear();
    // The history itself is not changed here; the deleted path drops out because it is no longer a
    // regular file. The mark returns to the first entry.
    FillRecentFiles();
}

void WelcomeDialog::OpenLink(const wxString& key)
{
    OpenInBrowser(ResourceStore::GetString(key), this);
}

void WelcomeDialog::OnHomepage(wxCommandEvent&)
{
    OpenLink(L"url-homepage");
}

void WelcomeDialog::OnCooperation(wxCommandEvent&)
{
    OpenLink(L"url-cooperation");
}

void WelcomeDialog::OnTutorial(wxCommandEvent&)
{
    OpenLink(L"url-tutorial");
}

void WelcomeDialog::OnImprint(wxCommandEvent&)
{
    // Lives on the stack, so it is destroyed as soon as the modal loop returns.
    ImprintDialog imprint(L"imprint", true, GetStyle(), this, L"Impressum");
    imprint.ShowModal();
}
