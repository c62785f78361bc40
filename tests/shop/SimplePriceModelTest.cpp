// Line prices, option prices and quantity discounts of the price model, and
// how its tables are built from the price-list reader's calls.

#include "shop/SimplePriceModel.h"
#include "tests/shop/FormatShelf.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace {

// Fills a price model through the calls a price-list reader makes, then asks it for line prices,
// option prices, discounts and tables, with layouts and covers taken from a shelf. The order of
// the calls matters: a layout's product has to exist before prices are added to it, and options
// given for a whole layout reach just the covers it has by then. Two tests run tables of cases,
// one on a shared list and one on figures at the 32-bit limit. The others mostly build a small
// list of their own, so that one rule at a time decides the result.
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

// "A4" with the hard cover: per-copy prices (copy count 0) for 2 and 4 pages,
// a set of 25 copies for 2 pages only, option prices on the cover and on
// page-count records, and three quantity discounts. "Card" and "Poster"
// carry the rounding and the "manual" discount.
void FillModel(SimplePriceModel& model)
{
    model.AddProduct(L"A4", 1900, L"books");
    // After the cover come the copy count, page count, price, weight and packing weight. Under
    // copy count 0, price and weight are multiplied by the copies while packing is added once: 3
    // copies cost 3 × 120 = 360 and weigh 50 + 3 × 300 = 950.
    model.AddPageCountPrice(L"A4", L"Hard", 0, 2, 120, 300, 50);
    model.AddPageCountPrice(L"A4", L"Hard", 0, 4, 200, 500, 50);
    // Under a copy count of its own, price and weight hold for the whole set and are not
    // multiplied: 25 copies cost 2400 and weigh 80 + 6000 = 6080. With 2 pages as the sole entry
    // here, 25 copies of 4 pages have no price, although copy count 0 lists 4 pages.
    model.AddPageCountPrice(L"A4", L"Hard", 25, 2, 2400, 6000, 80);
    model.AddOptionPrice(L"A4", L"Hard", L"Material", L"Matt", 30);
    model.AddOptionPrice(L"A4", L"Hard", L"Material", L"Glanz", 40);
    // The same option value as on the cover but cheaper, so a result tells which price was taken:
    // 3 copies come to 3 × (120 + 10) = 390, where the cover's 30 would give 450.
    model.AddPageCountOptionPrice(L"A4", L"Hard", 0, 2, L"Material", L"Matt", 10);
    model.AddPageCountOptionPrice(L"A4", L"Hard", 25, 2, L"Material", L"Matt", 500);
    // A fixed amount comes off once per line, not per copy: 5 and 9 copies both get 100.
    model.AddDiscount(L"A4", 5, kDiscountFixed, 100);
    // The value counts hundredths of a percent, so 1000 is a tenth: 11 copies at 1320 get 132.
    // From 10 copies on, this entry replaces the fixed one.
    model.AddDiscount(L"A4", 10, kDiscountPercent, 1000);
    // A second entry for 5 copies does not replace the first and is not chosen. It stands last in
    // the list, so the percent discount keeps index 1, which the case table relies on.
    model.AddDiscount(L"A4", 5, kDiscountFixed, 999);

    model.AddProduct(L"Card", 700, L"cards");
    // A tenth of 1995 is 199.5, exactly half way, so the expected 200 tells rounding up from
    // cutting off.
    model.AddPageCountPrice(L"Card", L"Hard", 0, 1, 1995, 10, 0);
    model.AddDiscount(L"Card", 1, kDiscountPercent, 1000);

    model.AddProduct(L"Poster", 700, L"posters");
    model.AddPageCountPrice(L"Poster", L"Hard", 0, 1, 500, 10, 0);
    model.AddDiscount(L"Poster", 2, kDiscountManual, 0);
}

// One call of GetPrice and what it must return. The price is the one before the discount, which is
// reported beside it: 25 copies give 2400 with an amount of 240, not 2160.
struct PriceCase {
    const char* what;
    const wchar_t* layout;
    const wchar_t* cover;
    uint32_t pages;
    uint32_t copies;
    OptionChoices choices;
    // -1 marks a line that is not available, and its weight is then 0. Tax rate and group are
    // still filled in as long as the layout is known.
    int32_t price;
    int32_t weight;
    uint32_t taxRate;
    const wchar_t* group;
    // The discount is picked by layout and copy count even when the line has no price, so the row
    // for 4 pages and 25 copies expects index 1 with amount 0.
    int discountIndex; // into the layout's discount list; -1: none
    int32_t discountAmount;
};

// Option prices join the unit price before it is multiplied: 4 pages with "Glanz" give 3 × (200 +
// 40) = 720. For a set they are added once, 2400 + 500 = 2900, and the discount is taken from that
// sum, hence 290. Zero copies are a valid line of price 0 that still weighs its packing.
const PriceCase kPriceCases[] = {
    {"per copy", L"A4", L"Hard", 2, 3, {}, 360, 50 + 3 * 300, 1900, L"books", -1, 0},
    {"the set's own table", L"A4", L"Hard", 2, 25, {}, 2400, 80 + 6000, 1900, L"books", 1, 240},
    {"no table for 10 copies: copy count 0", L"A4", L"Hard", 2, 10, {}, 1200, 50 + 3000, 1900,
     L"books", 1, 120},
    {"the set's table lacks 4 pages: no fallback", L"A4", L"Hard", 4, 25, {}, -1, 0, 1900,
     L"books", 1, 0},
    {"4 pages per copy", L"A4", L"Hard", 4, 3, {}, 600, 50 + 1500, 1900, L"books", -1, 0},
    {"unknown page count", L"A4", L"Hard", 3, 3, {}, -1, 0, 1900, L"books", -1, 0},
    {"unknown cover", L"A4", L"Soft", 2, 3, {}, -1, 0, 1900, L"books", -1, 0},
    {"unknown layout", L"A5", L"Hard", 2, 3, {}, -1, 0, 0, L"", -1, 0},
    {"no copies", L"A4", L"Hard", 2, 0, {}, 0, 50, 1900, L"books", -1, 0},

    {"the record's option price wins", L"A4", L"Hard", 2, 3, {{L"Material", L"Matt"}}, 390,
     950, 1900, L"books", -1, 0},
    {"a value the record lacks takes the cover's", L"A4", L"Hard", 2, 3,
     {{L"Material", L"Glanz"}}, 480, 950, 1900, L"books", -1, 0},
    {"unknown value and option add nothing", L"A4", L"Hard", 2, 3,
     {{L"Material", L"Samt"}, {L"Farbe", L"rot"}}, 360, 950, 1900, L"books", -1, 0},
    {"the empty value adds nothing", L"A4", L"Hard", 2, 3, {{L"Material", L""}}, 360, 950, 1900,
     L"books", -1, 0},
    {"a set record's option counts once", L"A4", L"Hard", 2, 25, {{L"Material", L"Matt"}},
     2900, 6080, 1900, L"books", 1, 290},
    {"per-copy options count per copy", L"A4", L"Hard", 4, 3, {{L"Material", L"Glanz"}}, 720,
     1550, 1900, L"books", -1, 0},

    {"4 copies: no discount", L"A4", L"Hard", 2, 4, {}, 480, 1250, 1900, L"books", -1, 0},
    {"5 copies: the first of two at 5", L"A4", L"Hard", 2, 5, {}, 600, 1550, 1900, L"books", 0,
     100},
    {"9 copies", L"A4", L"Hard", 2, 9, {}, 1080, 2750, 1900, L"books", 0, 100},
    {"11 copies", L"A4", L"Hard", 2, 11, {}, 1320, 3350, 1900, L"books", 1, 132},
    {"percent rounds half away from zero", L"Card", L"Hard", 1, 1, {}, 1995, 10, 700,
     L"cards", 0, 200},
    {"manual: chosen with amount 0", L"Poster", L"Hard", 1, 2, {}, 1000, 20, 700, L"posters", 0,
     0},
    {"manual below its count", L"Poster", L"Hard", 1, 1, {}, 500, 10, 700, L"posters", -1, 0},
};

// Gives each test a new, empty model, so a test sees just the entries it adds or those of
// FillModel.
class SimplePriceModelTest : public ::testing::Test {
protected:
    SimplePriceModelTest() : model_(L"EUR", 0) {}

    // Also serves names the model has no product for, such as "A5", which is how the tests ask
    // about unknown layouts.
    const PageLayout& Layout(const wchar_t* name) { return shelf_.Layout(name); }
    const Cover& CoverNamed(const wchar_t* name) { return shelf_.CoverNamed(name); }
    const Cover& Hard() { return shelf_.CoverNamed(L"Hard"); }

    FormatShelf shelf_;
    SimplePriceModel model_;
};

TEST_F(SimplePriceModelTest, PricesLinesWithOptionsAndDiscounts)
{
    FillModel(model_);
    for (const PriceCase& c : kPriceCases) {
        SCOPED_TRACE(c.what);
        const PageLayout& layout = Layout(c.layout);
        const Cover& cover = CoverNamed(c.cover);
        const auto result = model_.GetPrice(layout, cover, c.pages, c.copies, &c.choices);
        // An unavailable line is still a result object, with -1 as its price, so null is a failure
        // in each case. Stopping here keeps the lines below from reading through a null pointer.
        ASSERT_NE(nullptr, result);
        EXPECT_EQ(c.price, result->price.amount);
        EXPECT_EQ(L"EUR", result->price.currency);
        EXPECT_EQ(c.weight, result->weight);
        EXPECT_EQ(c.taxRate, result->taxRate);
        EXPECT_EQ(c.group, result->group);
        // Null for "A5", which has no discounts. Its case has index -1, so the list is not touched
        // then.
        const DiscountList* discounts = model_.GetDiscounts(layout, cover);
        const Discount* expected =
            c.discountIndex < 0 ? nullptr : &discounts->at(size_t(c.discountIndex));
        // Compares addresses: the result has to point at the entry in the model's own list. An
        // equal copy would fail, and so would the second entry for 5 copies.
        EXPECT_EQ(expected, result->discount);
        EXPECT_EQ(c.discountAmount, result->discountAmount.amount);
    }
}

// The price comes from the record for the page count, else from the cover, else it is 0. One copy
// has no table of its own and so uses the records of copy count 0.
TEST_F(SimplePriceModelTest, OptionPricesFallBackFromRecordToCoverToZero)
{
    FillModel(model_);
    const PageLayout& a4 = Layout(L"A4");
    EXPECT_EQ(10, model_.GetOptionPrice(a4, Hard(), 2, 1, L"Material", L"Matt").amount);
    EXPECT_EQ(40, model_.GetOptionPrice(a4, Hard(), 2, 1, L"Material", L"Glanz").amount);
    // The set's own record answers for 25 copies, and its price is given for the set as a whole,
    // not divided by the copies.
    EXPECT_EQ(500, model_.GetOptionPrice(a4, Hard(), 2, 25, L"Material", L"Matt").amount);
    // No record for 3 pages: the cover's price.
    EXPECT_EQ(30, model_.GetOptionPrice(a4, Hard(), 3, 1, L"Material", L"Matt").amount);
    EXPECT_EQ(0, model_.GetOptionPrice(a4, Hard(), 2, 1, L"Material", L"Samt").amount);
    EXPECT_EQ(0, model_.GetOptionPrice(a4, CoverNamed(L"Soft"), 2, 1, L"Material", L"Matt")
                     .amount);
    // Even with nothing found, the zero amount carries the model's currency.
    EXPECT_EQ(L"EUR", model_.GetOptionPrice(Layout(L"A5"), Hard(), 2, 1, L"M", L"V").currency);
}

// Figures from a downloaded list must never wrap around: a line whose price
// or weight leaves the 32-bit range is simply not available.
TEST_F(SimplePriceModelTest, LinesBeyondThirtyTwoBitsAreNotAvailable)
{
    model_.AddProduct(L"Big", 1900, L"big");
    // kMax / 2 is 1073741823: twice that is 2147483646 and still fits, three times does not. The
    // cases for 2 and 3 copies stand on either side of the limit.
    model_.AddPageCountPrice(L"Big", L"Hard", 0, 1, kMax / 2, 1, 0);     // price × 3 overflows
    model_.AddPageCountPrice(L"Big", L"Hard", 0, 2, 1, kMax / 2, 0);     // weight × 3 overflows
    // Packing alone fills the range, so 0 copies weigh exactly kMax and a single copy of weight 1
    // is already too much.
    model_.AddPageCountPrice(L"Big", L"Hard", 0, 3, 1, 1, kMax);         // packing + weight
    // Seven copies are a set, so kMax is not multiplied and the line is available. Adding the
    // option "Gold" at 1 goes one past the limit.
    model_.AddPageCountPrice(L"Big", L"Hard", 7, 4, kMax, 1, 0);         // a set at the limit
    // A record of zeros leaves the option price as the sole figure, which lets the cases multiply
    // an extreme option price by the largest copy count.
    model_.AddPageCountPrice(L"Big", L"Hard", 0, 5, 0, 0, 0);
    model_.AddOptionPrice(L"Big", L"Hard", L"Gold", L"ja", 1);
    model_.AddOptionPrice(L"Big", L"Hard", L"Huge", L"ja", kMax);
    model_.AddOptionPrice(L"Big", L"Hard", L"Minus", L"ja", std::numeric_limits<int32_t>::min());
    // Applies from one copy on, so prices close to the limit go through the percentage too. The
    // cases compare price and weight, not the discount amount.
    model_.AddDiscount(L"Big", 1, kDiscountPercent, 1000);

    struct Case {
        uint32_t pages;
        uint32_t copies;
        OptionChoices choices;
        int32_t price;
        int32_t weight;
    };
    // With an option price of kMax the product is (2^31 - 1) × (2^32 - 1), just below 2^63. A
    // 64-bit product can hold it, a 32-bit one would wrap to some plausible price.
    const uint32_t most = std::numeric_limits<uint32_t>::max();
    const Case cases[] = {
        {1, 2, {}, kMax / 2 * 2, 2},
        {1, 3, {}, -1, 0},
        {2, 2, {}, 2, kMax / 2 * 2},
        {2, 3, {}, -1, 0},
        {3, 0, {}, 0, kMax},
        {3, 1, {}, -1, 0},
        {4, 7, {}, kMax, 1},
        {4, 7, {{L"Gold", L"ja"}}, -1, 0},
        {5, most, {{L"Huge", L"ja"}}, -1, 0},
        {5, most, {{L"Minus", L"ja"}}, -1, 0},
        {5, 1, {{L"Huge", L"ja"}}, kMax, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pages << " pages, " << c.copies << " copies");
        const auto result = model_.GetPrice(Layout(L"Big"), Hard(), c.pages, c.copies, &c.choices);
        EXPECT_EQ(c.price, result->price.amount);
        EXPECT_EQ(c.weight, result->weight);
    }
}

TEST_F(SimplePriceModelTest, NullChoicesPriceTheBareLine)
{
    FillModel(model_);
    EXPECT_EQ(360, model_.GetPrice(Layout(L"A4"), Hard(), 2, 3, nullptr)->price.amount);
}

// A repeated product is ignored as a whole: neither its tax rate nor its group replaces the first.
TEST_F(SimplePriceModelTest, AddProductKeepsTheFirstTaxRateAndGroup)
{
    model_.AddProduct(L"A4", 1900, L"books");
    model_.AddProduct(L"A4", 700, L"other");
    model_.AddPageCountPrice(L"A4", L"Hard", 0, 2, 120, 300, 50);
    const auto result = model_.GetPrice(Layout(L"A4"), Hard(), 2, 1, nullptr);
    EXPECT_EQ(1900u, result->taxRate);
    EXPECT_EQ(L"books", result->group);
}

// Prices and options given before their product are dropped, not held back until it arrives. The
// product is added last so that the empty answers come from the lost entries and not from an
// unknown layout.
TEST_F(SimplePriceModelTest, PriceOperationsNeedTheProductFirst)
{
    model_.AddPageCountPrice(L"A4", L"Hard", 0, 2, 120, 300, 50);
    model_.AddOptionPrice(L"A4", L"Hard", L"Material", L"Matt", 30);
    model_.AddOptionPrice(L"A4", L"", L"Lack", L"ja", 30);
    model_.AddPageCountOptionPrice(L"A4", L"Hard", 0, 2, L"Material", L"Matt", 10);
    model_.AddProduct(L"A4", 1900, L"books");

    EXPECT_TRUE(model_.GetCopyCounts(Layout(L"A4"), Hard()).empty());
    EXPECT_TRUE(model_.GetOptionNames(Layout(L"A4"), Hard()).empty());
    EXPECT_EQ(-1, model_.GetPrice(Layout(L"A4"), Hard(), 2, 1, nullptr)->price.amount);
    // A discount needs no product.
    model_.AddDiscount(L"Loose", 2, kDiscountFixed, 50);
    ASSERT_NE(nullptr, model_.GetDiscounts(Layout(L"Loose"), Hard()));
    EXPECT_EQ(1u, model_.GetDiscounts(Layout(L"Loose"), Hard())->size());
}

TEST_F(SimplePriceModelTest, CountsAreListedAscendingAndOnce)
{
    model_.AddProduct(L"A4", 1900, L"books");
    // Copy count 25 and page count 8 each come twice and out of order, so the lists must be both
    // sorted and free of repeats.
    for (uint32_t copies : {25u, 0u, 10u, 25u}) {
        for (uint32_t pages : {24u, 8u, 16u, 8u})
            model_.AddPageCountPrice(L"A4", L"Hard", copies, pages, int32_t(copies + pages), 1, 0);
    }
    // Replaces the price 0 + 16 = 16 from the loop, under copy count 0 alone.
    model_.AddPageCountPrice(L"A4", L"Hard", 0, 16, 999, 1, 0);

    EXPECT_EQ((std::vector<uint32_t>{0, 10, 25}), model_.GetCopyCounts(Layout(L"A4"), Hard()));
    const PageCountTable& table = model_.GetPageCountTable(Layout(L"A4"), Hard(), 10);
    EXPECT_EQ((std::vector<uint32_t>{8, 16, 24}), table.GetCounts());
    // A page count given again keeps the later price.
    EXPECT_EQ(999, model_.GetPrice(Layout(L"A4"), Hard(), 16, 1, nullptr)->price.amount);
    EXPECT_EQ(999, model_.GetPageCountTable(Layout(L"A4"), Hard(), 0).Find(16)->price);
}

// A copy count without a table goes to copy count 0, not to the nearest one: 3 copies of "Hard"
// get the table with 2 pages, not the one for 25.
TEST_F(SimplePriceModelTest, PageCountTablesFallBackToCopyCountZeroOnly)
{
    model_.AddProduct(L"A4", 1900, L"books");
    model_.AddPageCountPrice(L"A4", L"Hard", 0, 2, 120, 300, 50);
    model_.AddPageCountPrice(L"A4", L"Hard", 25, 4, 2400, 6000, 80);
    model_.AddPageCountPrice(L"A4", L"Soft", 25, 4, 2400, 6000, 80);

    EXPECT_EQ(std::vector<uint32_t>{4}, model_.GetPageCountTable(Layout(L"A4"), Hard(), 25).GetCounts());
    EXPECT_EQ(std::vector<uint32_t>{2}, model_.GetPageCountTable(Layout(L"A4"), Hard(), 3).GetCounts());
    // Soft has no copy count 0 to fall back to.
    EXPECT_TRUE(model_.GetPageCountTable(Layout(L"A4"), CoverNamed(L"Soft"), 3).GetCounts().empty());
    EXPECT_TRUE(model_.GetPageCountTable(Layout(L"A5"), Hard(), 3).GetCounts().empty());
}

TEST_F(SimplePriceModelTest, UnknownLayoutsAndCoversGiveEmptyAnswers)
{
    FillModel(model_);
    EXPECT_TRUE(model_.GetCopyCounts(Layout(L"A5"), Hard()).empty());
    EXPECT_TRUE(model_.GetCopyCounts(Layout(L"A4"), CoverNamed(L"Soft")).empty());
    EXPECT_TRUE(model_.GetOptionNames(Layout(L"A5"), Hard()).empty());
    EXPECT_TRUE(model_.GetOptionNames(Layout(L"A4"), CoverNamed(L"Soft")).empty());
    // No discounts means a null pointer here, not an empty list, so callers must check before
    // reading it.
    EXPECT_EQ(nullptr, model_.GetDiscounts(Layout(L"A5"), Hard()));
    // Discounts belong to the layout, whatever the cover.
    EXPECT_EQ(model_.GetDiscounts(Layout(L"A4"), Hard()),
              model_.GetDiscounts(Layout(L"A4"), CoverNamed(L"Soft")));
}

TEST_F(SimplePriceModelTest, OptionNamesInFirstSeenOrderWithoutRecordOnlyOptions)
{
    model_.AddProduct(L"A4", 1900, L"books");
    model_.AddPageCountPrice(L"A4", L"Hard", 0, 2, 120, 300, 50);
    // Priced on a page-count record and not on the cover, so "Prägung" must be absent from the
    // names below.
    model_.AddPageCountOptionPrice(L"A4", L"Hard", 0, 2, L"Prägung", L"Gold", 10);
    model_.AddOptionPrice(L"A4", L"Hard", L"Lack", L"ja", 30);
    // An empty cover name stands for the covers the layout has so far, so "Material" joins the
    // options of "Hard".
    model_.AddOptionPrice(L"A4", L"", L"Material", L"Matt", 40);
    // Another value of a known option adds no second name.
    model_.AddOptionPrice(L"A4", L"Hard", L"Lack", L"nein", 0);

    const wxArrayString& names = model_.GetOptionNames(Layout(L"A4"), Hard());
    ASSERT_EQ(2u, names.GetCount());
    EXPECT_EQ(L"Lack", names[0]);
    EXPECT_EQ(L"Material", names[1]);
}

// The layout's own options reach only the covers read before them.
TEST_F(SimplePriceModelTest, LayoutOptionsReachTheCoversPresentAtThatMoment)
{
    model_.AddProduct(L"A4", 1900, L"books");
    model_.AddPageCountPrice(L"A4", L"Hard", 0, 2, 120, 300, 50);
    model_.AddOptionPrice(L"A4", L"", L"Lack", L"ja", 30);
    // Dropped, since an option price does not create its cover. The page-count price on the next
    // line does, too late for both options above.
    model_.AddOptionPrice(L"A4", L"Soft", L"Folie", L"ja", 30); // no such cover yet
    model_.AddPageCountPrice(L"A4", L"Soft", 0, 2, 100, 300, 50);

    EXPECT_EQ(30, model_.GetOptionPrice(Layout(L"A4"), Hard(), 2, 1, L"Lack", L"ja").amount);
    EXPECT_EQ(0, model_.GetOptionPrice(Layout(L"A4"), CoverNamed(L"Soft"), 2, 1, L"Lack", L"ja")
                     .amount);
    EXPECT_TRUE(model_.GetOptionNames(Layout(L"A4"), CoverNamed(L"Soft")).empty());
}

TEST_F(SimplePriceModelTest, KeepsTheListTexts)
{
    SimplePriceModel model(L"CHF", 1234);
    model.SetMessage(L"Sommerpreise");
    model.SetAddress(L"Fotolabor, Hafenstraße 1");
    EXPECT_EQ(L"CHF", model.GetCurrency());
    EXPECT_EQ(1234, model.GetExpiry());
    EXPECT_EQ(L"Sommerpreise", model.GetMessage());
    EXPECT_EQ(wxString(L"Fotolabor, Hafenstraße 1"), model.GetAddress());
}

} // namespace
