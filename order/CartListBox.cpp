/*
 * Fills ten prebuilt rows from the cart's state and turns the user's input in them back into cart
 * operations. UpdateRows hides all rows, fills one per product and sets the item count last. The
 * handlers go the other way: RowOf derives the row from a control id, Entry finds the product at
 * that position, and PostCartChanged queues the announcement. A row is tied to its product by
 * position alone, so the list must be refilled whenever the cart's products change.
 */
#include "order/CartListBox.h"

#include "shell/WorkMode.h"
#include "controls/CheckBoxText.h"
#include "controls/CustomButton2.h"
#include "controls/CustomCheckBox.h"
#include "controls/CustomComboBox.h"
#include "controls/CustomSpinCtrl.h"
#include "controls/CustomText.h"
#include "controls/GuiStyle.h"
#include "foundation/MessageBox.h"
#include "foundation/ProgramEvents.h"
#include "model/Book.h"
#include "model/BookRoot.h"
#include "resources/Cover.h"
#include "resources/PageLayout.h"
#include "shop/PriceResult.h"
#include "cart/ShoppingCart.h"

#include <wx/checkbox.h>
#include <wx/filename.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>

#include <algorithm>

namespace {

constexpr int kCartRowSpace = 4;
constexpr int kCopiesWidth = 64;
constexpr int kMaxCopies = 100;

// Fills a row's slots from one layout's or cover's options.
void CollectOptions(const OwnedList<UserOption>& options, std::vector<const UserOption*>& into)
{
    for (const UserOption& option : options)
        into.push_back(&option);
}

} // namespace

CartListBox::CartListBox(ShoppingCart* cart, GuiStyle* skin, wxWindow* parent, wxWindowID id,
                         const wxPoint& pos, const wxSize& size, long styleFlags,
                         const wxString& name)
    : ControlRowListBox(parent, id, pos, size, styleFlags, wxALWAYS_SHOW_SB, name, true),
      cart_(cart)
{
    // RowOf repeats this ten as a literal bound, so it must change together with the array sizes.
    static_assert(std::tuple_size<decltype(rows_)>::value == 10, "one row per cart product");
    for (int i = 0; i < int(rows_.size()); ++i)
        BuildRow(skin, i);

    footer_ = std::make_unique<wxBoxSizer>(wxHORIZONTAL);
    footer_->Add(new CustomText(this, kSubtotalLabel, L"Zwischensumme"), 1,
                 wxALIGN_CENTER_VERTICAL);
    footer_->AddSpacer(kCartRowSpace);
    subtotal_ = new CustomText(this, kSubtotalAmount, kNoAmountText);
    footer_->Add(subtotal_, 0, wxALIGN_CENTER_VERTICAL);

    // Bound without ids, since command events rise from the controls to the list: one handler
    // serves all rows and works out the row from the event's id.
    Bind(wxEVT_SPINCTRL, &CartListBox::OnCopiesChanged, this);
    Bind(wxEVT_COMBOBOX, &CartListBox::OnQuantityChosen, this);
    Bind(wxEVT_CHECKBOX, &CartListBox::OnOptionToggled, this);
    Bind(wxEVT_BUTTON, &CartListBox::OnRemove, this);
    UpdateRows();
}

// Defined here because unique_ptr needs the complete wxBoxSizer to delete it. The sizers go first,
// as members; the controls are child windows and go with the base class.
CartListBox::~CartListBox() = default;

void CartListBox::BuildRow(GuiStyle* skin, int index)
{
    Row& row = rows_[index];
    // Six single controls and ten slots fill the stride of 16 exactly: row 0 takes 6901 to 6916
    // and row 1 starts at 6917. An eleventh slot would collide with the next row's spin field.
    const int base = index * kRowStride;
    layouts_[index] = std::make_unique<wxBoxSizer>(wxVERTICAL);
    row.layout = layouts_[index].get();

    row.quantities = new CustomComboBox(this, kQuantities + base, wxDefaultPosition,
                                        wxSize(kCopiesWidth, -1), wxCB_READONLY);
    row.copies = new CustomSpinCtrl(skin, this, kCopies + base, L"1", wxDefaultPosition,
                                    wxSize(kCopiesWidth, -1), wxSP_ARROW_KEYS, 1, kMaxCopies, 1);
    // GTK 3 draws the spin field's arrow buttons beside the number and the
    // drop-down's button beside the count: both need more than 64 pixels,
    // and narrower ones would be clipped. They take their natural width.
    for (wxWindow* field : {static_cast<wxWindow*>(row.copies),
                            static_cast<wxWindow*>(row.quantities)}) {
        const int width = std::max(kCopiesWidth, field->GetBestSize().x);
        field->SetMinSize(wxSize(width, -1));
        field->SetSize(wxSize(width, -1));
    }
    row.fileName = NewCutText(kFileName + base, kNoAmountText);
    row.fileName->SetFont(GetFont().Bold());
    auto* first = new wxBoxSizer(wxHORIZONTAL);
    first->Add(row.quantities, 0, wxALIGN_CENTER_VERTICAL);
    first->Add(row.copies, 0, wxALIGN_CENTER_VERTICAL);
    first->AddSpacer(kCartRowSpace);
    first->Add(row.fileName, 1, wxALIGN_CENTER_VERTICAL);

    row.title = NewCutText(kTitle + base, kNoAmountText);
    row.remove = skin->CreateDialogButton(this, kRemove + base, L"Entf.");
    // Only as wide as its label, which keeps clear of the rounded ends.
    row.remove->SetMinSize(row.remove->GetCompactSize());
    row.price = new CustomText(this, kPrice + base, kNoAmountText);
    auto* second = new wxBoxSizer(wxHORIZONTAL);
    second->Add(row.title, 1, wxALIGN_CENTER_VERTICAL);
    second->AddSpacer(kCartRowSpace);
    second->Add(row.remove, 0, wxALIGN_CENTER_VERTICAL);
    second->AddSpacer(kCartRowSpace);
    second->Add(row.price, 0, wxALIGN_CENTER_VERTICAL);

    row.layout->Add(first, 0, wxEXPAND);
    row.layout->AddSpacer(kCartRowSpace);
    row.layout->Add(second, 0, wxEXPAND);
    for (int k = 0; k < kSlotCount; ++k) {
        row.slotBoxes[k] = new CustomCheckBox(this, kFirstSlot + base + k, wxString());
        row.slotLines[k] = AddOptionalLine(row.layout, row.slotBoxes[k]);
    }
    row.layout->ShowItems(false);
}

wxSizer* CartListBox::GetItemLayout(size_t n) const
{
    // Read from the cart at each call, not remembered from UpdateRows. With 2 products, items 0
    // and 1 are rows and item 2 is the footer; with 12, item 10 is the footer, as there are only
    // ten rows.
    const size_t products = cart_->GetState().entries.size();
    return n < products && n < rows_.size() ? rows_[n].layout : footer_.get();
}

void CartListBox::UpdateRows()
{
    Freeze();
    for (Row& row : rows_) {
        ClearOptions(row);
        row.layout->ShowItems(false);
    }
    const CartState& state = cart_->GetState();
    const size_t products = std::min(state.entries.size(), rows_.size());
    for (size_t i = 0; i < products; ++i)
        FillRow(rows_[i], *state.entries[i]);

    subtotal_->SetLabel(state.orderable ? Money(state.goodsTotal, cart_->GetCurrency()).Format()
                                       : wxString(kNoAmountText));
    footer_->Layout();
    // Must follow the filling: the items are measured from their layouts' minimum sizes, which
    // depend on the labels and on the option lines shown. The extra item is the footer.
    ApplyItemCount(products + 1);
    Thaw();
}

void CartListBox::FillRow(Row& row, const ProductEntry& entry)
{
    // Shows everything in the row, both count fields and all ten option lines included, so it has
    // to come first; the steps below hide what this product does not use.
    row.layout->ShowItems(true);
    const bool byQuantity = entry.workMode && entry.workMode->HasQuantityList();
    if (byQuantity) {
        row.counts = cart_->GetCopyCounts(*entry.book);
        row.quantities->Clear();
        // Stays wxNOT_FOUND when the list lacks the product's count, which leaves the field
        // without a selection: with counts 10, 25 and 50, 25 copies select item 1 and 30 copies
        // select nothing.
        int selected = wxNOT_FOUND;
        for (size_t k = 0; k < row.counts.size(); ++k) {
            row.quantities->Append(wxString::Format("%u", unsigned(row.counts[k])));
            if (int64_t(row.counts[k]) == entry.copies)
                selected = int(k);
        }
        row.quantities->SetSelection(selected);
        row.copies->Hide();
    } else {
        row.counts.clear();
        row.quantities->Hide();
        row.copies->ChangeValue(entry.copies);
    }

    row.fileName->SetLabel(wxFileName(entry.GetPath()).GetName());
    row.title->SetLabel(entry.workMode ? entry.workMode->GetProductTitle(entry.book)
                                       : wxString(kNoAmountText));
    // A missing price and a negative amount both show as dashes; an amount of 0 is a real price
    // and is formatted.
    const bool priced = entry.price && entry.price->price.amount >= 0;
    row.price->SetLabel(priced ? entry.price->price.Format() : wxString(kNoAmountText));
    FillOptions(row, entry);
    row.layout->Layout();
}

void CartListBox::ClearOptions(Row& row)
{
    for (int k = 0; k < kSlotCount; ++k) {
        row.slots[k].reset();
        row.slotBoxes[k]->GetCheckBox()->SetValue(false);
        row.layout->Show(row.slotLines[k], false, true);
    }
}

void CartListBox::FillOptions(Row& row, const ProductEntry& entry)
{
    ClearOptions(row);
    std::vector<const UserOption*> offered;
    if (BookRoot* root = entry.book->GetRoot()) {
        if (const PageLayout* layout = root->GetPageLayout())
            CollectOptions(layout->GetUserOptions(), offered);
        if (const Cover* cover = root->GetCover())
            CollectOptions(cover->GetUserOptions(), offered);
    }
    int k = 0;
    for (const UserOption* option : offered) {
        if (k == kSlotCount)
            break; // a row has room for ten; further options keep their choice
        const auto choice = entry.options.find(option->GetName());
        // An option without values has nothing to switch.
        if (choice == entry.options.end() || option->GetValues().IsEmpty())
            continue;
        const UserOptionValue& first = option->GetValues()[0];
        OptionSlot slot{option->GetName(), first.GetName(), first.GetText() == L"Nein"};
        CustomCheckBox* box = row.slotBoxes[k];
        box->GetText()->SetLabel(option->GetDisplayName());
        // Ticked means "yes", whichever value comes first. If the first value reads "Nein", the
        // box is ticked when another value is chosen; otherwise it is ticked when the first value
        // itself is chosen. OnOptionToggled applies the same rule backwards, so the two must be
        // changed together.
        box->GetCheckBox()->SetValue(slot.firstIsNo != (choice->second == slot.firstValue));
        row.slots[k] = std::move(slot);
        row.layout->Show(row.slotLines[k], true, true);
        ++k;
    }
}

// The pointer leads into the cart's own state: use it within the handler and do not keep it across
// a cart operation.
const ProductEntry* CartListBox::Entry(int index) const
{
    const CartState& state = cart_->GetState();
    if (index < 0 || size_t(index) >= state.entries.size())
        return nullptr;
    return state.entries[index].get();
}

int CartListBox::RowOf(int id, int firstId)
{
    const int offset = id - firstId;
    // The sign is tested first because integer division rounds toward zero: an offset of -5 would
    // otherwise give row 0. Only the row is checked, not the kind of control, so callers test the
    // remainder where it matters.
    if (offset < 0 || offset / kRowStride >= 10)
        return -1;
    return offset / kRowStride;
}

void CartListBox::PostCartChanged()
{
    // Queued, not processed at once, so that UpdateRows does not refill or hide a control while
    // its own event is still being handled. QueueEvent takes ownership of the event.
    wxCommandEvent* changed = new wxCommandEvent(EVT_CART_CHANGED, 0);
    changed->SetEventObject(this);
    QueueEvent(changed);
}

void CartListBox::OnCopiesChanged(wxSpinEvent& event)
{
    const int index = RowOf(event.GetId(), kCopies);
    const ProductEntry* entry = Entry(index);
    if (!entry || (entry->workMode && entry->workMode->HasQuantityList()))
        return;
    // The typed text, before the control makes a number of it: letters
    // change nothing, numbers outside the range are clamped.
    long typed = 0;
    if (!rows_[index].copies->GetTextValue().Trim().Trim(false).ToLong(&typed))
        return;
    // Typing 0 gives 1 copy and 250 gives 100, the same limits as the spin field's.
    const int copies = int(std::clamp<long>(typed, 1, kMaxCopies));
    if (cart_->SetCopies(entry->GetPath(), copies))
        PostCartChanged();
}

void CartListBox::OnQuantityChosen(wxCommandEvent& event)
{
    const int index = RowOf(event.GetId(), kQuantities);
    const ProductEntry* entry = Entry(index);
    if (!entry || !entry->workMode || !entry->workMode->HasQuantityList())
        return;
    // The items were appended in the order of counts, so the selected position is also the index
    // of the number; the item text is never parsed.
    const int chosen = rows_[index].quantities->GetSelection();
    const std::vector<uint32_t>& counts = rows_[index].counts;
    if (chosen < 0 || size_t(chosen) >= counts.size())
        return;
    if (cart_->SetCopies(entry->GetPath(), int32_t(counts[chosen])))
        PostCartChanged();
}

void CartListBox::OnOptionToggled(wxCommandEvent& event)
{
    const int index = RowOf(event.GetId(), kFirstSlot);
    const ProductEntry* entry = Entry(index);
    // Id 6925 lies 18 above the first slot, which makes row 1, slot 2. Remainders of 10 to 15
    // belong to the next row's other controls and are turned away below, as are slots without an
    // option.
    const int k = event.GetId() - kFirstSlot - index * kRowStride;
    if (!entry || k < 0 || k >= kSlotCount || !rows_[index].slots[k])
        return;
    const OptionSlot& slot = *rows_[index].slots[k];
    const bool ticked = event.IsChecked();
    // The first value is sent when the tick stands for it, an empty string when the user chose
    // against it.
    const wxString value = slot.firstIsNo == ticked ? wxString() : slot.firstValue;
    cart_->SetOption(entry->GetPath(), slot.optionName, value);
    // Always announced, also when the cart refused the choice, so the page
    // shows the state the cart really has.
    PostCartChanged();
}

void CartListBox::OnRemove(wxCommandEvent& event)
{
    const int index = RowOf(event.GetId(), kRemove);
    const ProductEntry* entry = Entry(index);
    if (!entry || (event.GetId() - kRemove) % kRowStride != 0)
        return;
    // Copied before the question is asked: the dialog runs its own event loop, in which the cart
    // may change and the entry go away.
    const wxString path = entry->GetPath();
    if (ShowMessageBox(L"Produkt entfernen?", wxString(), wxYES_NO | wxICON_QUESTION, this) !=
        wxYES)
        return;
    if (cart_->RemoveDocument(path))
        PostCartChanged();
}
