// The keywords of the price list, the coupon answers and the order:
// shipping methods, discount types and coupon types.

#include "shop/Coupon.h"
#include "shop/Discount.h"
#include "shop/ShippingMethod.h"
#include "tests/support/KeywordChecks.h"

#include <gtest/gtest.h>

namespace {

TEST(KeywordTablesTest, NamesAndParsingAgree)
{
    ExpectRoundTrip<ShippingMethod>({L"Post", L"DHL"}, ShippingMethodName, ParseShippingMethod);
    ExpectRoundTrip<DiscountType>({L"fixed", L"percent", L"manual"}, DiscountTypeName,
                                  ParseDiscountType);
    ExpectRoundTrip<CouponType>({L"fixed", L"percent", L"shipping"}, CouponTypeName,
                                ParseCouponType);
}

// Keywords compare case-sensitively; a failed parse keeps the caller's value.
TEST(KeywordTablesTest, ParsingIsExactAndLeavesTheOutputAlone)
{
    for (const wchar_t* text : {L"post", L"dhl", L"Post ", L"", L"0"}) {
        ShippingMethod method = kShippingDHL;
        EXPECT_FALSE(ParseShippingMethod(text, &method)) << wxString(text);
        EXPECT_EQ(kShippingDHL, method);
    }
    for (const wchar_t* text : {L"Fixed", L"PERCENT", L"manual ", L"shipping", L""}) {
        DiscountType type = kDiscountManual;
        EXPECT_FALSE(ParseDiscountType(text, &type)) << wxString(text);
        EXPECT_EQ(kDiscountManual, type);
    }
    for (const wchar_t* text : {L"Fixed", L"Shipping", L" percent", L"manual", L""}) {
        CouponType type = kCouponShipping;
        EXPECT_FALSE(ParseCouponType(text, &type)) << wxString(text);
        EXPECT_EQ(kCouponShipping, type);
    }
}

} // namespace
