// The money of a cart: prices, the codes each product carries, shipments,
// fees, totals and the VAT contained in the total, for carts built from a
// table of products, shipping fees, coupon rules and redeemed codes.

#include "cart/ShoppingCart.h"
#include "tests/cart/CartFixture.h"

#include <gtest/gtest.h>

#include <cctype>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// The value a sum is held at when it no longer fits: two products of 2000000000 each give
// 2147483647 and not a wrapped negative number.
constexpr int32_t kTotalsMax = std::numeric_limits<int32_t>::max();

// A product for the price model and, in the same order, a book for the cart. Tax rates are in
// hundredths of a percent, so 1900 is 19 %. The quantity discount comes off the line, which a
// negative one raises; beyond the price it brings the line to 0 and no lower.
struct TotalsProduct {
    const char* name;
    int32_t price; // -1: the model does not offer the product
    uint32_t taxRate;
    const char* group;
    int32_t quantityDiscount;
};

// The fees of one shipping group. Products with the same group name travel in one shipment and pay
// its fee once.
struct TotalsShipping {
    const char* group;
    int32_t fee;
    int32_t paymentFee;
    int32_t extraFee;
    ShippingMethod method;
};

// The answer to a lookup of one code for one product. A code meant for several products needs a
// row for each of them.
struct TotalsRules {
    const char* product;
    const char* code;
    CouponList rules;
};

struct TotalsShipment {
    const char* group;
    // What is left of a fixed code after the product's price: a rule of 5000 on a product of 3000
    // leaves 2000, even if the shipment costs only 500. The price before the quantity discount
    // counts, so 4800 on a product of 5000 with 500 off leaves nothing.
    int32_t shippingCredit;
    // The product code that freed this shipment. It stays empty when the cart's action code frees
    // the shipments.
    const char* freeShippingCode;
};

// One cart and the result expected after the last code was redeemed. The rows are filled by
// position, so a new field with a default belongs at the end, or the existing rows shift.
struct TotalsCase {
    const char* title;
    std::vector<TotalsProduct> products;
    std::vector<TotalsShipping> shipping;
    std::vector<TotalsRules> rules;
    // Codes redeemed in this order, with the state each redeeming returns.
    std::vector<std::pair<const char*, CodeState>> redeemed;

    // Each amount builds on the ones before. goodsTotal has the product codes taken off,
    // discountedGoods also the action discount, total adds shipping and payment fee, and
    // grandTotal adds the extra fee: 13000 + 800 + 100 = 13900, then 14100. The goods may be
    // negative, the last two may not.
    int32_t goodsTotal, discountedGoods, shippingTotal, paymentFee, extraFee, total, grandTotal;
    // VAT contained in total, by tax rate and without the extra fee. Shipping and payment fee are
    // spread over the rates by goods amount: with goods of 10000 and 5000, a fee of 600 splits
    // into 400 and 200, and 10400 * 1900 / 11900 rounds to 1661.
    std::map<uint32_t, int32_t> vatByRate;
    // An empty cart, a product without price or an overflowing sum is not orderable. A missing or
    // negative fee makes the cart not shippable, while an empty cart still counts as shippable.
    bool orderable, shippable;
    // Per product in cart order: the code it carries and its discount.
    std::vector<std::pair<const char*, int32_t>> productCodes;
    // The code that applies to the whole order, and its discount. It is not among the product
    // codes, and a product that carries a code of its own does not count towards it.
    const char* actionCode;
    int32_t actionDiscount;
    std::vector<TotalsShipment> shipments; // only those the case is about
    // Comes from the shipment with the largest total. The default also covers carts where no
    // shipment has a usable fee.
    int32_t shippingMethod = kShippingPost;
};

// A fixed rule goes to a single product, which then carries the code. A product carries one code
// at most, so a second one has to find another product or beat the first.
Coupon FixedRule(int32_t amount) { return Coupon(kCouponFixed, 1, amount, L"", L""); }
// The rate is in hundredths of a percent: 1250 on 12345 gives 1543.125, rounded to 1543. Above
// 10000 the discount stops at the value of the goods.
Coupon PercentRule(int32_t rate) { return Coupon(kCouponPercent, 1, rate, L"", L""); }
// Alone in a code it frees the shipment of the product that carries the code. Next to a percent
// rule that is applied it frees every shipment, and a further shipping code then has nothing left
// to do.
Coupon ShippingRule() { return Coupon(kCouponShipping, 1, 1, L"", L""); }

// The order of the codes matters: a later one may replace an earlier one, and the state returned
// tells whether that cost another code its place while a product was still free. Product order
// matters too, as it decides between equal prices.
const TotalsCase kTotalsCases[] = {
    {"an empty cart", {}, {}, {}, {{"X", kCodeNotFound}},
     0, 0, 0, 0, 0, 0, 0, {}, false, true, {}, "", 0, {}},

    {"one product with shipping",
     {{"A", 10000, 1900, "books", 0}}, {{"books", 500, 0, 0, kShippingPost}}, {}, {},
     10000, 10000, 500, 0, 0, 10500, 10500, {{1900, 1676}}, true, true, {{"", 0}}, "", 0, {}},

    {"two tax rates in one shipment share shipping by amount",
     {{"A", 10000, 1900, "books", 0}, {"B", 5000, 700, "books", 0}},
     {{"books", 600, 0, 0, kShippingPost}}, {}, {},
     15000, 15000, 600, 0, 0, 15600, 15600, {{1900, 1661}, {700, 340}}, true, true,
     {{"", 0}, {"", 0}}, "", 0, {}},

    {"a fixed rule beyond the price is credited against shipping",
     {{"A", 3000, 1900, "books", 0}}, {{"books", 500, 200, 300, kShippingPost}},
     {{"A", "X", {FixedRule(5000)}}}, {{"X", kCodeApplied}},
     0, 0, 0, 0, 0, 0, 0, {{1900, 0}}, true, true, {{"X", 3000}}, "", 0,
     {{"books", 2000, ""}}},

    {"the fixed cap is the price before the quantity discount",
     {{"A", 5000, 1900, "books", 500}}, {{"books", 500, 0, 0, kShippingPost}},
     {{"A", "X", {FixedRule(4800)}}}, {{"X", kCodeApplied}},
     -300, -300, 500, 0, 0, 200, 200, {{1900, 32}}, true, true, {{"X", 4800}}, "", 0,
     {{"books", 0, ""}}},

    // The code is worth 4800 however the order is made up: what the product
    // below 0 takes is paid for by the other product.
    {"a product below 0 after its code lowers the other goods",
     {{"A", 5000, 1900, "books", 500}, {"B", 2000, 1900, "books", 0}},
     {{"books", 0, 0, 0, kShippingPost}},
     {{"A", "X", {FixedRule(4800)}}}, {{"X", kCodeApplied}},
     1700, 1700, 0, 0, 0, 1700, 1700, {{1900, 271}}, true, true, {{"X", 4800}, {"", 0}}, "", 0,
     {{"books", 0, ""}}},

    // Goods below nothing and no shipping to make up for it: the customer
    // pays nothing rather than a negative amount, and no fee.
    {"goods and shipping below nothing give totals of 0",
     {{"A", 5000, 1900, "books", 500}}, {{"books", 0, 150, 250, kShippingPost}},
     {{"A", "X", {FixedRule(4800)}}}, {{"X", kCodeApplied}},
     -300, -300, 0, 0, 0, 0, 0, {{1900, 0}}, true, true, {{"X", 4800}}, "", 0, {}},

    // The list asks for a surcharge: the line costs that much more.
    {"a negative fixed quantity discount raises its line",
     {{"A", 5000, 1900, "books", -200}}, {{"books", 0, 0, 0, kShippingPost}}, {}, {},
     5200, 5200, 0, 0, 0, 5200, 5200, {{1900, 830}}, true, true, {{"", 0}}, "", 0, {}},

    {"a quantity discount beyond its line lowers no other line",
     {{"A", 3000, 1900, "books", 5000}, {"B", 2000, 1900, "books", 0}},
     {{"books", 500, 0, 0, kShippingPost}}, {}, {},
     2000, 2000, 500, 0, 0, 2500, 2500, {{1900, 399}}, true, true, {{"", 0}, {"", 0}}, "", 0,
     {}},

    // A coupon answer is outside input too.
    {"a percent rule above 100 % takes the goods and no more",
     {{"A", 10000, 1900, "books", 0}}, {{"books", 500, 0, 0, kShippingPost}},
     {{"A", "P", {PercentRule(20000)}}}, {{"P", kCodeApplied}},
     10000, 0, 500, 0, 0, 500, 500, {{1900, 80}}, true, true, {{"", 0}}, "P", 10000, {}},

    // A negative fee would lower the bill: the shipment is not possible,
    // and nothing negative reaches a total.
    {"a negative payment fee makes the shipment impossible",
     {{"A", 10000, 1900, "books", 0}}, {{"books", 500, -100000, 0, kShippingPost}}, {}, {},
     10000, 10000, 0, 0, 0, 10000, 10000, {{1900, 1597}}, true, false, {{"", 0}}, "", 0, {}},
    {"a negative extra fee makes the shipment impossible",
     {{"A", 10000, 1900, "books", 0}},
     {{"books", 500, 100, std::numeric_limits<int32_t>::min(), kShippingPost}}, {}, {},
     10000, 10000, 0, 0, 0, 10000, 10000, {{1900, 1597}}, true, false, {{"", 0}}, "", 0, {}},

    {"a percent rule discounts the whole order",
     {{"A", 12345, 1900, "books", 0}}, {{"books", 0, 0, 0, kShippingPost}},
     {{"A", "P", {PercentRule(1250)}}}, {{"P", kCodeApplied}},
     12345, 10802, 0, 0, 0, 10802, 10802, {{1900, 1725}}, true, true, {{"", 0}}, "P", 1543, {}},

    {"no percent code while every product carries a code",
     {{"A", 10000, 1900, "books", 0}}, {{"books", 0, 0, 0, kShippingPost}},
     {{"A", "X", {FixedRule(1000)}}, {"A", "P", {PercentRule(1000)}}},
     {{"X", kCodeApplied}, {"P", kCodeLimitReached}},
     9000, 9000, 0, 0, 0, 9000, 9000, {{1900, 1437}}, true, true, {{"X", 1000}}, "", 0, {}},

    {"a better fixed code for the only product replaces the first",
     {{"A", 10000, 1900, "books", 0}}, {{"books", 0, 0, 0, kShippingPost}},
     {{"A", "X", {FixedRule(500)}}, {"A", "Y", {FixedRule(800)}}},
     {{"X", kCodeApplied}, {"Y", kCodeApplied}},
     9200, 9200, 0, 0, 0, 9200, 9200, {{1900, 1469}}, true, true, {{"Y", 800}}, "", 0, {}},

    {"a code that pushes out another while products are free reports it",
     {{"A", 10000, 1900, "books", 0}, {"B", 5000, 1900, "books", 0}},
     {{"books", 0, 0, 0, kShippingPost}},
     {{"A", "X", {FixedRule(500)}}, {"A", "Y", {FixedRule(800)}}},
     {{"X", kCodeApplied}, {"Y", kCodeReplacedOther}},
     14200, 14200, 0, 0, 0, 14200, 14200, {{1900, 2267}}, true, true, {{"Y", 800}, {"", 0}},
     "", 0, {}},

    // Equal net prices: the later product is visited first and takes the
    // greater rule.
    {"two products of equal price take one code each",
     {{"A", 5000, 1900, "books", 0}, {"B", 5000, 1900, "books", 0}},
     {{"books", 0, 0, 0, kShippingPost}},
     {{"A", "X", {FixedRule(500)}}, {"B", "X", {FixedRule(500)}}, {"A", "Y", {FixedRule(800)}},
      {"B", "Y", {FixedRule(800)}}},
     {{"X", kCodeApplied}, {"Y", kCodeApplied}},
     8700, 8700, 0, 0, 0, 8700, 8700, {{1900, 1389}}, true, true, {{"X", 500}, {"Y", 800}},
     "", 0, {}},

    {"a lone shipping rule frees the product's shipment",
     {{"A", 10000, 1900, "books", 0}}, {{"books", 500, 0, 0, kShippingPost}},
     {{"A", "S", {ShippingRule()}}}, {{"S", kCodeApplied}},
     10000, 10000, 0, 0, 0, 10000, 10000, {{1900, 1597}}, true, true, {{"S", 0}}, "", 0,
     {{"books", 0, "S"}}},

    {"a shipping rule beside another rule is no shipping code",
     {{"A", 10000, 1900, "books", 0}}, {{"books", 500, 0, 0, kShippingPost}},
     {{"A", "S", {ShippingRule(), FixedRule(0)}}}, {{"S", kCodeNotApplied}},
     10000, 10000, 500, 0, 0, 10500, 10500, {{1900, 1676}}, true, true, {{"", 0}}, "", 0,
     {{"books", 0, ""}}},

    {"an action code with a shipping rule frees every shipment",
     {{"A", 10000, 1900, "books", 0}, {"B", 2000, 700, "cards", 0}},
     {{"books", 500, 0, 0, kShippingPost}, {"cards", 300, 0, 0, kShippingPost}},
     {{"A", "P", {PercentRule(1000), ShippingRule()}}, {"B", "S", {ShippingRule()}}},
     {{"P", kCodeApplied}, {"S", kCodeNotApplied}},
     12000, 10800, 0, 0, 0, 10800, 10800, {{1900, 1437}, {700, 118}}, true, true,
     {{"", 0}, {"", 0}}, "P", 1200, {{"books", 0, ""}, {"cards", 0, ""}}},

    // "books" comes first by name, but "cards" has the larger total.
    {"payment and extra fee come from the shipment with the largest total",
     {{"A", 10000, 1900, "cards", 0}, {"B", 3000, 700, "books", 0}},
     {{"books", 300, 150, 250, kShippingPost}, {"cards", 500, 100, 200, kShippingDHL}}, {}, {},
     13000, 13000, 800, 100, 200, 13900, 14100, {{1900, 1707}, {700, 210}}, true, true,
     {{"", 0}, {"", 0}}, "", 0, {}, kShippingDHL},

    // The product counts nothing rather than -1.
    {"a product without price and a shipment without fee",
     {{"Z", -1, 0, "", 0}}, {}, {}, {},
     0, 0, 0, 0, 0, 0, 0, {{0, 0}}, false, false, {{"", 0}}, "", 0, {}},

    {"sums beyond 32 bits make the cart not orderable",
     {{"A", 2000000000, 1900, "books", 0}, {"B", 2000000000, 1900, "books", 0}},
     {{"books", 0, 0, 0, kShippingPost}}, {}, {},
     kTotalsMax, kTotalsMax, 0, 0, 0, kTotalsMax, kTotalsMax, {{1900, 342875540}}, false, true,
     {{"", 0}, {"", 0}}, "", 0, {}},
};

// Each case runs in a fixture of its own, so prices, fees and rules of one row cannot reach the
// next.
class ShoppingCartTotalsTest : public CartFixture,
                               public ::testing::WithParamInterface<TotalsCase> {};

// Returns copies, because the entries belong to a state that the next recalculation replaces.
std::vector<wxString> CartProductCodes(const ShoppingCart& cart)
{
    std::vector<wxString> codes;
    for (const auto& entry : cart.GetState().entries)
        codes.push_back(entry->actionCode);
    return codes;
}

// Fills the model and the coupon answers first, then adds the books and redeems the codes in table
// order, as each of these steps recalculates with what is there. After comparing the state it
// recalculates once more, which must change nothing.
TEST_P(ShoppingCartTotalsTest, Recalculates)
{
    const TotalsCase& c = GetParam();
    for (const TotalsProduct& product : c.products) {
        // A product with price -1 is left out of the model, but its book is still added below.
        // That is how a cart comes to hold a product without a price.
        if (product.price >= 0)
            AddProduct(product.name, product.price, product.taxRate, product.group,
                       product.quantityDiscount);
    }
    for (const TotalsShipping& shipping : c.shipping)
        AddShipping(shipping.group, shipping.fee, shipping.paymentFee, shipping.extraFee,
                    shipping.method);
    for (const TotalsRules& rules : c.rules)
        SetRules(rules.product, rules.code, rules.rules);

    ShoppingCart cart(&model_, Coupons(), kPaymentInvoice, kCartCountry);
    for (const TotalsProduct& product : c.products) {
        // This reference ends with the loop body. From then on the book lives by the one handed to
        // the cart.
        RefPtr<Book> book = MakeBook(product.name);
        book->IncRef(); // the cart's
        ASSERT_TRUE(cart.AddDocument(book.get()));
    }
    for (const auto& [code, state] : c.redeemed)
        EXPECT_EQ(state, cart.RedeemCode(code)) << code;

    // Taken after the last code, since each recalculation swaps in a new state. For the same
    // reason it is not used again after the Recalculate() below.
    const CartState& s = cart.GetState();
    EXPECT_EQ(c.goodsTotal, s.goodsTotal);
    EXPECT_EQ(c.discountedGoods, s.discountedGoods);
    EXPECT_EQ(c.shippingTotal, s.shippingTotal);
    EXPECT_EQ(c.paymentFee, s.paymentFee);
    EXPECT_EQ(c.extraFee, s.extraFee);
    EXPECT_EQ(c.total, s.total);
    EXPECT_EQ(c.grandTotal, s.grandTotal);
    EXPECT_EQ(c.vatByRate, s.vatByRate);
    EXPECT_EQ(c.orderable, s.orderable);
    EXPECT_EQ(c.shippable, s.shippable);
    EXPECT_EQ(c.shippingMethod, s.shippingMethod);
    EXPECT_EQ(wxString(c.actionCode), s.actionCode);
    EXPECT_EQ(c.actionDiscount, s.actionDiscount);

    // Stops the test here on a mismatch, because the loop below indexes productCodes by the
    // position of the entry.
    ASSERT_EQ(c.productCodes.size(), s.entries.size());
    // Collects the codes that took effect, on a product or on the order. Comparing them with the
    // state's own set finds both a refused or replaced code that stayed and an applied one that
    // was lost.
    std::set<wxString> inForce;
    for (size_t i = 0; i < s.entries.size(); ++i) {
        EXPECT_EQ(wxString(c.productCodes[i].first), s.entries[i]->actionCode) << i;
        EXPECT_EQ(c.productCodes[i].second, s.entries[i]->actionDiscount) << i;
        // Most products carry no code, and an empty string in the set would never match the codes
        // in force.
        if (!s.entries[i]->actionCode.empty())
            inForce.insert(s.entries[i]->actionCode);
    }
    if (!s.actionCode.empty())
        inForce.insert(s.actionCode);
    EXPECT_EQ(inForce, s.codes) << "exactly the applied codes stay in force";

    for (const TotalsShipment& expected : c.shipments) {
        const auto found = s.shipments.find(expected.group);
        // Has to end the test when the group is missing, since the lines below go through the
        // iterator.
        ASSERT_NE(found, s.shipments.end()) << expected.group;
        EXPECT_EQ(expected.shippingCredit, found->second->shippingCredit) << expected.group;
        EXPECT_EQ(wxString(expected.freeShippingCode), found->second->freeShippingCode)
            << expected.group;
    }

    // The same cart gives the same codes on every run.
    const std::vector<wxString> codes = CartProductCodes(cart);
    // With products of equal price the choice of codes could depend on the run before. Codes and
    // total must come out the same when the cart starts from the codes already in force.
    cart.Recalculate();
    EXPECT_EQ(codes, CartProductCodes(cart));
    EXPECT_EQ(c.total, cart.GetState().total);
}

// The title becomes part of the test name, so a failing row can be told from the others and run by
// itself.
INSTANTIATE_TEST_SUITE_P(Carts, ShoppingCartTotalsTest, ::testing::ValuesIn(kTotalsCases),
                         [](const ::testing::TestParamInfo<TotalsCase>& info) {
                             std::string name;
                             // GoogleTest allows only letters, digits and underscores in these
                             // names and wants each one once, so titles must still differ after
                             // the change: "an empty cart" becomes "an_empty_cart". The cast is
                             // needed because isalnum is undefined for negative char values.
                             for (const char* p = info.param.title; *p; ++p)
                                 name += isalnum((unsigned char)*p) ? *p : '_';
                             return name;
                         });

} // namespace
