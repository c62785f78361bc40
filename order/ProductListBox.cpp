/*
 * Makes the controls of ten product rows and of the last item once, in the constructor; from then
 * on they are only filled, shown and hidden. Refresh matches cart entries to rows by index alone,
 * lets FillRow write each row and then gives the base list the item count. The base asks
 * GetItemLayout for the sizer of an index, and the same product count decides there where the last
 * item begins. Clicks travel the other way: OnRemoveCode calculates the product back from the
 * button's id, has the cart drop the code and queues an event.
 */
#include "order/ProductListBox.h"

#include "shell/WorkMode.h"
#include "controls/CustomButton2.h"
#include "controls/CustomText.h"
#include "controls/GuiStyle.h"
#include "foundation/MessageBox.h"
#include "foundation/ProgramEvents.h"
#include "model/Book.h"
#include "shop/PriceResult.h"
#include "cart/ShoppingCart.h"
#include "cart/SummaryTexts.h"

#include <wx/filename.h>
#include <wx/sizer.h>

namespace {

constexpr int kSummaryGap = 4;

// A line of a stretching text, 4 pixels and the given controls, each
// followed by 4 pixels but the last, all centred vertically.
wxBoxSizer* MakeLine(wxWindow* stretching, std::initializer_list<wxWindow*> rest)
{
    // Proportion 1 gives this text all the width the others leave, so amounts and buttons stand
    // flush right.
    auto* line = new wxBoxSizer(wxHORIZONTAL);
    line->Add(stretching, 1, wxALIGN_CENTER_VERTICAL);
    for (wxWindow* window : rest) {
        line->AddSpacer(kSummaryGap);
        line->Add(window, 0, wxALIGN_CENTER_VERTICAL);
    }
    return line;
}

wxWindow* MakeRemoveButton(GuiStyle* skin, wxWindow* parent, int id)
{
    CustomButton2* button = skin->CreateDialogButton(parent, id, L"Entf.");
    // Only as wide as its label, which keeps clear of the rounded ends.
    button->SetMinSize(button->GetCompactSize());
    return button;
}

} // namespace

ProductListBox::ProductListBox(ShoppingCart* cart, GuiStyle* skin, wxWindow* parent,
                               wxWindowID id, const wxPoint& pos, const wxSize& size,
                               long styleFlags, const wxString& name)
    : ControlRowListBox(parent, id, pos, size, styleFlags, wxALWAYS_SHOW_SB, name, true),
      cart_(cart)
{
    for (int r = 0; r < int(rows_.size()); ++r)
        BuildRow(skin, r);
    BuildSummary(skin);
    // Bound without an id, so the clicks of all child buttons rise to this one handler, which
    // tells them apart by id.
    Bind(wxEVT_BUTTON, &ProductListBox::OnRemoveCode, this);
    // Must come last: it uses the layout of every row and codeLine_, which are null until both
    // builders have run.
    Refresh();
}

// Defined here because the header only forward-declares wxBoxSizer, and the unique_ptr members
// need the complete type to delete one.
ProductListBox::~ProductListBox() = default;

CustomText* ProductListBox::AddRed(int id)
{
    auto* text = new CustomText(this, id, kNoAmountText);
    text->SetForegroundColour(wxColour(255, 0, 0));
    return text;
}

// Shifts every id by r * 11: row 2 has its name at 6606 + 22 = 6628 and its code button at 6613 +
// 22 = 6635. OnRemoveCode reverses this calculation.
void ProductListBox::BuildRow(GuiStyle* skin, int r)
{
    Row& row = rows_[r];
    const int base = r * kStride;
    // layouts_ owns the sizer, while row.layout is a plain alias. The controls belong to the list
    // as their parent window.
    layouts_[r] = std::make_unique<wxBoxSizer>(wxVERTICAL);
    row.layout = layouts_[r].get();

    row.name = NewCutText(kName + base, kNoAmountText);
    row.name->SetFont(GetFont().Bold());
    row.quantity = NewCutText(kQuantity + base, kNoAmountText);
    row.price = new CustomText(this, kPrice + base, kNoAmountText);
    row.discountText = NewCutText(kDiscountText + base, kNoAmountText);
    row.discountAmount = AddRed(kDiscountAmount + base);
    row.codeText = NewCutText(kCodeText + base, kNoAmountText);
    wxWindow* codeButton = MakeRemoveButton(skin, this, kCodeButton + base);
    row.codeAmount = AddRed(kCodeAmount + base);

    auto* nameLine = new wxBoxSizer(wxHORIZONTAL);
    nameLine->Add(row.name, 1, wxALIGN_CENTER_VERTICAL);
    row.layout->Add(nameLine, 0, wxEXPAND);
    row.layout->AddSpacer(kSummaryGap);
    row.layout->Add(MakeLine(row.quantity, {row.price}), 0, wxEXPAND);
    auto* printLine = new wxBoxSizer(wxHORIZONTAL);
    printLine->Add(new CustomText(this, kPrintNote + base, L"Keine Druckoptimierung"), 1);
    row.printLine = AddOptionalLine(row.layout, printLine);
    row.discountLine =
        AddOptionalLine(row.layout, MakeLine(row.discountText, {row.discountAmount}));
    row.codeLine =
        AddOptionalLine(row.layout, MakeLine(row.codeText, {codeButton, row.codeAmount}));
    row.layout->ShowItems(false);
}

void ProductListBox::BuildSummary(GuiStyle* skin)
{
    summaryRow_ = std::make_unique<wxBoxSizer>(wxVERTICAL);
    subtotal_ = new CustomText(this, kSubtotal, kNoAmountText);
    summaryRow_->Add(MakeLine(new CustomText(this, kSubtotalLabel, L"Zwischensumme"), {subtotal_}),
                     0, wxEXPAND);
    codeText_ = NewCutText(kOrderCodeText, kNoAmountText);
    wxWindow* button = MakeRemoveButton(skin, this, kOrderCodeButton);
    codeAmount_ = AddRed(kOrderCodeAmount);
    codeLine_ = AddOptionalLine(summaryRow_.get(), MakeLine(codeText_, {button, codeAmount_}));
    // Only the code line starts hidden. The last item exists even for an empty cart, so its
    // subtotal line stays. The final true makes Show search nested sizers too.
    summaryRow_->Show(codeLine_, false, true);
}

// Limits the cart to the rows built: 12 entries give 10. Refresh, GetItemLayout and OnRemoveCode
// rely on it to keep an index valid for both the rows and the entries.
size_t ProductListBox::ProductCount() const
{
    return std::min(cart_->GetState().entries.size(), rows_.size());
}

wxSizer* ProductListBox::GetItemLayout(size_t n) const
{
    // With three products, 0 to 2 are product rows and 3 is the last item.
    return n < ProductCount() ? rows_[n].layout : summaryRow_.get();
}

void ProductListBox::Refresh()
{
    Freeze();
    // Hides all rows first, so a row whose product has left the cart does not stay visible;
    // FillRow shows the used ones again.
    for (Row& row : rows_)
        row.layout->ShowItems(false);
    const CartState& state = cart_->GetState();
    for (size_t r = 0; r < ProductCount(); ++r)
        FillRow(rows_[r], *state.entries[r]);

    const wxString& currency = cart_->GetCurrency();
    subtotal_->SetLabel(state.orderable && state.shippable
                           ? Money(state.goodsTotal, currency).Format()
                           : wxString(kNoAmountText));
    // An order-wide code gets its line only when it takes something off. A product's code with a
    // zero discount is shown all the same, as free shipping.
    const bool orderCode = state.actionDiscount != 0;
    if (orderCode) {
        codeText_->SetLabel(wxString::Format(L"Aktionscode %s", state.actionCode));
        codeAmount_->SetLabel(FormatDiscount(state.actionDiscount, currency));
    }
    summaryRow_->Show(codeLine_, orderCode, true);
    summaryRow_->Layout();
    // One more than the products, for the last item. It follows the fills, so a layout asked for
    // from here on has its new texts.
    ApplyItemCount(ProductCount() + 1);
    Thaw();
}

void ProductListBox::FillRow(Row& row, const ProductEntry& entry)
{
    const wxString& currency = cart_->GetCurrency();
    // Turns on the optional lines as well; each of the three is then set to its own state further
    // down.
    row.layout->ShowItems(true);
    // Drops folder and extension: "/books/Urlaub.vl" becomes "Urlaub".
    row.name->SetLabel(wxFileName(entry.GetPath()).GetName());
    const wxString title = entry.workMode ? entry.workMode->GetProductTitle(entry.book)
                                          : wxString();
    row.quantity->SetLabel(wxString::Format(L"%u x %s", unsigned(entry.copies), title));
    const PriceResult* price = entry.price.get();
    // A missing result and a negative amount both count as no price, while 0 is shown as a price.
    row.price->SetLabel(price && price->price.amount >= 0 ? price->price.Format()
                                                          : wxString(kNoAmountText));

    // A "Material" option that is present but empty counts as not chosen.
    const auto material = entry.options.find(L"Material");
    row.layout->Show(row.printLine, material != entry.options.end() && !material->second.empty(),
                     true);

    const Discount* discount = price ? price->discount : nullptr;
    if (discount) {
        const wxString amount = FormatDiscount(price->discountAmount.amount, currency);
        switch (discount->type) {
        case kDiscountPercent:
            // The amount is in hundredths of a percent: 1250 gives 12 and 50, shown as "12,50%",
            // and %02u keeps the zero of 505 in "5,05%".
            row.discountText->SetLabel(wxString::Format(L"Mengenrabatt %u,%02u%%",
                                                        unsigned(discount->amount / 100),
                                                        unsigned(discount->amount % 100)));
            row.discountAmount->SetLabel(amount);
            break;
        case kDiscountManual:
            row.discountText->SetLabel(L"Mengenrabatt wird auf der Rechnung ausgewiesen");
            // Rows are reused, so an amount from an earlier fill has to be cleared.
            row.discountAmount->SetLabel(wxString());
            break;
        default:
            row.discountText->SetLabel(L"Mengenrabatt");
            row.discountAmount->SetLabel(amount);
            break;
        }
    }
    row.layout->Show(row.discountLine, discount != nullptr, true);

    if (!entry.actionCode.empty()) {
        if (entry.actionDiscount == 0) {
            row.codeText->SetLabel(
                wxString::Format(L"Aktionscode %s: Versandkostenfrei", entry.actionCode));
            row.codeAmount->SetLabel(wxString());
        } else {
            row.codeText->SetLabel(wxString::Format(L"Aktionscode %s", entry.actionCode));
            row.codeAmount->SetLabel(FormatDiscount(entry.actionDiscount, currency));
        }
    }
    row.layout->Show(row.codeLine, !entry.actionCode.empty(), true);
    row.layout->Layout();
}

void ProductListBox::OnRemoveCode(wxCommandEvent& event)
{
    const int id = event.GetId();
    const CartState& state = cart_->GetState();
    wxString code;
    const wchar_t* question = L"Gutschein entfernen?";
    if (id == kOrderCodeButton) {
        question = L"Rabattgutschein entfernen?";
        code = state.actionCode;
    } else {
        // Id 6635 gives 22 / 11 = 2, the third product. Id 6636 leaves a remainder of 1 and is
        // ignored, as are ids below the first code button and rows without a product.
        const int r = (id - kCodeButton) / kStride;
        if (id < kCodeButton || (id - kCodeButton) % kStride != 0 || size_t(r) >= ProductCount())
            return;
        // Copied before the question, so the removal needs no reference into the cart after the
        // box has closed.
        code = state.entries[r]->actionCode;
    }
    if (ShowMessageBox(question, wxString(), wxYES_NO | wxICON_QUESTION, this) != wxYES)
        return;
    if (cart_->RemoveCode(code)) {
        // Queued instead of handled at once, so this click handler returns before anyone reacts to
        // the change. A code the cart did not remove raises no event.
        auto* changed = new wxCommandEvent(EVT_CART_CHANGED, 0);
        changed->SetEventObject(this);
        QueueEvent(changed);
    }
}
