// The cart's operations: adding and removing products with their book
// references, copies and options, codes, payment and country, the coupon
// lookups it makes, and what happens when a lookup lets events run.

#include "cart/ShoppingCart.h"
#include "tests/cart/CartFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Runs the cart against a price model filled in SetUp and coupon answers set by each test. A
// change to the cart recalculates it, which looks up the redeemed codes and swaps in a new state,
// so the tests change the cart, fetch GetState() again and compare amounts, codes and lookup
// counts. A and B share the shipping group "books", so a cart with both has one shipment with one
// fee of 500.
class ShoppingCartTest : public CartFixture {
protected:
    void SetUp() override
    {
        CartFixture::SetUp();
        AddProduct(L"A", 10000, 1900, L"books");
        AddProduct(L"B", 5000, 700, L"books");
        AddShipping(L"books", 500);
    }

    // Hands the cart a reference of its own; the test keeps the one in
    // `book`.
    static bool Add(ShoppingCart& cart, const RefPtr<Book>& book)
    {
        // The reference is taken before the call because a successful AddDocument keeps one for
        // the cart. On refusal the cart keeps none, so it is given back here and the count ends
        // where it began.
        book->IncRef();
        if (cart.AddDocument(book.get()))
            return true;
        book->DecRef();
        return false;
    }

    // Built before SetUp runs, so the model is still without the products. That works because the
    // cart gets a pointer to model_ and prices are first needed when a book is added. As a member
    // of the derived class it is also destroyed before model_.
    ShoppingCart cart_{&model_, Coupons(), kPaymentInvoice, kCartCountry};
};

TEST_F(ShoppingCartTest, HoldsAndReleasesEachBookReferenceOnce)
{
    // Declared outside the block so that the books outlive the cart and their counts can still be
    // read after its destructor has run.
    std::vector<RefPtr<Book>> books;
    {
        ShoppingCart cart(&model_, Coupons(), kPaymentInvoice, kCartCountry);
        for (int i = 0; i < ShoppingCart::GetMaxProducts(); ++i) {
            books.push_back(MakeBook(wxString::Format("P%d", i)));
            ASSERT_TRUE(Add(cart, books.back()));
            EXPECT_EQ(2, books.back()->GetRefCount());
        }
        EXPECT_FALSE(cart.CanAddProduct());

        // Refused: the caller keeps its reference, the cart holds none.
        RefPtr<Book> eleventh = MakeBook(L"P10");
        // Calls AddDocument directly, not through Add(), so that a count of 1 shows the cart
        // itself left the reference alone.
        EXPECT_FALSE(cart.AddDocument(eleventh.get()));
        EXPECT_EQ(1, eleventh->GetRefCount());

        // Removing releases the reference at once, from 2 to 1, and also makes room for one more
        // product.
        ASSERT_TRUE(cart.RemoveDocument(L"/books/P3.vl"));
        EXPECT_EQ(1, books[3]->GetRefCount());
        EXPECT_FALSE(cart.ContainsDocument(L"/books/P3.vl"));
        EXPECT_EQ(size_t(ShoppingCart::GetMaxProducts() - 1), cart.GetState().entries.size());

        // A different object with the path of a book still in the cart. Since there is room again
        // after the removal, the refusal can only come from the path.
        RefPtr<Book> again = MakeBook(L"P0");
        EXPECT_FALSE(cart.AddDocument(again.get())) << "the same path twice";
        EXPECT_EQ(1, again->GetRefCount());
    }
    // The destructor releases the books still held. P3 was released when it was removed, and its
    // count of 1 shows that it is not released a second time.
    for (const RefPtr<Book>& book : books)
        EXPECT_EQ(1, book->GetRefCount());
}

TEST_F(ShoppingCartTest, PathsCompareExactly)
{
    RefPtr<Book> book = MakeBook(L"A");
    ASSERT_TRUE(Add(cart_, book));
    EXPECT_TRUE(cart_.ContainsDocument(L"/books/A.vl"));
    EXPECT_FALSE(cart_.ContainsDocument(L"/books/a.vl"));
    EXPECT_FALSE(cart_.SetCopies(L"/BOOKS/A.vl", 3));

    RefPtr<Book> other = MakeBook(L"a"); // "/books/a.vl": another file here
    EXPECT_TRUE(Add(cart_, other));
}

TEST_F(ShoppingCartTest, RecalculatesOnlyWhenAChangeAsksForIt)
{
    // The surcharge counts per copy: two copies with "matt" cost 2 * (10000 + 250) = 20500.
    model_.AddOptionPrice(L"A", L"C", L"Lack", L"matt", 250);
    RefPtr<Book> book = MakeBook(L"A");
    ASSERT_TRUE(Add(cart_, book));
    const wxString path = book->GetPath();
    // A new entry already lists the option the model offers for the product, with an empty value
    // until one is chosen.
    EXPECT_EQ((OptionChoices{{L"Lack", L""}}), cart_.GetState().entries[0]->options);
    // Without a code in force a recalculation would ask for no rules, and the lookup count could
    // not show whether one ran.
    SetRules(L"A", L"X", CouponList{Coupon(kCouponFixed, 1, 100, L"", L"")});
    ASSERT_EQ(kCodeApplied, cart_.RedeemCode(L"X"));

    // Every recalculation swaps in a new state and asks the code's rules.
    const CartState* before = &cart_.GetState();
    const int calls = TotalCalls();
    EXPECT_FALSE(cart_.SetCopies(path, 1)) << "the copies it already has";
    EXPECT_FALSE(cart_.SetOption(path, L"Farbe", L"rot")) << "an option the model does not offer";
    EXPECT_FALSE(cart_.SetCopies(L"/books/none.vl", 2));
    EXPECT_FALSE(cart_.SetOption(L"/books/none.vl", L"Lack", L"matt"));
    EXPECT_FALSE(cart_.RemoveDocument(L"/books/none.vl"));
    EXPECT_FALSE(cart_.RemoveCode(L"Y"));
    EXPECT_EQ(before, &cart_.GetState());
    EXPECT_EQ(calls, TotalCalls());

    EXPECT_TRUE(cart_.SetOption(path, L"Lack", L"")) << "the same value recalculates too";
    EXPECT_NE(calls, TotalCalls());

    ASSERT_TRUE(cart_.SetCopies(path, 2));
    EXPECT_EQ(2, cart_.GetState().entries[0]->copies);
    // The fixed rule is taken off once per entry, not once per copy, and goodsTotal is already
    // reduced by it.
    EXPECT_EQ(20000 - 100, cart_.GetState().goodsTotal);
    ASSERT_TRUE(cart_.SetOption(path, L"Lack", L"matt"));
    EXPECT_EQ(20500 - 100, cart_.GetState().goodsTotal);

    EXPECT_TRUE(cart_.RemoveCode(L"X"));
    EXPECT_FALSE(cart_.HasCode(L"X"));
    EXPECT_EQ(20500, cart_.GetState().goodsTotal);
}

// A copy count stored in the book wins, even 7, which the price list does not offer. With 0
// stored, the first offered count is taken, or 0 if there is none.
TEST_F(ShoppingCartTest, QuantityProductsStartWithAnOfferedCopyCount)
{
    struct Case {
        const char* name;
        ProductType type;
        std::vector<uint32_t> offered; // copy counts of the price list
        unsigned stored;               // the book's own copy count
        int32_t copies;
    };
    const Case cases[] = {
        {"Karte", kProductPostcard, {25, 50}, 0, 25},
        {"Klapp", kProductFoldingCard, {25, 50}, 7, 7},
        {"Flip", kProductFlipchart, {}, 0, 0},
        {"Buch", kProductPhotoBook, {25, 50}, 7, 1}, // no quantity list: one copy
    };
    // The cases share one cart, so each needs a name, and with it a book path, of its own.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AddFormat(c.name, c.type);
        model_.AddProduct(c.name, 1900, L"cards");
        for (uint32_t count : c.offered)
            model_.AddPageCountPrice(c.name, L"C", count, kCartBookPages, 900, 100, 0);
        RefPtr<Book> book = MakeBook(c.name);
        // Has to be set before the book is added, because the entry gets its first copy count at
        // that moment.
        book->GetRoot()->SetCopyCount(c.stored);
        ASSERT_TRUE(Add(cart_, book));
        EXPECT_EQ(c.copies, cart_.FindEntry(book->GetPath())->copies);
    }
}

TEST_F(ShoppingCartTest, PaymentAndCountryRepriceShipping)
{
    model_.AddCountryShippingPrice(L"books", 1000000, L"AT", kPaymentInAdvance, kShippingDHL, 900,
                                   300, 0, 900);
    RefPtr<Book> book = MakeBook(L"A");
    ASSERT_TRUE(Add(cart_, book));
    EXPECT_EQ(500, cart_.GetState().shippingTotal);

    cart_.SetPaymentAndCountry(kPaymentInAdvance, L"AT");
    EXPECT_EQ(kPaymentInAdvance, cart_.GetState().paymentType);
    EXPECT_EQ(900, cart_.GetState().shippingTotal);
    EXPECT_EQ(300, cart_.GetState().paymentFee);
    // 10000 for the book, 900 for shipping and 300 for the payment type.
    EXPECT_EQ(11200, cart_.GetState().total);
    EXPECT_TRUE(cart_.GetState().shippable);

    cart_.SetPaymentAndCountry(kPaymentInAdvance, L"CH"); // no table for it
    EXPECT_FALSE(cart_.GetState().shippable);
}

// Codes that never take effect are used here, so that the counts show lookups alone and no amount
// moves.
TEST_F(ShoppingCartTest, LooksUpEachCodeAndProductAtMostFourTimes)
{
    RefPtr<Book> a = MakeBook(L"A");
    RefPtr<Book> b = MakeBook(L"B");
    ASSERT_TRUE(Add(cart_, a));
    ASSERT_TRUE(Add(cart_, b));
    // Q has only shipping rules, so every step asks it; N answers like a
    // failed download, E with an empty list.
    SetRules(L"A", L"Q", CouponList{Coupon(kCouponShipping, 1, 1, L"", L""),
                                    Coupon(kCouponShipping, 1, 1, L"", L"")});
    SetRules(L"A", L"N", std::nullopt);
    SetRules(L"A", L"E", CouponList{});

    // Q has rules, but two shipping rules do not make a shipping code, so it is found and not
    // applied. A failed lookup and an empty list both count as not found.
    EXPECT_EQ(kCodeNotApplied, cart_.RedeemCode(L"Q"));
    EXPECT_EQ(kCodeNotFound, cart_.RedeemCode(L"N"));
    EXPECT_EQ(kCodeNotFound, cart_.RedeemCode(L"E"));
    EXPECT_EQ(10000 + 5000 + 500, cart_.GetState().total) << "no rules change no amount";

    // The query got the layout and cover names and the page count as text.
    EXPECT_GT(Calls(L"A", L"Q"), 0);
    EXPECT_GT(Calls(L"B", L"Q"), 0);
    // The six pairs account for the whole count, so no lookup went out for another product or
    // code.
    EXPECT_EQ(TotalCalls(), Calls(L"A", L"Q") + Calls(L"B", L"Q") + Calls(L"A", L"N") +
                                Calls(L"B", L"N") + Calls(L"A", L"E") + Calls(L"B", L"E"));

    // A code that was not applied leaves: the next run asks nothing of it.
    EXPECT_FALSE(cart_.HasCode(L"Q"));
    const int asked = TotalCalls();
    cart_.Recalculate();
    EXPECT_EQ(asked, TotalCalls());

    // One recalculation with Q in force: at most four questions per pair.
    const int beforeA = Calls(L"A", L"Q");
    const int beforeB = Calls(L"B", L"Q");
    cart_.RedeemCode(L"Q");
    EXPECT_LE(Calls(L"A", L"Q") - beforeA, 4);
    EXPECT_LE(Calls(L"B", L"Q") - beforeB, 4);
}

// Only B has rules for X. Once B is gone, the recalculation made by the removal finds no product
// for X and drops the code.
TEST_F(ShoppingCartTest, RemovingTheOnlyProductOfACodeDropsTheCode)
{
    RefPtr<Book> a = MakeBook(L"A");
    RefPtr<Book> b = MakeBook(L"B");
    ASSERT_TRUE(Add(cart_, a));
    ASSERT_TRUE(Add(cart_, b));
    SetRules(L"B", L"X", CouponList{Coupon(kCouponFixed, 1, 700, L"", L"")});
    ASSERT_EQ(kCodeApplied, cart_.RedeemCode(L"X"));
    EXPECT_EQ(L"X", cart_.FindEntry(b->GetPath())->actionCode);

    ASSERT_TRUE(cart_.RemoveDocument(b->GetPath()));
    EXPECT_FALSE(cart_.HasCode(L"X"));
    EXPECT_TRUE(cart_.GetState().codes.empty());
    CodeStates states;
    cart_.Recalculate(&states);
    EXPECT_TRUE(states.empty()) << "a dropped code is not tried again";
    EXPECT_EQ(kCodeNotFound, cart_.RedeemCode(L"X"));
}

// A lookup may wait in a modal download dialog, where repaints and queued
// cart events run: they must find a complete cart and be unable to change
// it.
TEST_F(ShoppingCartTest, ReadersDuringALookupSeeTheLastCompleteCart)
{
    RefPtr<Book> a = MakeBook(L"A");
    RefPtr<Book> b = MakeBook(L"B");
    RefPtr<Book> c = MakeBook(L"C");
    ASSERT_TRUE(Add(cart_, a));
    ASSERT_TRUE(Add(cart_, b));
    // X takes 300 off A, and the lone shipping rule of S will free the shipment A and B share.
    // Before S the total is 15000 - 300 + 500 = 15200.
    SetRules(L"A", L"X", CouponList{Coupon(kCouponFixed, 1, 300, L"", L"")});
    SetRules(L"B", L"S", CouponList{Coupon(kCouponShipping, 1, 1, L"", L"")});
    ASSERT_EQ(kCodeApplied, cart_.RedeemCode(L"X"));
    const int32_t total = cart_.GetState().total;

    int reentries = 0;
    whileLookingUp_ = [&] {
        ++reentries;
        EXPECT_TRUE(cart_.IsRecalculating());
        const CartState& s = cart_.GetState();
        // The sum has no meaning of its own. It makes the hook read through the entries, prices
        // and shipments, including the plain entry pointers in a shipment, which must still point
        // to live entries.
        int64_t sum = 0;
        for (const auto& entry : s.entries)
            sum += entry->GetAmount() + entry->price->taxRate + entry->copies +
                   int64_t(entry->options.size()) + entry->GetPath().length();
        for (const auto& [group, shipment] : s.shipments) {
            sum += shipment->shippingCost->shippingFee.amount + shipment->weight;
            for (const ProductEntry* entry : shipment->entries)
                sum += entry->actionDiscount;
        }
        EXPECT_EQ(total, s.total);
        EXPECT_GT(sum, 0);

        // Each change is refused while a recalculation runs. The two calls without a result are
        // checked after the lookup, by the payment type and the total.
        EXPECT_FALSE(cart_.RemoveDocument(a->GetPath()));
        EXPECT_FALSE(cart_.SetCopies(a->GetPath(), 5));
        EXPECT_FALSE(cart_.SetOption(a->GetPath(), L"Lack", L"matt"));
        EXPECT_FALSE(cart_.RemoveCode(L"X"));
        EXPECT_FALSE(cart_.AddDocument(c.get()));
        EXPECT_EQ(kCodeNotFound, cart_.RedeemCode(L"Z"));
        cart_.SetPaymentAndCountry(kPaymentInAdvance, L"AT");
        cart_.Recalculate();
    };
    EXPECT_EQ(kCodeApplied, cart_.RedeemCode(L"S"));
    // The hook refers to local variables of this test, so it must not stay set after they are
    // gone.
    whileLookingUp_ = nullptr;

    // Without this check the test would also pass if the hook, and with it the expectations
    // inside, had never run.
    EXPECT_GT(reentries, 0);
    const CartState& s = cart_.GetState();
    EXPECT_EQ(2u, s.entries.size());
    EXPECT_EQ(kPaymentInvoice, s.paymentType);
    EXPECT_EQ((std::set<wxString>{L"S", L"X"}), s.codes);
    EXPECT_EQ(10000 - 300 + 5000, s.total) << "S frees the one shipment";
    EXPECT_EQ(1, c->GetRefCount());
    EXPECT_EQ(2, a->GetRefCount());
}

} // namespace
