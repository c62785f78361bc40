/*
 * Shows the cart's price breakdown as a list of labels and amounts, with the total, or the notice
 * that shipping is impossible, as its last item. Row objects are kept and reused; filled_ says how
 * many of them the current list uses. Refresh resets that count, fills rows from the cart's state
 * through AddRow, hides the rest and sets the new item count, which GetItemLayout's indexes
 * follow. Nothing here listens to the cart, so a change to it shows only after Refresh.
 */
#include "order/PricesListBox.h"

#include "controls/CustomText.h"
#include "shop/Money.h"
#include "cart/ShoppingCart.h"
#include "cart/SummaryTexts.h"

#include <wx/sizer.h>

namespace {

// Enough for the six lines that don't depend on VAT plus four VAT rates; AddRow makes more on
// demand.
constexpr size_t kInitialRows = 10;

} // namespace

PricesListBox::PricesListBox(ShoppingCart* cart, wxWindow* parent, wxWindowID id,
                             const wxPoint& pos, const wxSize& size, long styleFlags,
                             const wxString& name)
    : ControlRowListBox(parent, id, pos, size, styleFlags, 0, name, false), cart_(cart)
{
    rows_.reserve(kInitialRows);
    for (size_t i = 0; i < kInitialRows; ++i)
        MakeRow();
    totalRow_.layout = std::make_unique<wxBoxSizer>(wxHORIZONTAL);
    totalRow_.label = new CustomText(this, kTotalLabel, L"Gesamtbetrag");
    totalRow_.amount = new CustomText(this, kTotalAmount, kNoAmountText);
    for (CustomText* text : {totalRow_.label, totalRow_.amount})
        text->SetFont(GetFont().Bold());
    totalRow_.layout->Add(totalRow_.label, 0, wxALIGN_CENTER_VERTICAL);
    totalRow_.layout->AddStretchSpacer();
    totalRow_.layout->Add(totalRow_.amount, 0, wxALIGN_CENTER_VERTICAL);
    Refresh();
}

PricesListBox::~PricesListBox() = default;

void PricesListBox::MakeRow()
{
    const int i = int(rows_.size());
    Row row;
    row.layout = std::make_unique<wxBoxSizer>(wxHORIZONTAL);
    row.label = new CustomText(this, kFirstRowLabel + 2 * i, wxString());
    row.amount = new CustomText(this, kFirstRowAmount + 2 * i, kNoAmountText);
    row.layout->Add(row.label, 0, wxALIGN_CENTER_VERTICAL);
    row.layout->AddStretchSpacer();
    row.layout->Add(row.amount, 0, wxALIGN_CENTER_VERTICAL);
    row.layout->ShowItems(false);
    rows_.push_back(std::move(row));
}

wxSizer* PricesListBox::GetItemLayout(size_t n) const
{
    // The index after the last filled row is the total: with 6 rows filled, 0 to 5 are rows and 6
    // is the total.
    return n < filled_ ? rows_[n].layout.get() : totalRow_.layout.get();
}

void PricesListBox::AddRow(const wxString& label, const wxString& amount)
{
    if (filled_ == rows_.size())
        MakeRow();
    Row& row = rows_[filled_++];
    row.label->SetLabel(label);
    row.amount->SetLabel(amount);
    row.layout->ShowItems(true);
    row.layout->Layout();
}

void PricesListBox::Refresh()
{
    Freeze();
    filled_ = 0;
    const CartState& state = cart_->GetState();
    const wxString& currency = cart_->GetCurrency();
    auto money = [&currency](int32_t amount) { return Money(amount, currency).Format(); };
    // filled_ is still 0 here, so the message in the total row becomes the only item.
    if (!state.orderable || !state.shippable) {
        totalRow_.label->SetLabel(L"Versand nicht möglich!");
        totalRow_.amount->SetLabel(kNoAmountText);
    } else {
        AddRow(L"Ihre gewählten Produkte", money(state.discountedGoods));
        AddRow(L"Sendungen", wxString::Format(L"%u", unsigned(state.shipments.size())));
        AddRow(L"Versandkosten", money(state.shippingTotal));
        if (state.paymentFee >= 1)
            AddRow(PaymentFeeLabel(state.paymentType), money(state.paymentFee));
        AddRow(L"Zwischensumme", money(state.total));
        // Rates count hundredths of a percent: 1900 is shown as 19,00%.
        for (const auto& [rate, vat] : state.vatByRate)
            AddRow(wxString::Format(L"Enthaltene USt %u,%02u%%", rate / 100, rate % 100),
                   money(vat));
        if (state.extraFee > 0)
            AddRow(L"Nachnahme-Übermittlungsentgelt\r\n(direkt an den Boten zu zahlen)",
                   money(state.extraFee));
        totalRow_.label->SetLabel(L"Gesamtbetrag");
        totalRow_.amount->SetLabel(money(state.grandTotal));
    }
    // Rows used by an earlier, longer list still hold their old texts and must be hidden.
    for (size_t i = filled_; i < rows_.size(); ++i)
        rows_[i].layout->ShowItems(false);
    totalRow_.layout->Layout();
    // One more than the filled rows, for the total.
    ApplyItemCount(filled_ + 1);
    Thaw();
}
