/*
 * Turns the cart's calculated state and the customer record into an Order with its invoice, and
 * after the wizard copies back what the preferences keep. The pages edit customer_ directly;
 * UpdateCart passes its payment type and country on to the cart, and BuildOrder takes the amounts
 * from the cart's state. An edit of either value therefore needs UpdateCart before BuildOrder. The
 * finished order borrows customer_ and the cart's books, which must stay in place while it lives.
 */
#include "order/OrderRun.h"

#include "shell/WorkMode.h"
#include "delivery/InvoicePosition.h"
#include "delivery/Order.h"
#include "delivery/OrderPosition.h"
#include "shop/PriceModel.h"
#include "shop/UserPrefs.h"
#include "cart/CartState.h"
#include "cart/ProductEntry.h"

#include <utility>

OrderRun::OrderRun(const PriceModel* prices, CouponQuery coupons, const CustomerData& customer)
    : customer_(customer),
      cart_(prices, std::move(coupons), customer.paymentType, GetDeliveryAddress(customer).country)
{
}

// Defined here, where Order is a complete type; the header only declares it, and the unique_ptr's
// deleter needs the full class.
OrderRun::~OrderRun() = default;

const CustomerAddress& OrderRun::GetDeliveryAddress(const CustomerData& customer)
{
    return customer.shipping.IsEmpty() ? customer.billing : customer.shipping;
}

void OrderRun::UpdateCart()
{
    cart_.SetPaymentAndCountry(customer_.paymentType, GetDeliveryAddress(customer_).country);
}

void OrderRun::SetConsent(bool optIn)
{
    customer_.communication.optIn = optIn;
    customer_.marketing.campaign.clear();
}

bool OrderRun::BuildOrder(uint32_t clientId)
{
    order_.reset();
    const CartState& state = cart_.GetState();
    int32_t taxes = 0;
    // The prices contain their VAT, so the subtotal is the total less the VAT of all rates: 11900
    // with 1900 VAT gives 10000.
    for (const auto& [rate, vat] : state.vatByRate)
        taxes += vat;

    auto built = std::make_unique<Order>(&customer_);
    built->agency = wxString::Format(L"%u", unsigned(clientId));
    built->total = state.total;
    built->subtotal = state.total - taxes;
    built->shippingMethod = state.shippingMethod;
    built->SetActionCode(state.actionCode);

    for (const auto& entry : state.entries) {
        auto* position = new OrderPosition(entry->book, entry->copies);
        position->SetActionCode(entry->actionCode);
        for (const auto& [name, value] : entry->options)
            position->SetAttribute(name, value);
        built->AddPosition(position);
        const wxString title =
            entry->workMode ? entry->workMode->GetProductTitle(entry->book) : wxString();
        // The line's amount for all copies: its price less the quantity
        // discount and the code's discount.
        const int32_t amount = int32_t(entry->GetAmount());
        // The number of copies stands in the text only. The figures carry the amount for all
        // copies once, so 3 copies for 1000 need no rounded price per copy.
        built->AddInvoicePosition(new InvoicePosition(
            wxString::Format(L"%u x %s", unsigned(entry->copies), title), amount, 1, amount));
    }
    // The discount goes in negated, since the invoice lines have to add up: a discount of 500
    // becomes a line of -500.
    const std::pair<const wchar_t*, int32_t> extras[] = {
        {L"Gutschein", -state.actionDiscount},
        {L"Versand", state.shippingTotal},
        {L"Nachnahme", state.paymentFee},
    };
    for (const auto& [text, amount] : extras)
        if (amount != 0)
            built->AddInvoicePosition(new InvoicePosition(text, amount, 1, amount));
    for (const auto& [rate, vat] : state.vatByRate)
        built->SetTax(rate, vat);

    // The invoice adds up by construction; the check keeps a wrong one from
    // ever reaching the lab all the same.
    if (!built->CheckInvoice())
        return false;
    order_ = std::move(built);
    return true;
}

void OrderRun::WriteBack(UserPrefs& prefs, bool completed) const
{
    if (!completed) {
        prefs.cartFiles = cart_.GetDocumentPaths();
        return;
    }
    prefs.cartFiles.clear();
    CustomerData& kept = prefs.customerData;
    kept.billing.Assign(customer_.billing);
    kept.shipping.Assign(customer_.shipping);
    kept.communication.telephone = customer_.communication.telephone;
    kept.communication.mobile = customer_.communication.mobile;
    kept.communication.email = customer_.communication.email;
    kept.communication.optIn = customer_.communication.optIn;
    BankAccount& bank = kept.bankAccount;
    bank.accountOwner = customer_.bankAccount.accountOwner;
    bank.accountNo = customer_.bankAccount.accountNo;
    bank.bankNo = customer_.bankAccount.bankNo;
    bank.bankName = customer_.bankAccount.bankName;
    bank.iban = customer_.bankAccount.iban;
    bank.bic = customer_.bankAccount.bic;
    // Only the preferences' copy is shortened; customer_, which the built order borrows, keeps its
    // full numbers.
    bank.TruncateNumbers();
}
