/*
 * Lays out three scrolling columns of choice buttons and makes a book from what is chosen in them.
 * A button's client data carries its meaning, and its active state is the only record of the
 * choice. The third column holds quantities: its buttons are made once, hidden, then filled with
 * copies and prices for a layout and cover. The calls go in order: add buttons and windows,
 * Finish, then for each new layout and cover ClearQuantities, FillQuantities and Refit.
 */
#include "products/ChoiceGroups.h"

#include "shell/Application.h"
#include "controls/ControlDecorator.h"
#include "controls/CustomPanel.h"
#include "controls/GuiStyle.h"
#include "controls/LargeCustomButton.h"
#include "foundation/MessageBox.h"
#include "model/Book.h"
#include "model/BookRoot.h"
#include "products/ProductSettings.h"

#include <algorithm>
#include "products/QuantityPrice.h"
#include "resources/ResourceStore.h"
#include "shop/PriceModel.h"
#include "shop/PriceResult.h"

#include <wx/scrolwin.h>
#include <wx/sizer.h>

#include <cstdint>

ChoiceGroups::ChoiceGroups(GuiStyle* style, wxWindow* page,
                           const std::array<wxString, 3>& titles)
    : style_(style)
{
    row_ = new wxBoxSizer(wxHORIZONTAL);
    for (unsigned group = 0; group < 3; ++group) {
        ControlDecorator* frame = style->CreateGroupDecorator(page);
        frame->SetLabel(titles[group]);
        auto* panel = new CustomPanel(style, frame, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                      L"CustomPanel");
        lists_[group] = new wxScrolledWindow(panel, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                             wxHSCROLL | wxVSCROLL, L"panel");
        lists_[group]->SetBackgroundColour(panel->GetBackgroundColour());
        arrangements_[group] = new wxBoxSizer(wxVERTICAL);
        auto* fill = new wxBoxSizer(wxVERTICAL);
        fill->Add(lists_[group], 1, wxEXPAND);
        panel->SetSizer(fill);
        frame->SetContent(panel);
        if (group > 0)
            row_->AddSpacer(20);
        row_->Add(frame, 1, wxEXPAND);
    }
}

// The button joins both the group's list, which Choose and GetChosen go through, and its column.
// An empty pictureKey gives a button without pictures.
LargeCustomButton* ChoiceGroups::AddButton(unsigned group, const wxString& label,
                                           const wxString& pictureKey, void* clientData)
{
    const wxBitmap picture =
        pictureKey.empty() ? wxNullBitmap : ResourceStore::GetBitmap(L"button-" + pictureKey);
    const wxBitmap active = pictureKey.empty()
                                ? wxNullBitmap
                                : ResourceStore::GetBitmap(L"button-act-" + pictureKey);
    auto* button = new LargeCustomButton(style_, lists_[group], wxID_ANY, label, picture, active);
    button->SetClientData(clientData);
    buttons_[group].push_back(button);
    arrangements_[group]->Add(button, 0, wxEXPAND);
    arrangements_[group]->AddSpacer(4);
    return button;
}

// The window only joins the column, not the group's button list, so Choose, GetChosen and Holds do
// not see it.
void ChoiceGroups::AddWindow(unsigned group, wxWindow* window)
{
    arrangements_[group]->Add(window);
}

void ChoiceGroups::AddQuantitySlots()
{
    // FillQuantities takes the first entries of group 2 as its slots, so no other button may be
    // added to that group before these.
    for (unsigned slot = 0; slot < kQuantitySlots; ++slot)
        AddButton(2, L"42", wxString(), nullptr)->Hide();
}

void ChoiceGroups::Finish()
{
    for (unsigned group = 0; group < 3; ++group) {
        // Until this call the columns are not attached to their lists, so the buttons are not
        // arranged. The scroll rate of 0 across leaves only vertical scrolling, in steps of 10
        // pixels.
        lists_[group]->SetSizer(arrangements_[group]);
        lists_[group]->SetScrollRate(0, 10);
        lists_[group]->FitInside();
    }
}

void ChoiceGroups::Refit(unsigned group)
{
    // Showing, hiding or relabelling buttons changes the height of the column, and neither
    // FillQuantities nor ClearQuantities adjusts the scrolling area.
    lists_[group]->FitInside();
    arrangements_[group]->Layout();
}

// Shows slots but hides none, so after an earlier fill ClearQuantities must come first, or old
// quantities would stay behind the new ones.
void ChoiceGroups::FillQuantities(const PageLayout& layout, const Cover& cover)
{
    const PriceModel* prices = GetApplication()->GetPriceModel();
    if (prices == nullptr)
        return;
    unsigned slot = 0;
    for (uint32_t copies : prices->GetCopyCounts(layout, cover)) {
        if (slot >= kQuantitySlots)
            break;
        // 0 stands for the price per copy of any quantity: no slot of its own.
        if (copies == 0)
            continue;
        std::unique_ptr<PriceResult> price = GetQuantityPrice(*prices, layout, cover, copies);
        // A negative amount means the quantity is not offered, and it uses up no slot: of 10, 25
        // and 50 copies with 25 priced below zero, slots 0 and 1 get 10 and 50.
        if (price->price.amount < 0)
            continue;
        LargeCustomButton* button = buttons_[2][slot++];
        button->SetLabel(wxString::Format(L"%u Stück (%s)", unsigned(copies),
                                          price->price.Format()));
        // The number itself is stored in the pointer, which points to nothing; GetChosenQuantity
        // casts it back. As 0 copies never gets a slot, 0 is free to mean that nothing is chosen.
        button->SetClientData(reinterpret_cast<void*>(uintptr_t(copies)));
        button->Show();
    }
}

void ChoiceGroups::Choose(unsigned group, LargeCustomButton* chosen)
{
    for (LargeCustomButton* button : buttons_[group]) {
        // Only buttons whose state changes are redrawn. At most one stays active, and a null
        // `chosen` clears the group.
        if (button->IsActive() != (button == chosen)) {
            button->SetActive(button == chosen);
            button->Refresh();
        }
    }
}

void* ChoiceGroups::GetChosen(unsigned group) const
{
    for (LargeCustomButton* button : buttons_[group]) {
        if (button->IsActive())
            return button->GetClientData();
    }
    // Null also comes back for an active button that was added with null client data, so such a
    // button looks like no choice.
    return nullptr;
}

void ChoiceGroups::ClearQuantities()
{
    Choose(2, nullptr);
    for (LargeCustomButton* quantity : buttons_[2])
        quantity->Hide();
}

unsigned ChoiceGroups::GetChosenQuantity() const
{
    return unsigned(reinterpret_cast<uintptr_t>(GetChosen(2)));
}

bool ChoiceGroups::CreateBook(wxWindow* page, ProductSettings& settings, const wxString& layout,
                              const wxString& cover) const
{
    const unsigned quantity = GetChosenQuantity();
    // The record is filled in before the book is made from it, and it keeps these values even if
    // CreateBook fails. The copy count belongs to the book's root, so it can only be set
    // afterwards. A missing quantity and a failed book end in the same message.
    if (quantity != 0) {
        settings.layoutName = layout;
        settings.variantName.clear();
        settings.coverName = cover;
        settings.pageCount = 0;
        if (settings.CreateBook() != nullptr) {
            settings.book->GetRoot()->SetCopyCount(quantity);
            return true;
        }
    }
    ShowMessageBox(L"Bitte wählen Sie eine Auflage aus.", wxString(),
                   wxOK | wxICON_EXCLAMATION, page);
    return false;
}

bool ChoiceGroups::Holds(unsigned group, const wxObject* button) const
{
    const std::vector<LargeCustomButton*>& inGroup = buttons_[group];
    // Compares addresses only, so `button` may be any object, also null or one of another class.
    return std::find(inGroup.begin(), inGroup.end(), button) != inGroup.end();
}
