// The order run without a window: the Order and its invoice built from a
// cart, for one and for several products, with copies, codes and fees; the
// delivery country the cart starts with; what the preferences keep after a
// completed and after a cancelled run.
#include "order/OrderRun.h"

#include "foundation/ObjectDirectory.h"
#include "delivery/InvoicePosition.h"
#include "delivery/Order.h"
#include "delivery/OrderPosition.h"
#include "resources/Cover.h"
#include "resources/PageLayout.h"
#include "resources/UserOption.h"
#include "resources/UserOptionValue.h"
#include "shop/Coupon.h"
#include "shop/ShippingMethod.h"
#include "shop/SimplePriceModel.h"
#include "shop/UserPrefs.h"
#include "cart/CartState.h"
#include "cart/CouponQuery.h"
#include "tests/support/FakeWorkMode.h"
#include "tests/support/TestBookRoot.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

namespace {

// Reappears in the order as text: BuildOrder(4711) has to give the agency "4711".
constexpr uint32_t kRunClient = 4711;
// Serves both as the page count each test book reports and as a bound in the price row of each
// format. The two have to agree, so that a book costs the plain price given to AddFormat, such as
// 990 for "Heft".
constexpr unsigned kRunBookPages = 24;

// Titles the invoice lines after the product's format.
class FormatTitleWorkMode : public FakeWorkMode {
public:
    // The layout's name is the format name given to AddFormat, so an invoice line can be foretold
    // from the cart: one "Heft" reads "1 x Heft".
    wxString GetProductTitle(Book* book) const override
    {
        return book->GetRoot()->GetPageLayout()->GetName();
    }
};

// Reports a fixed page count, so a book can be priced without building any pages.
class RunBookRoot : public TestBookRoot {
public:
    RunBookRoot(const PageLayout* layout, const Cover* cover) : TestBookRoot(layout, cover) {}
    unsigned GetTotalPageCount() override { return kRunBookPages; }
};

// Formats priced per copy: "Buch" 25,00 at 19 % with the option "Papier"
// (matt 3,00), "Heft" 9,90 at 7 %, both shipped as "books" (4,90, payment fee
// 1,50, courier fee 2,00), "Karte" 15,00 at 19 % shipped as "cards" (3,90,
// 1,50, 2,00), and "Gratis" 12,00 at 19 % shipped as "free" without any fee;
// all for invoice to Germany. Codes for every format but "Karte": MINUS2
// takes 2,00 off a product, ZEHN 10 % off the order, FREI makes a group ship
// free, RIESIG takes 50,00 off a product.
class OrderRunTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // One fake stands in for the work mode of each product type. The loop counts through the
        // enum, so it relies on the types between photo book and canvas having consecutive values.
        for (int type = kProductPhotoBook; type <= kProductCanvas; ++type)
            RegisterObject("workmode", PageLayout::GetProductTypeName(type), &workMode_);
        AddFormat(L"Buch", kProductPhotoBook, 2500, 1900, L"books");
        auto paper = std::make_unique<UserOption>(L"Papier", L"Papier", UserOption::kSingle);
        paper->AddValue(std::make_unique<UserOptionValue>(L"matt"));
        // Needs the AddFormat call for "Buch" above it: operator[] on a missing name would insert
        // an empty pointer, and the arrow would dereference null.
        layouts_[L"Buch"]->AddUserOption(std::move(paper));
        model_.AddOptionPrice(L"Buch", L"", L"Papier", L"matt", 300);
        AddFormat(L"Heft", kProductPhotoBook, 990, 700, L"books");
        AddFormat(L"Karte", kProductCanvas, 1500, 1900, L"cards");
        AddFormat(L"Gratis", kProductPhotoBook, 1200, 1900, L"free");
        AddShipping(L"books", 490);
        AddShipping(L"cards", 390);
        AddShipping(L"free", 0, 0, 0);
        // Fixed amounts are in cents, percentages in hundredths of a percent: 200 is 2,00 and 1000
        // is 10 %.
        rules_[L"MINUS2"] = {Coupon(kCouponFixed, 1, 200, L"", L"")};
        rules_[L"ZEHN"] = {Coupon(kCouponPercent, 1, 1000, L"", L"")};
        rules_[L"FREI"] = {Coupon(kCouponShipping, 1, 1, L"", L"")};
        rules_[L"RIESIG"] = {Coupon(kCouponFixed, 1, 5000, L"", L"")};
        // Payment and country have to match the rows that AddShipping writes, which are for
        // invoice and "DE" alone.
        customer_.paymentType = kPaymentInvoice;
        customer_.billing.lastname = L"Beispiel";
        customer_.billing.country = L"DE";
    }

    void TearDown() override
    {
        // The run has to go first. Members are destroyed in reverse order of declaration, so
        // without this reset run_ would outlive the books, layouts, rules and work mode declared
        // after it, and its coupon query reads rules_ through the fixture.
        run_.reset();
        // The registry was given the address of a member of this fixture, so the entries are set
        // to null before that member is destroyed.
        for (int type = kProductPhotoBook; type <= kProductCanvas; ++type)
            RegisterObject("workmode", PageLayout::GetProductTypeName(type), nullptr);
    }

    // Price is in cents and the tax rate in hundredths of a percent, so 1900 means 19 %. Call it
    // once per format and before Add: a second call replaces the layout, and books already made
    // from the old one would keep a dangling pointer.
    void AddFormat(const wxString& name, ProductType type, int32_t price, uint32_t taxRate,
                   const wxString& group)
    {
        PageLayoutFields fields;
        fields.type = type;
        layouts_[name] = std::make_unique<PageLayout>(name, name, fields);
        model_.AddProduct(name, taxRate, group);
        // The row is for cover "C", the id of cover_, which Add gives to each book. A different id
        // on either side would leave the books without a matching price.
        model_.AddPageCountPrice(name, L"C", 0, kRunBookPages, price, 100, 0);
    }

    // Amounts are in cents. The defaults are the payment fee of 1,50 and the courier fee of 2,00
    // that "books" and "cards" share; "free" passes zeros for all three.
    void AddShipping(const wxString& group, int32_t fee, int32_t paymentFee = 150,
                     int32_t extraFee = 200)
    {
        model_.AddCountryShippingPrice(group, 1000000, L"DE", kPaymentInvoice, kShippingPost, fee,
                                       paymentFee, extraFee, fee);
    }

    // A new run over the model for `customer_`.
    OrderRun& NewRun()
    {
        // The rule table answers for the codes, for every format but "Karte".
        const CouponQuery coupons = [this](const wxString& layout, const wxString&,
                                           const wxString&,
                                           const wxString& code) -> const CouponList* {
            // find is used because operator[] would add an empty list for an unknown code. The
            // returned pointer leads into the map, whose elements stay in place when others are
            // added. MINUS2 gives a list for "Buch" and null for "Karte".
            const auto found = rules_.find(code);
            return found != rules_.end() && layout != L"Karte" ? &found->second : nullptr;
        };
        // Assigning destroys the previous run, so a reference from an earlier NewRun call, or an
        // order or customer reached through it, is dangling from here on. The model is passed by
        // address and has to outlive the run.
        run_ = std::make_unique<OrderRun>(&model_, coupons, customer_);
        return *run_;
    }

    // Puts a book of the format, stored at "/books/<format>.vl", into the
    // run's cart.
    void Add(const wxString& format)
    {
        // Needs a run from NewRun and a format known to AddFormat: run_ is dereferenced unchecked,
        // and at() throws for an unknown name. The root gets bare pointers to the layout and the
        // cover, which the fixture owns.
        RefPtr<Book> book = RefPtr<Book>::Adopt(
            new Book(std::make_unique<RunBookRoot>(layouts_.at(format).get(), &cover_), nullptr,
                     L"hash"));
        // SetCopies and SetOption find a product by this path, so a format should be added once
        // per cart; more copies come from SetCopies.
        book->SetPath(L"/books/" + format + L".vl");
        books_.push_back(book);
        book->IncRef(); // the cart's own
        // A failed ASSERT leaves only this helper, not the calling test, which goes on with the
        // product missing from the cart. The format name in the message tells which one it was.
        ASSERT_TRUE(run_->GetCart().AddDocument(book.get())) << format;
    }

    // The invoice lines as "text|unit price|quantity|total".
    static std::vector<wxString> Lines(const Order& order)
    {
        // Keeps the invoice's order and writes amounts in cents, so a single comparison covers
        // texts, sums and sequence.
        std::vector<wxString> lines;
        for (int i = 0; i < order.GetInvoicePositionCount(); ++i) {
            const InvoicePosition& line = *order.GetInvoicePosition(i);
            lines.push_back(wxString::Format(L"%s|%d|%d|%d", line.GetText(), line.GetUnitPrice(),
                                             line.GetQuantity(), line.GetTotal()));
        }
        return lines;
    }

    // Declared ahead of run_, which holds its address, so it is destroyed later than the run.
    SimplePriceModel model_{L"EUR", 0};
    CustomerData customer_;
    std::unique_ptr<OrderRun> run_;

private:
    FormatTitleWorkMode workMode_;
    Cover cover_{L"C", L"Einband", CoverFields()};
    // Holds the layouts by pointer because the books keep their addresses.
    std::map<wxString, std::unique_ptr<PageLayout>> layouts_;
    std::map<wxString, CouponList> rules_;
    // Declared last and so destroyed first, while the layouts and the cover the books point to
    // still exist. Books of earlier cases in a loop stay here until the test ends.
    std::vector<RefPtr<Book>> books_;
};

// Runs each cart through the same steps: fill it, set copies, redeem codes, build, then compare
// the order with the table and with the cart's own state. The table fixes the absolute amounts;
// the state shows that order and cart agree.
TEST_F(OrderRunTest, TheOrderAndItsInvoiceFollowTheCart)
{
    struct Product {
        const wchar_t* format;
        int32_t copies;
    };
    struct Case {
        const char* name;
        std::vector<Product> products;
        std::vector<const wchar_t*> codes;
        // In cents, and adding up to `total`. For "product and order codes": 2500 - 200 = 2300 for
        // "Buch", 990 for "Heft", 10 % of 3290 = 329 off, then 490 shipping and 150 payment fee,
        // which makes 3601. For "two shipments" the groups' fees share one line, 490 + 390 = 880,
        // while the payment fee is charged once.
        std::vector<const wchar_t*> lines; // "text|unit price|quantity|total"
        int32_t total;
        const wchar_t* actionCode;                // of the whole order
        // Needs one entry per product, "" for none, because the loop below indexes it by product.
        // MINUS2 is expected on "Buch" alone although the rule table offers it for "Heft" too: a
        // product code is spent on one product.
        std::vector<const wchar_t*> productCodes; // of each position
    };
    const Case cases[] = {
        // No fee and no code: one line per product and nothing else.
        {"no fees", {{L"Gratis", 1}}, {}, {L"1 x Gratis|1200|1|1200"}, 1200, L"", {L""}},
        {"one product",
         {{L"Heft", 1}},
         {},
         {L"1 x Heft|990|1|990", L"Versand|490|1|490", L"Nachnahme|150|1|150"},
         1630,
         L"",
         {L""}},
        // One line for all copies, quantity 1.
        {"two copies",
         {{L"Heft", 2}},
         {},
         {L"2 x Heft|1980|1|1980", L"Versand|490|1|490", L"Nachnahme|150|1|150"},
         2620,
         L"",
         {L""}},
        {"two shipments",
         {{L"Buch", 1}, {L"Karte", 1}},
         {},
         {L"1 x Buch|2500|1|2500", L"1 x Karte|1500|1|1500", L"Versand|880|1|880",
          L"Nachnahme|150|1|150"},
         5030,
         L"",
         {L"", L""}},
        // The product's code lowers its own line; the order's code is a
        // line of its own.
        {"product and order codes",
         {{L"Buch", 1}, {L"Heft", 1}},
         {L"MINUS2", L"ZEHN"},
         {L"1 x Buch|2300|1|2300", L"1 x Heft|990|1|990", L"Gutschein|-329|1|-329",
          L"Versand|490|1|490", L"Nachnahme|150|1|150"},
         3601,
         L"ZEHN",
         {L"MINUS2", L""}},
        // A shipping code is the product's: its group ships free.
        {"free shipping",
         {{L"Heft", 1}},
         {L"FREI"},
         {L"1 x Heft|990|1|990", L"Nachnahme|150|1|150"},
         1140,
         L"",
         {L"FREI"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OrderRun& run = NewRun();
        for (const Product& product : c.products) {
            Add(product.format);
            if (product.copies != 1) {
                ASSERT_TRUE(run.GetCart().SetCopies(
                    wxString(L"/books/") + product.format + L".vl", product.copies));
            }
        }
        // Codes come after the products and copies, so they are redeemed against the finished
        // cart.
        for (const wchar_t* code : c.codes)
            run.GetCart().RedeemCode(code);
        ASSERT_TRUE(run.BuildOrder(kRunClient));
        const Order* order = run.GetOrder();
        ASSERT_NE(order, nullptr);

        EXPECT_EQ(Lines(*order), std::vector<wxString>(c.lines.begin(), c.lines.end()));
        EXPECT_EQ(order->total, c.total);
        const CartState& state = run.GetCart().GetState();
        EXPECT_EQ(state.grandTotal, c.total + state.extraFee) << "the courier's fee stays out";
        int32_t taxes = 0;
        for (const auto& [rate, vat] : state.vatByRate)
            taxes += vat;
        // Guards the two checks that follow: with an empty tax table on both sides they would pass
        // without proving anything.
        EXPECT_GT(taxes, 0);
        EXPECT_EQ(order->GetTaxes(), state.vatByRate);
        // Prices include tax, so the net sum is what remains of the total after the tax of all
        // rates is taken out, not a sum to which tax is added.
        EXPECT_EQ(order->subtotal, c.total - taxes);
        EXPECT_TRUE(order->CheckInvoice());
        EXPECT_EQ(order->agency, L"4711");
        EXPECT_EQ(order->shippingMethod, int32_t(kShippingPost));
        EXPECT_EQ(order->GetActionCode(), c.actionCode);
        // Compares addresses: the order refers to the run's own customer data, so it must not be
        // used after the run is gone.
        EXPECT_EQ(order->GetCustomer(), &run.GetCustomer());

        // An ASSERT, because the loop below indexes the positions by the product count.
        ASSERT_EQ(order->GetPositionCount(), int(c.products.size()));
        for (size_t i = 0; i < c.products.size(); ++i) {
            const OrderPosition& position = *order->GetPosition(int(i));
            EXPECT_EQ(position.GetBook(), state.entries[i]->book);
            EXPECT_EQ(position.GetCopies(), c.products[i].copies);
            EXPECT_EQ(position.GetActionCode(), c.productCodes[i]);
            EXPECT_EQ(position.GetAttachmentCount(), 0);
        }
    }
}

// An option nobody has chosen still appears, with an empty value, while a product without options
// has no attributes at all.
TEST_F(OrderRunTest, EveryOptionOfAProductBecomesAnAttributeChosenOrNot)
{
    OrderRun& run = NewRun();
    Add(L"Buch");
    Add(L"Heft");
    ASSERT_TRUE(run.BuildOrder(kRunClient));
    // The extra parentheses keep the commas inside the braces from being read as separators of
    // macro arguments.
    EXPECT_EQ(run.GetOrder()->GetPosition(0)->GetAttributes(),
              (std::map<wxString, wxString>{{L"Papier", L""}}));
    EXPECT_TRUE(run.GetOrder()->GetPosition(1)->GetAttributes().empty());

    ASSERT_TRUE(run.GetCart().SetOption(L"/books/Buch.vl", L"Papier", L"matt"));
    // Built again so that the order takes in the option set after the first build; the line then
    // costs 2500 + 300 = 2800.
    ASSERT_TRUE(run.BuildOrder(kRunClient));
    EXPECT_EQ(run.GetOrder()->GetPosition(0)->GetAttributes().at(L"Papier"), L"matt");
    EXPECT_EQ(Lines(*run.GetOrder())[0], L"1 x Buch|2800|1|2800") << "the option's price too";
}

// The position count of 1 shows that the second build does not append to the first. The order is
// fetched afresh after building, and the line follows the new copies: 3 x 990 = 2970.
TEST_F(OrderRunTest, BuildingAgainReplacesTheOrder)
{
    OrderRun& run = NewRun();
    Add(L"Heft");
    ASSERT_TRUE(run.BuildOrder(kRunClient));
    ASSERT_TRUE(run.GetCart().SetCopies(L"/books/Heft.vl", 3));
    ASSERT_TRUE(run.BuildOrder(kRunClient));
    ASSERT_NE(run.GetOrder(), nullptr);
    ASSERT_EQ(run.GetOrder()->GetPositionCount(), 1);
    EXPECT_EQ(run.GetOrder()->GetPosition(0)->GetCopies(), 3);
    EXPECT_EQ(Lines(*run.GetOrder())[0], L"3 x Heft|2970|1|2970");
}

// Checks rules rather than amounts: the lines add up, the total is not negative, and it equals the
// cart's. RIESIG takes 5000 off a product costing 990, so an unlimited discount would leave -4010
// before fees; with FREI there is not even a shipping fee to offset it.
TEST_F(OrderRunTest, TheInvoiceAddsUpAndNeverAsksForLessThanNothing)
{
    struct Case {
        const char* name;
        std::vector<const wchar_t*> formats;
        std::vector<const wchar_t*> codes;
    };
    const Case cases[] = {
        {"codes and two shipments", {L"Buch", L"Heft", L"Karte"}, {L"MINUS2", L"ZEHN"}},
        // The voucher is worth more than the product.
        {"voucher above the price", {L"Heft"}, {L"RIESIG"}},
        {"voucher above the price, free shipping", {L"Heft"}, {L"RIESIG", L"FREI"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OrderRun& run = NewRun();
        for (const wchar_t* format : c.formats)
            Add(format);
        for (const wchar_t* code : c.codes)
            run.GetCart().RedeemCode(code);
        ASSERT_TRUE(run.BuildOrder(kRunClient));
        EXPECT_TRUE(run.GetOrder()->CheckInvoice());
        EXPECT_GE(run.GetOrder()->total, 0);
        EXPECT_EQ(run.GetOrder()->total, run.GetCart().GetState().total);
    }
}

// The cart stays empty here, so it does not matter that no shipping price exists for "AT" or for
// payment in advance; only the country and the payment are compared.
TEST_F(OrderRunTest, TheCartStartsWithThePaymentAndTheDeliveryCountry)
{
    struct Case {
        const wchar_t* shippingCountry; // "" leaves the shipping address empty
        PaymentType payment;
        const wchar_t* expectedCountry;
    };
    const Case cases[] = {
        {L"", kPaymentInvoice, L"DE"}, // the billing address delivers
        {L"AT", kPaymentInAdvance, L"AT"},
    };
    for (const Case& c : cases) {
        customer_.paymentType = c.payment;
        // customer_ is shared by the cases, so an address left by an earlier one has to go. All of
        // this happens before NewRun, which hands the data to the run.
        customer_.shipping.Clear();
        if (*c.shippingCountry) {
            customer_.shipping.lastname = L"Muster";
            customer_.shipping.country = c.shippingCountry;
        }
        OrderRun& run = NewRun();
        EXPECT_EQ(run.GetCart().GetState().deliveryCountry, c.expectedCountry);
        EXPECT_EQ(run.GetCart().GetState().paymentType, int32_t(c.payment));

        // The pages change the working copy; entering the summary hands
        // the change to the cart.
        run.GetCustomer().shipping.Clear();
        // Only the "AT" case really changes here, from "AT" and payment in advance to "DE" and
        // invoice. In the first case both values already hold, and the update has to leave them
        // alone.
        run.GetCustomer().paymentType = kPaymentInvoice;
        run.UpdateCart();
        EXPECT_EQ(run.GetCart().GetState().deliveryCountry, L"DE");
        EXPECT_EQ(run.GetCart().GetState().paymentType, int32_t(kPaymentInvoice));
    }
}

// Each field starts with an old value or empty and is then entered differently, so the preferences
// show which side won. No order is built first; WriteBack works from the cart and the customer
// data alone.
TEST_F(OrderRunTest, ThePreferencesKeepWhatTheRunEndedWith)
{
    for (const bool completed : {true, false}) {
        SCOPED_TRACE(completed ? "completed" : "cancelled");
        UserPrefs prefs;
        prefs.customerData.creditCard.cardOwner = L"Erika Beispiel";
        prefs.customerData.paymentType = kPaymentCashOnDelivery;
        prefs.customerData.marketing.campaign = L"ALT";
        // An old entry that has to disappear either way: a completed run empties the list, a
        // cancelled one replaces it with its own cart.
        prefs.cartFiles.Add(L"/books/alt.vl");
        OrderRun& run = NewRun();
        Add(L"Heft");
        Add(L"Buch");
        // A reference into the run, not a copy, so the comparison after WriteBack also sees that
        // the run's own IBAN is not the shortened one.
        CustomerData& entered = run.GetCustomer();
        entered.billing.street = L"Lindenweg";
        entered.communication.email = L"erika@beispiel.de";
        entered.bankAccount.iban = L"DE89370400440532013000";
        entered.creditCard.cardOwner = L"Jemand Anderes";
        entered.marketing.campaign = L"HERBST";
        // Consent is given in both cases, but it reaches the preferences as optIn only when the
        // run was completed.
        run.SetConsent(true);

        run.WriteBack(prefs, completed);
        const CustomerData& kept = prefs.customerData;
        if (completed) {
            EXPECT_TRUE(prefs.cartFiles.empty());
            EXPECT_EQ(kept.billing.street, L"Lindenweg");
            EXPECT_EQ(kept.communication.email, L"erika@beispiel.de");
            EXPECT_TRUE(kept.communication.optIn);
            // Checked apart from the comparison below, since an empty IBAN would also differ from
            // the one entered.
            EXPECT_FALSE(kept.bankAccount.iban.empty());
            EXPECT_NE(kept.bankAccount.iban, entered.bankAccount.iban) << "shortened";
        } else {
            // An ASSERT, since the next lines index the list. Two entries, not three, show that
            // the old file was dropped.
            ASSERT_EQ(prefs.cartFiles.size(), 2u) << "the cart's products, in cart order";
            EXPECT_EQ(prefs.cartFiles[0], L"/books/Heft.vl");
            EXPECT_EQ(prefs.cartFiles[1], L"/books/Buch.vl");
            EXPECT_EQ(kept.billing.street, L"");
            EXPECT_FALSE(kept.communication.optIn);
            EXPECT_EQ(kept.bankAccount.iban, L"");
        }
        // Never copied back.
        EXPECT_EQ(kept.creditCard.cardOwner, L"Erika Beispiel");
        // The run still has the fixture's kPaymentInvoice, so a payment type copied back would
        // show up here.
        EXPECT_EQ(kept.paymentType, kPaymentCashOnDelivery);
        EXPECT_EQ(kept.marketing.campaign, L"ALT");
    }
}

} // namespace
