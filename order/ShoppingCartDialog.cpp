/*
 * Keeps the cart, its list on the page, the order button and the saved preferences in step. A
 * product is added by way of the file dialog, the duplicate check and loading, and each refusal
 * ends that path before the cart changes. Changes made in the list arrive as EVT_CART_CHANGED.
 * Both ways end in Update followed by KeepCartList, while entering the page only runs Update.
 * OnNext is the last gate and goes through the products one by one, stopping at the first that
 * fails.
 */
#include "order/ShoppingCartDialog.h"

#include "shell/Application.h"
#include "shell/WizardPageFrame.h"
#include "shell/WorkMode.h"
#include "controls/ControlDecorator.h"
#include "controls/CustomButton2.h"
#include "controls/CustomPanel.h"
#include "controls/CustomText.h"
#include "controls/GuiStyle.h"
#include "controls/InfoPanel.h"
#include "document/BookFileCheck.h"
#include "document/BookFileRegistry.h"
#include "foundation/MessageBox.h"
#include "foundation/ProgramEvents.h"
#include "foundation/platform/UserFolders.h"
#include "model/Book.h"
#include "order/CartListBox.h"
#include "resources/ResourceStore.h"
#include "shop/UserPrefs.h"
#include "cart/ShoppingCart.h"

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/sizer.h>

namespace {

const wchar_t* const kTooManyProducts =
    L"Sie haben die maximale Anzahl an Produkten erreicht.\r\nFalls Sie weitere Produkte "
    L"bestellen möchten, geben Sie bitte eine separate Bestellung auf.";
const wchar_t* const kAlreadyInCart = L"Das gewählte Dokument ist schon Teil der Bestellung.";
const wchar_t* const kInvalidProduct =
    L"Mindestens ein Produkt ist ungültig.\r\nBitte entfernen Sie das ungültige Produkt.";

// Shared by every cart page of the program run.
wxString lastFolder;

wxString ToolkitFileSelector(const wxString& message, const wxString& folder,
                             const wxString& wildcard, wxWindow* parent)
{
    return wxFileSelector(message, folder, wxString(), wxString(), wildcard,
                          wxFD_OPEN | wxFD_FILE_MUST_EXIST, parent);
}

// Returns a reference to the program's single selector, so SetFileSelector can assign through it.
// As a local static it is made at first use.
ShoppingCartDialog::FileSelector& CurrentFileSelector()
{
    static ShoppingCartDialog::FileSelector selector = ToolkitFileSelector;
    return selector;
}

} // namespace

ShoppingCartDialog::ShoppingCartDialog(GuiStyle* style, MainDialog* host, ShoppingCart* cart)
    : MainDialogPlugin(style, host), cart_(cart)
{
    ControlDecorator* frame = style->CreateGroupDecorator(this);
    frame->SetLabel(L"Warenkorb");
    auto* panel = new CustomPanel(style, frame, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                  L"CustomPanel");

    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(new CustomText(panel, wxID_ANY, L"Sie haben folgende Produkte in Ihrem Warenkorb:"),
              0, wxEXPAND);
    left->AddSpacer(8);
    cartList_ = new CartListBox(cart, style, panel, kCartList, wxDefaultPosition, wxDefaultSize, 0,
                                L"ProductListBox");
    left->Add(cartList_, 1, wxEXPAND);
    left->AddSpacer(12);

    auto* right = new wxBoxSizer(wxVERTICAL);
    right->AddSpacer(20);
    right->Add(style->CreateDialogButton(panel, kAddProduct, L"Weiteres Produkt hinzufügen..."));
    right->AddSpacer(12);
    auto* help = new InfoPanel(style, panel);
    help->SetText(ResourceStore::GetString(L"cart-help"));
    right->Add(help, 1, wxEXPAND);
    right->AddSpacer(12);

    // Two columns of one width, whatever their contents would like.
    auto* columns = new wxGridSizer(1, 2, 0, 20);
    columns->Add(left, 1, wxEXPAND);
    columns->Add(right, 1, wxEXPAND);
    panel->SetSizer(columns);
    frame->SetContent(panel);
    auto* body = new wxBoxSizer(wxVERTICAL);
    body->Add(frame, 1, wxEXPAND);
    WizardPageFrame::Build(style, this, body,
                           {{kCartClose, L"Schließen"}, {kCartOrder, L"Bestellen"}});

    // Bound without an id: as a command event it rises from the control that queued it up to this
    // page.
    Bind(EVT_CART_CHANGED, &ShoppingCartDialog::OnCartChanged, this);
    Bind(wxEVT_BUTTON, &ShoppingCartDialog::OnAddProduct, this, kAddProduct);
    // Needs the button row to exist, because it looks up the order button by its id to enable or
    // disable it.
    Update();
}

// The old selector is copied out before the assignment overwrites it, so a caller can restore it
// by passing the answer back in.
ShoppingCartDialog::FileSelector ShoppingCartDialog::SetFileSelector(FileSelector selector)
{
    FileSelector previous = CurrentFileSelector();
    CurrentFileSelector() = selector ? std::move(selector) : FileSelector(ToolkitFileSelector);
    return previous;
}

const wxString& ShoppingCartDialog::GetLastFolder()
{
    return lastFolder;
}

void ShoppingCartDialog::Update()
{
    cartList_->UpdateRows();
    if (wxWindow* order = FindWindow(kCartOrder))
        order->Enable(cart_->GetState().orderable);
}

// Catches up with whatever happened to the cart since the page was last shown; the preferences are
// not written here.
void ShoppingCartDialog::OnEnter()
{
    Update();
}

void ShoppingCartDialog::OnCartChanged(wxCommandEvent&)
{
    Update();
    KeepCartList();
}

void ShoppingCartDialog::KeepCartList()
{
    Application* app = GetApplication();
    UserPrefs* prefs = app ? app->GetUserPrefs() : nullptr;
    const wxArrayString paths = cart_->GetDocumentPaths();
    // Skips the write when the same paths stand in the same order. Taking a code off a product,
    // for example, changes the cart but not this list.
    if (!prefs || prefs->cartFiles == paths)
        return;
    prefs->cartFiles = paths;
    // A product put into the cart here must be there at the next start even
    // when this run ends badly, as one put in by "Bestellen" is.
    app->SaveUserData();
}

void ShoppingCartDialog::Warn(const wxString& text, const wxString& caption)
{
    ShowMessageBox(text, caption, wxOK | wxICON_EXCLAMATION, this);
}

void ShoppingCartDialog::OnAddProduct(wxCommandEvent&)
{
    // Checked before the file dialog opens, so that nobody picks a file in vain.
    if (!cart_->CanAddProduct()) {
        Warn(kTooManyProducts);
        return;
    }
    // Without a folder of its own the dialog would open in the folder the
    // program was started from: it starts in the user's home folder, the
    // working folder the designer would have made it.
    const wxString start = lastFolder.empty() ? GetHomeFolder() : lastFolder;
    // The toolkit leaves its own prompt, "Select a file", untranslated.
    const wxString path = CurrentFileSelector()(L"Datei auswählen", start, L"*.vl", this);
    // Remembered even when the file is refused below: choosing "/books/a.vl" makes "/books" the
    // next start folder.
    lastFolder = path.empty() ? wxString() : wxFileName(path).GetPath();
    // Asked before loading, so a document already in the cart is not loaded a second time.
    if (cart_->ContainsDocument(path)) {
        Warn(kAlreadyInCart);
        return;
    }
    if (path.empty())
        return;
    Book* book = LoadBookFile(path);
    if (!book) {
        Warn(GetBookFileError(), path);
        return;
    }
    // A book the cart refuses still belongs to this method and is released here; an accepted one
    // is left to the cart.
    if (!cart_->AddDocument(book)) {
        ReleaseBook(book);
        return;
    }
    Update();
    KeepCartList();
}

bool ShoppingCartDialog::OnNext()
{
    if (!cart_->GetState().orderable) {
        Warn(kInvalidProduct);
        return false;
    }
    // The checks may show dialogs that let events run: find each product
    // anew by its path instead of holding on to the cart's entries.
    std::vector<wxString> paths;
    for (const auto& entry : cart_->GetState().entries)
        paths.push_back(entry->GetPath());
    const bool singleFiles = GetApplication()->GetSingleFileStorage();
    for (const wxString& path : paths) {
        const ProductEntry* entry = cart_->FindEntry(path);
        // A product that has vanished during the checks ends the attempt, and the wizard stays on
        // this page.
        if (!entry)
            return false;
        // The check stands first in the condition, so it runs under either setting. Its bad result
        // stops the order only when single file storage is off; with it on, the work mode's check
        // still decides.
        if (CheckBookFiles(entry->book, this, false) != kBookFilesFine && !singleFiles)
            return false;
        // The pointer from before the file check may be stale by now, so the entry is looked up
        // again before its work mode is used.
        entry = cart_->FindEntry(path);
        if (!entry || !entry->workMode || !entry->workMode->CheckBeforeOrder(entry->book, this))
            return false;
    }
    return true;
}
