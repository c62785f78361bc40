#include "shop/Discount.h"

#include "foundation/KeywordTable.h"
#include "foundation/PlatformHelpers.h"

#include <algorithm>
#include <iterator>

namespace {

const wchar_t* const kDiscountTypeNames[] = {L"fixed", L"percent", L"manual"};
static_assert(std::size(kDiscountTypeNames) == kDiscountTypeCount);

} // namespace

wxString DiscountTypeName(int32_t value)
{
    return KeywordName(kDiscountTypeNames, value);
}

bool ParseDiscountType(const wxString& text, DiscountType* value)
{
    return ParseKeyword(kDiscountTypeNames, text, value);
}

int32_t Discount::GetDiscount(int32_t price) const
{
    int32_t discount = 0;
    switch (type) {
    case kDiscountFixed:
        discount = amount;
        break;
    case kDiscountPercent:
        discount = MulDivRound(price, amount, 10000);
        break;
    case kDiscountManual:
        break;
    }
    // A discount beyond its line would pay for other lines, and a negative
    // one would be a surcharge: the price list cannot ask for either.
    return std::clamp(discount, 0, std::max(price, 0));
}
