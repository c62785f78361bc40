// Shipping and payment fees of the price model, and its delivery countries.

#include "shop/SimplePriceModel.h"
#include "tests/shop/FormatShelf.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

// Checks which shipping class a price model picks and what it charges, first for a group of
// products by weight and country, then for one product whose weight comes from its page-count
// records. A question returns a ShippingCost, and ExpectFees compares it with an expected Fees
// row; kNoShipping is the row for a shipment that no class can take. The product tests add the
// product, its weights and the shipping tables before asking. The last test adds countries both
// directly and through shipping prices and reads back how the two merge.
struct Fees {
    ShippingMethod method;
    uint32_t taxRate;
    int32_t shippingFee;
    int32_t paymentFee;
    int32_t extraFee;
};

// -1 in the three amounts marks a shipment that cannot be priced. The tax rate of 0 fits group
// questions and unknown products; a known product keeps its own rate even when nothing ships, so
// those rows are written out with 1900.
constexpr Fees kNoShipping = {kShippingPost, 0, -1, -1, -1};

void ExpectFees(const Fees& expected, const std::unique_ptr<ShippingCost>& cost)
{
    // On null this leaves the helper but not its caller, so a loop over cases carries on with the
    // next row.
    ASSERT_NE(nullptr, cost);
    EXPECT_EQ(expected.method, cost->method);
    EXPECT_EQ(expected.taxRate, cost->taxRate);
    EXPECT_EQ(expected.shippingFee, cost->shippingFee.amount);
    EXPECT_EQ(expected.paymentFee, cost->paymentFee.amount);
    EXPECT_EQ(expected.extraFee, cost->extraFee.amount);
    EXPECT_EQ(L"EUR", cost->shippingFee.currency);
}

class PriceModelShippingTest : public ::testing::Test {
protected:
    PriceModelShippingTest() : model_(L"EUR", 0) {}

    FormatShelf shelf_;
    SimplePriceModel model_;
};

TEST_F(PriceModelShippingTest, GroupShipmentsTakeTheSmallestWeightClassThatHolds)
{
    // Out of order, with two classes of equal max: the smallest max that
    // holds the weight wins, the first of equal ones.
    model_.AddCountryShippingPrice(L"books", 2000, L"DE", kPaymentInvoice, kShippingDHL, 700, 30,
                                   0, 900);
    model_.AddCountryShippingPrice(L"books", 1000, L"DE", kPaymentInvoice, kShippingPost, 500, 30,
                                   0, 800);
    // Fees of 1 make this class easy to spot: were the later of two equal classes to win, a weight
    // of 1001 would cost 1 instead of 700.
    model_.AddCountryShippingPrice(L"books", 2000, L"DE", kPaymentInvoice, kShippingPost, 1, 1, 1,
                                   1);
    model_.AddCountryShippingPrice(L"books", 1000, L"DE", kPaymentCashOnDelivery, kShippingPost,
                                   600, 450, 200, 850);

    struct Case {
        const char* what;
        const wchar_t* group;
        int32_t weight;
        const wchar_t* country;
        int32_t payment;
        int32_t products;
        Fees fees;
    };
    // From two products on the second shipping fee applies, as one flat sum: a weight of 1500 with
    // five products takes the class up to 2000 and pays 900, not five times that. A count of 0 is
    // charged like one product, and a negative weight falls into the smallest class.
    const Case cases[] = {
        {"up to 1000", L"books", 1000, L"DE", kPaymentInvoice, 1, {kShippingPost, 0, 500, 30, 0}},
        {"negative weight", L"books", -5, L"DE", kPaymentInvoice, 1, {kShippingPost, 0, 500, 30, 0}},
        {"1001", L"books", 1001, L"DE", kPaymentInvoice, 1, {kShippingDHL, 0, 700, 30, 0}},
        {"2001: no class", L"books", 2001, L"DE", kPaymentInvoice, 1, kNoShipping},
        {"two products", L"books", 1000, L"DE", kPaymentInvoice, 2, {kShippingPost, 0, 800, 30, 0}},
        {"five products", L"books", 1500, L"DE", kPaymentInvoice, 5, {kShippingDHL, 0, 900, 30, 0}},
        {"no product count", L"books", 1000, L"DE", kPaymentInvoice, 0,
         {kShippingPost, 0, 500, 30, 0}},
        {"cash on delivery", L"books", 10, L"DE", kPaymentCashOnDelivery, 1,
         {kShippingPost, 0, 600, 450, 200}},
        {"other payment", L"books", 10, L"DE", kPaymentDirectDebit, 1, kNoShipping},
        {"payment out of range", L"books", 10, L"DE", 17, 1, kNoShipping},
        {"other country", L"books", 10, L"AT", kPaymentInvoice, 1, kNoShipping},
        {"other group", L"cards", 10, L"DE", kPaymentInvoice, 1, kNoShipping},
        {"names are case-sensitive", L"Books", 10, L"DE", kPaymentInvoice, 1, kNoShipping},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectFees(c.fees,
                   model_.GetGroupShippingCost(c.group, c.weight, c.country, c.payment, c.products));
    }
}

TEST_F(PriceModelShippingTest, ProductShipmentsUseTheTypeKeywordAndTheLineWeight)
{
    model_.AddProduct(L"A4", 1900, L"books");
    model_.AddPageCountPrice(L"A4", L"Hard", 0, 2, 120, 300, 50);
    model_.AddPageCountPrice(L"A4", L"Hard", 10, 2, 1000, 2500, 100);
    model_.AddProduct(L"Wand", 700, L"calendars");
    model_.AddPageCountPrice(L"Wand", L"Hard", 0, 12, 900, 400, 0);
    model_.AddShippingPrice(L"Vellora", kPaymentInvoice, 1000, kShippingPost, 490, 0, 0);
    model_.AddShippingPrice(L"Vellora", kPaymentInvoice, 3000, kShippingDHL, 690, 50, 10);
    model_.AddShippingPrice(L"Kalender", kPaymentInvoice, 5000, kShippingPost, 390, 0, 0);

    const PageLayout& book = shelf_.Layout(L"A4", kProductPhotoBook);
    const PageLayout& calendar = shelf_.Layout(L"Wand", kProductCalendar);
    // Same format name as the book but another type. Weight and tax rate still come from the "A4"
    // records (50 + 3 x 300 = 950), while the fee is the calendar table's 390 and not the 490 that
    // the book pays for the same weight.
    const PageLayout& bookAsCalendar = shelf_.Layout(L"A4", kProductCalendar);
    const Cover& hard = shelf_.CoverNamed(L"Hard");

    struct Case {
        const char* what;
        const PageLayout& layout;
        uint32_t pages;
        uint32_t copies;
        int32_t payment;
        Fees fees;
    };
    // The weight is one packing weight plus the copies: 950 still fits the class up to 1000, 1250
    // needs the next one. Ten calendars weigh 4000, beyond the largest "Vellora" class of 3000, so
    // their 390 can come only from the "Kalender" table.
    const Case cases[] = {
        {"50 + 3 x 300", book, 2, 3, kPaymentInvoice, {kShippingPost, 1900, 490, 0, 0}},
        {"50 + 4 x 300", book, 2, 4, kPaymentInvoice, {kShippingDHL, 1900, 690, 50, 10}},
        {"a set weighs once: 100 + 2500", book, 2, 10, kPaymentInvoice,
         {kShippingDHL, 1900, 690, 50, 10}},
        {"too heavy", book, 2, 20, kPaymentInvoice, {kShippingPost, 1900, -1, -1, -1}},
        {"no record", book, 4, 1, kPaymentInvoice, {kShippingPost, 1900, -1, -1, -1}},
        {"no table for the payment", book, 2, 1, kPaymentInAdvance,
         {kShippingPost, 1900, -1, -1, -1}},
        {"the calendar's keyword", calendar, 12, 10, kPaymentInvoice,
         {kShippingPost, 700, 390, 0, 0}},
        {"the key follows the format's type", bookAsCalendar, 2, 3, kPaymentInvoice,
         {kShippingPost, 1900, 390, 0, 0}},
        {"unknown layout", shelf_.Layout(L"A5"), 2, 1, kPaymentInvoice, kNoShipping},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectFees(c.fees, model_.GetProductShippingCost(c.layout, hard, c.pages, c.copies,
                                                         c.payment));
    }
}

// A weight beyond 32 bits must not wrap into a cheap weight class.
TEST_F(PriceModelShippingTest, LineWeightsBeyondThirtyTwoBitsCannotShip)
{
    // Two copies weigh 2147483646, one below the largest class. Three weigh 3221225469, which cut
    // to 32 bits would be -1073741827, and a negative weight takes the smallest class there is.
    const int32_t half = std::numeric_limits<int32_t>::max() / 2;
    model_.AddProduct(L"A4", 1900, L"books");
    model_.AddPageCountPrice(L"A4", L"Hard", 0, 2, 1, half, 0);
    model_.AddShippingPrice(L"Vellora", kPaymentInvoice, std::numeric_limits<int32_t>::max(),
                            kShippingPost, 490, 0, 0);
    const PageLayout& layout = shelf_.Layout(L"A4");
    const Cover& hard = shelf_.CoverNamed(L"Hard");

    ExpectFees({kShippingPost, 1900, 490, 0, 0},
               model_.GetProductShippingCost(layout, hard, 2, 2, kPaymentInvoice));
    ExpectFees({kShippingPost, 1900, -1, -1, -1},
               model_.GetProductShippingCost(layout, hard, 2, 3, kPaymentInvoice));
    ExpectFees({kShippingPost, 1900, -1, -1, -1},
               model_.GetProductShippingCost(layout, hard, 2, 0xffffffffu, kPaymentInvoice));
}

TEST_F(PriceModelShippingTest, CountriesMergeAndShippingTablesAddThem)
{
    Country germany(L"DE", 5);
    germany.SetDisplayName(L"Deutschland");
    germany.AddPaymentMethod(kPaymentInvoice);
    model_.AddCountry(germany);
    // A shipping price for a country not yet known creates it. It stands between the two
    // definitions of DE, so the name order below shows that the second definition leaves DE in its
    // first place.
    model_.AddCountryShippingPrice(L"books", 1000, L"AT", kPaymentInAdvance, kShippingPost, 900,
                                   0, 0, 900);
    Country again(L"DE", 6);
    again.SetDisplayName(L"Bundesrepublik");
    again.AddPaymentMethod(kPaymentDirectDebit);
    model_.AddCountry(again);
    model_.AddCountryShippingPrice(L"books", 1000, L"DE", kPaymentCashOnDelivery, kShippingPost,
                                   500, 0, 0, 500);

    const wxArrayString& names = model_.GetCountryNames();
    ASSERT_EQ(2u, names.GetCount());
    EXPECT_EQ(L"DE", names[0]);
    EXPECT_EQ(L"AT", names[1]);

    const Country* de = model_.GetCountry(L"DE");
    ASSERT_NE(nullptr, de);
    // The later definition replaces display name and zip length, while payment methods add up in
    // the order they arrived: two from the definitions, the third from the shipping price.
    EXPECT_EQ(L"Bundesrepublik", de->GetDisplayName());
    EXPECT_EQ(6, de->GetZipLength());
    EXPECT_EQ((std::vector<PaymentType>{kPaymentInvoice, kPaymentDirectDebit,
                                        kPaymentCashOnDelivery}),
              de->GetPaymentTypes());

    const Country* at = model_.GetCountry(L"AT");
    ASSERT_NE(nullptr, at);
    EXPECT_EQ(L"", at->GetDisplayName());
    EXPECT_EQ(0, at->GetZipLength());
    EXPECT_EQ(std::vector<PaymentType>{kPaymentInAdvance}, at->GetPaymentTypes());

    EXPECT_EQ(nullptr, model_.GetCountry(L"de"));
}

} // namespace
