/*
 * Runs the photo-book page with its three groups: binding, size and way of creation. Choice
 * buttons carry pointers to the factory's covers and layouts, and the active button is itself the
 * record of a choice. Choosing a binding filters the sizes, choosing a size prices the page counts
 * and shows the creation buttons, and OnNext turns the result into the shared settings and creates
 * the book. The mode decides which part of the third group is visible and what OnNext accepts.
 */
#include "products/NewBookDialog.h"

#include "shell/Application.h"
#include "shell/MainDialog.h"
#include "shell/WizardPageFrame.h"
#include "controls/ControlDecorator.h"
#include "controls/CustomPanel.h"
#include "controls/GuiStyle.h"
#include "controls/LargeCustomButton.h"
#include "foundation/MessageBox.h"
#include "model/BookFactory.h"
#include "products/PageCountList.h"
#include "products/PageCountOffer.h"
#include "products/ProductSettings.h"
#include "products/WizardPageParts.h"
#include "resources/Cover.h"
#include "resources/PageLayout.h"
#include "resources/PageLayoutMap.h"
#include "resources/ResourceStore.h"
#include "shop/PriceModel.h"

#include <wx/scrolwin.h>
#include <wx/sizer.h>

namespace {

// The photo-book formats of the layout file in file order.
std::vector<const PageLayout*> PhotoBookFormats()
{
    // The pointers lead into the factory's own layout list and later sit in the size buttons, so
    // that list must stay in place while the page exists. Without an application or factory the
    // result is empty.
    std::vector<const PageLayout*> formats;
    Application* app = GetApplication();
    BookFactory* factory = app ? app->GetBookFactory() : nullptr;
    if (!factory)
        return formats;
    for (const PageLayout& layout : factory->GetLayouts()) {
        if (layout.GetType() == kProductPhotoBook)
            formats.push_back(&layout);
    }
    return formats;
}

wxScrolledWindow* MakeButtonWindow(CustomPanel* content)
{
    auto* window = new wxScrolledWindow(content, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                        wxVSCROLL | wxHSCROLL, "panel");
    window->SetBackgroundColour(content->GetBackgroundColour());
    window->SetSizer(new wxBoxSizer(wxVERTICAL));
    window->SetScrollRate(0, 10);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(window, 1, wxEXPAND);
    content->SetSizer(sizer);
    return window;
}

LargeCustomButton* AddChoiceButton(GuiStyle* style, wxScrolledWindow* window,
                                   const wxString& label, const wxString& key, void* object)
{
    // The key completes two bitmap names: "x" asks for "button-x" and "button-act-x". A cover or
    // layout name therefore doubles as part of a resource name.
    auto* button = new LargeCustomButton(style, window, wxID_ANY, label,
                                         ResourceStore::GetBitmap("button-" + key),
                                         ResourceStore::GetBitmap("button-act-" + key));
    button->SetClientData(object);
    window->GetSizer()->Add(button, 0, wxEXPAND);
    window->GetSizer()->AddSpacer(4);
    return button;
}

template <typename T>
const T* ObjectOf(const CustomButton* button)
{
    // The pointer is untyped and the cast unchecked: binding buttons must be read as Cover and
    // size buttons as PageLayout.
    return static_cast<const T*>(button->GetClientData());
}

CustomButton* FirstActive(const CustomButtonList& buttons)
{
    for (CustomButton* button : buttons) {
        if (button->IsActive())
            return button;
    }
    return nullptr;
}

} // namespace

wxBEGIN_EVENT_TABLE(NewBookDialog, MainDialogPlugin)
    EVT_BUTTON(wxID_ANY, NewBookDialog::OnButton)
wxEND_EVENT_TABLE()

NewBookDialog::NewBookDialog(ProductSettings* settings, GuiStyle* style, MainDialog* host,
                             const wxString& headline)
    : MainDialogPlugin(style, host), settings_(settings)
{
    const WizardGroup bindingGroup = MakeWizardGroup(style, this, L"1. Wählen Sie die Bindung");
    const WizardGroup sizeGroup = MakeWizardGroup(style, this, L"2. Wählen Sie die Größe");
    const WizardGroup creationGroup = MakeWizardGroup(style, this, L"3. Art der Erstellung");
    bindingWindow_ = MakeButtonWindow(bindingGroup.content);
    sizeWindow_ = MakeButtonWindow(sizeGroup.content);

    pageCounts_ = new PageCountList(style, creationGroup.content);
    automaticButton_ = new LargeCustomButton(
        style, creationGroup.content, kAutomatic,
        L"Automatisch befüllen:\r\nDie Seitenzahl wird anhand\r\nder gewählten Bilder\r\nerrechnet",
        wxNullBitmap, wxNullBitmap);
    selfDesignButton_ = new LargeCustomButton(style, creationGroup.content, kSelfDesign,
                                              "Selbst gestalten\r\nund Designvorlagen benutzen",
                                              wxNullBitmap, wxNullBitmap);
    // UpdateCreationGroup addresses these items by index: 0 page counts, 1 automatic button, 2
    // gap, 3 self-design button, 4 stretch. A change to their order or number here needs the same
    // change there.
    creationSizer_ = new wxBoxSizer(wxVERTICAL);
    creationSizer_->Add(pageCounts_, 1, wxEXPAND);
    creationSizer_->Add(automaticButton_, 0, wxEXPAND);
    creationSizer_->AddSpacer(20);
    creationSizer_->Add(selfDesignButton_, 0, wxEXPAND);
    creationSizer_->AddStretchSpacer(1);
    creationGroup.content->SetSizer(creationSizer_);

    const std::vector<const PageLayout*> formats = PhotoBookFormats();
    for (const PageLayout* layout : formats) {
        for (const Cover& cover : layout->GetCovers()) {
            // Several formats may list the same binding, so only the first cover of a name gets a
            // button. If one format lists "A" and the next "A" and "B", the buttons are A and B,
            // and A points at the first format's cover.
            bool known = false;
            for (const CustomButton* button : bindingButtons_)
                known = known || ObjectOf<Cover>(button)->GetName() == cover.GetName();
            if (known)
                continue;
            bindingButtons_.Append(AddChoiceButton(style, bindingWindow_, cover.GetDisplayName(),
                                                   cover.GetName(), const_cast<Cover*>(&cover)));
        }
    }
    for (const PageLayout* layout : formats) {
        CustomButton* button = AddChoiceButton(style, sizeWindow_, layout->GetDisplayName(),
                                               layout->GetName(), const_cast<PageLayout*>(layout));
        // Sizes stay hidden until a binding is chosen, since only then is it known which formats
        // have it.
        button->Hide();
        sizeButtons_.Append(button);
    }
    RefitWindow(bindingWindow_);
    RefitWindow(sizeWindow_);

    auto* groups = new wxBoxSizer(wxHORIZONTAL);
    groups->Add(bindingGroup.frame, 1, wxEXPAND);
    groups->AddSpacer(20);
    groups->Add(sizeGroup.frame, 1, wxEXPAND);
    groups->AddSpacer(20);
    groups->Add(creationGroup.frame, 1, wxEXPAND);
    UpdateCreationGroup();
    WizardPageFrame::Build(style, this, headline, groups, WizardPageFrame::CancelNext());
}

NewBookDialog::~NewBookDialog()
{
    // The buttons belong to their windows.
    bindingButtons_.Clear();
    sizeButtons_.Clear();
}

void NewBookDialog::RefitWindow(wxScrolledWindow* window)
{
    // Hiding or showing buttons changes the height of the content, so the scrollable area is
    // worked out again.
    window->FitInside();
    window->GetSizer()->Layout();
}

void NewBookDialog::UpdateCreationGroup()
{
    // The typed zero picks the overload that takes an index; a plain 0 could also be read as a
    // null window or sizer pointer. In kAutomaticChosen both conditions are false, so a call in
    // that mode hides the whole group.
    creationSizer_->Show(size_t(0), mode_ == kSelfDesignChosen);
    for (size_t item = 1; item <= 4; ++item)
        creationSizer_->Show(item, mode_ == kSizeChosen);
}

void NewBookDialog::OnButton(wxCommandEvent& event)
{
    // The choice buttons are made with wxID_ANY, so they are told apart by their object and not by
    // id.
    const wxObject* source = event.GetEventObject();
    switch (event.GetId()) {
    case wxID_OK:
        Navigate(1);
        return;
    case wxID_CANCEL:
        Navigate(0);
        return;
    case kAutomatic:
        // UpdateCreationGroup is not called here: it would hide both buttons in this mode, while
        // now the automatic one stays in view as active.
        mode_ = kAutomaticChosen;
        automaticButton_->SetActive(true);
        return;
    case kSelfDesign:
        mode_ = kSelfDesignChosen;
        UpdateCreationGroup();
        creationSizer_->Layout();
        return;
    default:
        break;
    }
    for (CustomButton* button : bindingButtons_) {
        if (button == source) {
            ChooseBinding(button);
            return;
        }
    }
    for (CustomButton* button : sizeButtons_) {
        if (button == source) {
            ChooseSize(button);
            return;
        }
    }
    pageCounts_->Select(source);
}

void NewBookDialog::ChooseBinding(CustomButton* chosen)
{
    for (CustomButton* button : bindingButtons_)
        button->SetActive(false);
    for (CustomButton* button : sizeButtons_) {
        button->SetActive(false);
        button->Hide();
    }
    pageCounts_->HideAll();
    // Sizes are matched by name, because the button holds the cover of only the first format that
    // had it.
    const wxString& coverName = ObjectOf<Cover>(chosen)->GetName();
    for (CustomButton* button : sizeButtons_) {
        if (ObjectOf<PageLayout>(button)->FindCover(coverName))
            button->Show();
    }
    chosen->SetActive(true);
    RefitWindow(sizeWindow_);
    // The mode stays: a book made before still needs a size again.
}

void NewBookDialog::ChooseSize(CustomButton* chosen)
{
    const CustomButton* binding = FirstActive(bindingButtons_);
    for (CustomButton* button : sizeButtons_)
        button->SetActive(false);
    // A new size withdraws an earlier decision for automatic or self-design, and the user has to
    // choose again.
    mode_ = kSizeChosen;
    automaticButton_->SetActive(false);
    UpdateCreationGroup();
    std::vector<PageCountRow> rows;
    Application* app = GetApplication();
    PriceModel* model = app ? app->GetPriceModel() : nullptr;
    if (model && binding) {
        const PageLayout& layout = *ObjectOf<PageLayout>(chosen);
        const Cover& cover = *ObjectOf<Cover>(binding);
        rows = OfferPricedPageCounts(model->GetPageCountTable(layout, cover, 1).GetCounts(),
                                     MakePriceText(*model, layout, cover));
    }
    // The rows are filled now although the list is shown only in self-design mode; without a price
    // model or a binding they are empty.
    pageCounts_->ShowRows(rows);
    chosen->SetActive(true);
    creationSizer_->Layout();
}

wxString NewBookDialog::GetSelectedCoverName() const
{
    const CustomButton* button = FirstActive(bindingButtons_);
    return button ? ObjectOf<Cover>(button)->GetName() : wxString();
}

wxString NewBookDialog::GetSelectedLayoutName() const
{
    const CustomButton* button = FirstActive(sizeButtons_);
    return button ? ObjectOf<PageLayout>(button)->GetName() : wxString();
}

uint32_t NewBookDialog::GetSelectedPageCount() const
{
    return pageCounts_->GetChosenPageCount();
}

bool NewBookDialog::OnNext()
{
    // In kSizeChosen mode, or in self-design mode with page count 0, neither branch fits and the
    // user is asked for a page count.
    if (mode_ == kAutomaticChosen) {
        settings_->automatic = true;
        settings_->pageCount = 0;
    } else if (mode_ == kSelfDesignChosen && GetSelectedPageCount() != 0) {
        settings_->automatic = false;
        settings_->pageCount = int(GetSelectedPageCount());
    } else {
        ShowMessageBox(L"Bitte wählen Sie eine Seitenzahl aus.", wxString(),
                       wxOK | wxICON_EXCLAMATION, this);
        return false;
    }
    settings_->layoutName = GetSelectedLayoutName();
    // Cleared so that no variant name from an earlier choice is still in the settings when the
    // book is made.
    settings_->variantName.clear();
    settings_->coverName = GetSelectedCoverName();
    // Comes last because the settings must be complete first; when no book results, the answer is
    // false.
    return settings_->CreateBook() != nullptr;
}
