// The price model's questions asked for a book (its format, cover and page
// count), and the expiry of the price list.

#include "model/BookFactory.h"
#include "shop/SimplePriceModel.h"
#include "tests/support/BookFileFixtures.h"

#include <gtest/gtest.h>

#include <ctime>
#include <limits>

namespace {

// Checks that a price model answers for a book just as it does for the book's page layout, cover
// and page count passed one by one, and when its price list counts as expired. SetUp creates the
// book first, because the page counts of the price records are taken from it, and then fills
// model_. The tests read prices, option prices, discounts and shipping back through the overloads
// that take a book. The expiry test needs no book and builds its own models around a fixed clock.
class PriceModelBookTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        factory_ = MakeTestBookFactory(nullptr);
        book_ = factory_->CreateBook(L"T", L"", L"Hard", 4);
        // A fatal failure here leaves SetUp and keeps the test body from running, so nothing goes
        // on to use a missing book.
        ASSERT_TRUE(book_);
        root_ = book_->GetRoot();
        pages_ = root_->GetTotalPageCount();

        // Every price of "T"/"Hard" differs with the page count and the
        // copy count, so a wrong argument shows.
        model_.AddProduct(L"T", 1900, L"books");
        // The second count is not the book's own; it is there for the calls that pass a page count
        // themselves. For p pages one copy costs 10p and a set of five 1000p in total.
        for (uint32_t pages : {pages_, pages_ + 2}) {
            model_.AddPageCountPrice(L"T", L"Hard", 0, pages, int32_t(10 * pages), 100, 7);
            model_.AddPageCountPrice(L"T", L"Hard", 5, pages, int32_t(1000 * pages), 900, 9);
            model_.AddPageCountOptionPrice(L"T", L"Hard", 0, pages, L"Lack", L"ja",
                                           int32_t(pages));
            model_.AddPageCountOptionPrice(L"T", L"Hard", 5, pages, L"Lack", L"ja",
                                           int32_t(100 * pages));
        }
        model_.AddOptionPrice(L"T", L"Hard", L"Lack", L"nein", 1);
        model_.AddDiscount(L"T", 2, kDiscountFixed, 3);
        model_.AddShippingPrice(L"Vellora", kPaymentInvoice, 1000, kShippingPost, 490, 0, 0);
        model_.AddShippingPrice(L"Vellora", kPaymentInvoice, 9000, kShippingDHL, 690, 0, 0);
    }

    const PageLayout& Layout() const { return *root_->GetPageLayout(); }
    const Cover& BookCover() const { return *root_->GetCover(); }

    std::unique_ptr<BookFactory> factory_;
    RefPtr<Book> book_;
    BookRoot* root_ = nullptr;
    uint32_t pages_ = 0;
    SimplePriceModel model_{L"EUR", 0};
};

TEST_F(PriceModelBookTest, AsksWithTheBooksFormatCoverAndPageCount)
{
    const Book& book = *book_;
    // Addresses are compared, so both overloads must return the very same table, not an equal one.
    EXPECT_EQ(&model_.GetCopyCounts(Layout(), BookCover()), &model_.GetCopyCounts(book));
    EXPECT_EQ(&model_.GetPageCountTable(Layout(), BookCover(), 5),
              &model_.GetPageCountTable(book, 5));
    EXPECT_EQ(model_.GetDiscounts(Layout(), BookCover()), model_.GetDiscounts(book));
    EXPECT_EQ(&model_.GetOptionNames(Layout(), BookCover()), &model_.GetOptionNames(book));

    const uint32_t other = pages_ + 2;
    EXPECT_EQ(int32_t(pages_), model_.GetOptionPrice(book, L"Lack", L"ja").amount);
    EXPECT_EQ(int32_t(100 * pages_), model_.GetOptionPrice(book, 5, L"Lack", L"ja").amount);
    EXPECT_EQ(int32_t(100 * other), model_.GetOptionPrice(book, other, 5, L"Lack", L"ja").amount);

    const OptionChoices choices = {{L"Lack", L"ja"}};
    const auto price = model_.GetPrice(book, 3, &choices);
    // Three copies pay three times the page price plus the option price. The fixed discount of 3
    // starts at two copies, counts once for the line and is reported beside the price, not taken
    // off it.
    EXPECT_EQ(int32_t(3 * (10 * pages_ + pages_)), price->price.amount);
    EXPECT_EQ(3, price->discountAmount.amount);
    EXPECT_EQ(int32_t(1000 * other + 100 * other),
              model_.GetPriceFor(book, other, 5, &choices)->price.amount);

    // 7 + 3 x 100 ships by post, 9 + 900 too, 7 + 10 x 100 by DHL.
    EXPECT_EQ(kShippingPost, model_.GetShippingCost(book, 3, kPaymentInvoice)->method);
    EXPECT_EQ(kShippingPost, model_.GetShippingCostFor(book, other, 5, kPaymentInvoice)->method);
    EXPECT_EQ(kShippingDHL, model_.GetShippingCost(book, 10, kPaymentInvoice)->method);
    EXPECT_EQ(1900u, model_.GetShippingCost(book, 3, kPaymentInvoice)->taxRate);
}

// The expiry counts local wall-clock seconds, as a book's creation time does.
TEST(PriceModelExpiryTest, ExpiresOnceTheLocalClockPassesTheExpiry)
{
    const Book::Clock clock = [] { return time_t(1700000000); };
    // The cases are offsets from the converted time, so they hold in whichever time zone the test
    // runs. An expiry equal to the current second is still valid.
    const int32_t now = Book::ToLocalSeconds(clock());

    struct Case {
        int32_t expiry;
        bool expired;
    };
    const Case cases[] = {
        {0, true}, // a list without expiry is out of date from the start
        {now - 1, true},
        {now, false},
        {now + 1, false},
    };
    for (const Case& c : cases) {
        const SimplePriceModel model(L"EUR", c.expiry);
        EXPECT_EQ(c.expired, model.IsExpired(clock)) << c.expiry - now;
    }
    EXPECT_FALSE(SimplePriceModel(L"EUR", std::numeric_limits<int32_t>::max()).IsExpired());
}

} // namespace
