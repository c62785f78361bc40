#include "shop/Coupon.h"

#include "foundation/Arithmetic.h"
#include "foundation/KeywordTable.h"

#include <iterator>

namespace {

const wchar_t* const kCouponTypeNames[] = {L"fixed", L"percent", L"shipping"};
// The names are indexed by enum value, so a new type needs its name at the same position.
static_assert(std::size(kCouponTypeNames) == kCouponTypeCount);

} // namespace

wxString CouponTypeName(int32_t value)
{
    return KeywordName(kCouponTypeNames, value);
}

bool ParseCouponType(const wxString& text, CouponType* value)
{
    return ParseKeyword(kCouponTypeNames, text, value);
}

int32_t Coupon::GetDiscount(int32_t price) const
{
    switch (type) {
    case kCouponFixed:
        return amount;
    case kCouponPercent:
        // 1500 means 15 percent: on 2990 cents, 2990 * 1500 / 10000 = 448.5, rounded to 449.
        return MulDivRound(price, amount, 10000);
    case kCouponShipping:
        break;
    }
    return 0;
}
