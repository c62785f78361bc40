/*
 * Offers three fixed card kinds, the matching sizes from the layouts, and quantities with a price.
 * All size buttons are created up front and hidden; a click on a kind shows those whose product
 * type fits and, if there is just one, chooses it right away. The user never picks a cover: the
 * format's default cover serves for the quantities and for the book. The groups object holds the
 * choice, and moving on reads the names back from it.
 */
#include "products/NewPostcardDialog.h"

#include "shell/Application.h"
#include "shell/WizardPageFrame.h"
#include "controls/LargeCustomButton.h"
#include "model/Book.h"
#include "model/BookFactory.h"
#include "model/BookRoot.h"
#include "products/ProductSettings.h"
#include "resources/Cover.h"
#include "resources/PageLayout.h"
#include "resources/PageLayoutMap.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

#include <cstdint>

wxIMPLEMENT_CLASS(NewPostcardDialog, MainDialogPlugin);

wxBEGIN_EVENT_TABLE(NewPostcardDialog, MainDialogPlugin)
    EVT_BUTTON(wxID_ANY, NewPostcardDialog::OnButton)
wxEND_EVENT_TABLE()

namespace {

// Group indexes in the order of the titles handed to groups_ in the constructor.
enum { kCardKinds = 0, kCardSizes = 1, kCardQuantities = 2 };

bool IsCardType(int type)
{
    return type == kProductPostcard || type == kProductGreetingCard
           || type == kProductFoldingCard;
}

// Valid for size buttons only. Kind buttons keep a number in their client data, and using that as
// a pointer would be undefined.
const PageLayout* FormatOf(const LargeCustomButton* size)
{
    return static_cast<const PageLayout*>(size->GetClientData());
}

} // namespace

NewPostcardDialog::NewPostcardDialog(ProductSettings* settings, GuiStyle* style,
                                     MainDialog* host, const wxString& headline)
    : MainDialogPlugin(style, host), settings_(settings),
      groups_(style, this,
              {L"1. Wählen Sie die Kartenart", L"2. Wählen Sie die Größe",
               L"3. Wählen Sie die Menge"})
{
    const struct {
        int type;
        const wchar_t* label;
    } kKindButtons[] = {
        {kProductPostcard, L"Postkarte"},
        {kProductGreetingCard, L"Grußkarte\r\ninkl. Umschlag"},
        {kProductFoldingCard, L"Klappkarte\r\ninkl. Umschlag"},
    };
    for (const auto& kind : kKindButtons) {
        // The product type itself travels in the pointer value; it is never dereferenced, and
        // OnButton turns it back into an int through the same intptr_t step.
        groups_.AddButton(kCardKinds, kind.label, PageLayout::GetProductTypeName(kind.type),
                          reinterpret_cast<void*>(intptr_t(kind.type)));
    }
    if (BookFactory* factory = GetApplication()->GetBookFactory()) {
        for (const PageLayout& layout : factory->GetLayouts()) {
            // Quantities and the book need the format's first cover: a
            // format without one is not offered.
            if (!IsCardType(layout.GetType()) || layout.GetDefaultCover() == nullptr)
                continue;
            // Hidden until a click on a kind selects the sizes by type, so the page opens with an
            // empty size list.
            groups_.AddButton(kCardSizes, layout.GetDisplayName(), layout.GetName(),
                              const_cast<PageLayout*>(&layout))
                ->Hide();
        }
    }
    postageNote_ = new wxStaticText(groups_.GetList(kCardSizes), wxID_ANY,
                                    L"Achtung: Höhere Portokosten.\r\nStand Juni 2010: EUR 1,45",
                                    wxDefaultPosition, wxDefaultSize, 0, L"staticText");
    // The note sits in the size list among the buttons, which is why showing or hiding it calls
    // for a refit of that group.
    groups_.AddWindow(kCardSizes, postageNote_);
    postageNote_->Hide();
    groups_.AddQuantitySlots();
    groups_.Finish();

    auto* body = new wxBoxSizer(wxVERTICAL);
    body->Add(groups_.GetRow(), 1, wxEXPAND);
    WizardPageFrame::Build(style, this, headline, body, WizardPageFrame::CancelNext());
}

void NewPostcardDialog::OnButton(wxCommandEvent& event)
{
    if (event.GetId() == wxID_CANCEL) {
        Navigate(0);
        return;
    }
    if (event.GetId() == wxID_OK) {
        Navigate(1);
        return;
    }
    wxObject* source = event.GetEventObject();
    auto* button = dynamic_cast<LargeCustomButton*>(source);
    if (button == nullptr)
        return;
    if (groups_.Holds(kCardKinds, source)) {
        const int type = int(reinterpret_cast<intptr_t>(button->GetClientData()));
        // Both choices are dropped before the buttons are switched, so that a size about to be
        // hidden cannot remain the chosen one and end up in the book.
        groups_.Choose(kCardKinds, nullptr);
        groups_.Choose(kCardSizes, nullptr);
        LargeCustomButton* only = nullptr;
        unsigned shown = 0;
        for (LargeCustomButton* size : groups_.GetButtons(kCardSizes)) {
            const bool ofKind = FormatOf(size)->GetType() == type;
            size->Show(ofKind);
            if (ofKind) {
                ++shown;
                // Ends as the last matching size and is used only when the count is 1. With three
                // matches it points to the third and is ignored.
                only = size;
            }
        }
        groups_.ClearQuantities();
        postageNote_->Hide();
        if (shown == 1) {
            const PageLayout* layout = FormatOf(only);
            // The default cover can be dereferenced without a check, because the constructor
            // offers no format that lacks one.
            groups_.FillQuantities(*layout, *layout->GetDefaultCover());
            groups_.Choose(kCardSizes, only);
        }
        groups_.Choose(kCardKinds, button);
        groups_.Refit(kCardSizes);
        groups_.Refit(kCardQuantities);
    } else if (groups_.Holds(kCardSizes, source)) {
        ChooseSize(button);
    } else if (groups_.Holds(kCardQuantities, source)) {
        groups_.Choose(kCardQuantities, button);
    }
}

// Drops the old size and its quantities, then fills in those of the new one. The quantities have
// to be cleared first, since they were priced for the previous format.
void NewPostcardDialog::ChooseSize(LargeCustomButton* size)
{
    const PageLayout* layout = FormatOf(size);
    groups_.Choose(kCardSizes, nullptr);
    groups_.ClearQuantities();
    // Both sides must lie strictly under the limit: a page with even one side equal to it hides
    // the note.
    postageNote_->Show(layout->GetPageWidth() < kPostageLimit
                       && layout->GetPageHeight() < kPostageLimit);
    groups_.Refit(kCardSizes);
    groups_.FillQuantities(*layout, *layout->GetDefaultCover());
    groups_.Choose(kCardSizes, size);
    groups_.Refit(kCardQuantities);
}

wxString NewPostcardDialog::GetSelectedFormat() const
{
    auto* layout = static_cast<const PageLayout*>(groups_.GetChosen(kCardSizes));
    return layout ? layout->GetName() : wxString();
}

wxString NewPostcardDialog::GetSelectedCover() const
{
    // Derives the cover from the chosen size, using the same default cover that the quantities
    // were filled with, so price and book agree. The result is empty while no size is chosen.
    auto* layout = static_cast<const PageLayout*>(groups_.GetChosen(kCardSizes));
    const Cover* cover = layout ? layout->GetDefaultCover() : nullptr;
    return cover ? cover->GetName() : wxString();
}

unsigned NewPostcardDialog::GetSelectedQuantity() const
{
    return groups_.GetChosenQuantity();
}

// Passes empty names on when no size is chosen; whether the page is left depends only on what
// CreateBook returns.
bool NewPostcardDialog::OnNext()
{
    return groups_.CreateBook(this, *settings_, GetSelectedFormat(), GetSelectedCover());
}
