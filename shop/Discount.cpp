#include "shop/Discount.h"

#include "foundation/Arithmetic.h"
#include "foundation/KeywordTable.h"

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
    // A discount beyond its line would pay for other products. A negative
    // one is a surcharge the list asks for and stays as it is: it raises
    // the line, never lowers the bill.
    return std::min(discount, std::max(price, 0));
}
