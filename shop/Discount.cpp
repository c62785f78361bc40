#include "shop/Discount.h"

#include "foundation/KeywordTable.h"
#include "foundation/PlatformHelpers.h"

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
    switch (type) {
    case kDiscountFixed:
        return amount;
    case kDiscountPercent:
        return MulDivRound(price, amount, 10000);
    case kDiscountManual:
        break;
    }
    return 0;
}
