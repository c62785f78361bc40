// The keywords of the price list, the coupon answers and the order:
// shipping methods, discount types and coupon types.

#include "shop/ShippingMethod.h"
#include "tests/shop/KeywordChecks.h"

#include <gtest/gtest.h>

namespace {

TEST(KeywordTablesTest, NamesAndParsingAgree)
{
    ExpectRoundTrip<ShippingMethod>({L"Post", L"DHL"}, ShippingMethodName, ParseShippingMethod);
}

// Keywords compare case-sensitively; a failed parse keeps the caller's value.
TEST(KeywordTablesTest, ParsingIsExactAndLeavesTheOutputAlone)
{
    for (const wchar_t* text : {L"post", L"dhl", L"Post ", L"", L"0"}) {
        ShippingMethod method = kShippingDHL;
        EXPECT_FALSE(ParseShippingMethod(text, &method)) << wxString(text);
        EXPECT_EQ(kShippingDHL, method);
    }
}

} // namespace
