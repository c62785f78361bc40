/*
 * Supplies the wording for two summary figures, each with a fallback: a payment type without a
 * name or configured text, and an amount whose opposite does not fit 32 bits.
 */
#include "cart/SummaryTexts.h"

#include "resources/ResourceStore.h"
#include "shop/Money.h"
#include "records/CustomerTypes.h"

#include <algorithm>
#include <limits>

wxString PaymentFeeLabel(int32_t paymentType)
{
    const wxString method = PaymentTypeName(paymentType);
    if (method.empty())
        return L"Nachnahme";
    const wxString named = ResourceStore::GetString(L"paymentfee-" + method);
    return named.empty() ? method : named;
}

wxString FormatDiscount(int32_t amount, const wxString& currency)
{
    // In 64 bits: the most negative amount has no 32-bit opposite.
    const int64_t shown = -int64_t(amount);
    // 500 becomes -500; -2147483648 would become 2147483648 and is capped at 2147483647.
    return Money(int32_t(std::min<int64_t>(shown, std::numeric_limits<int32_t>::max())), currency)
        .Format();
}
