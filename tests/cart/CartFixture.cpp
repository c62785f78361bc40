/*
 * Builds the products, prices, books and coupon answers that cart tests run on. Layouts, the
 * cover, work modes and rules belong to the fixture, while books, the object directory and the
 * coupon query get only pointers to them, so none of these may be used after it is gone. A lookup
 * through Coupons() ends in Answer, which counts it and reads the table SetRules fills.
 */
#include "tests/cart/CartFixture.h"

#include "foundation/ObjectDirectory.h"
#include "tests/support/FakeWorkMode.h"
#include "tests/support/TestBookRoot.h"

namespace {

// The kinds whose quantity comes from the price list's copy counts.
class CartWorkMode : public FakeWorkMode {
public:
    explicit CartWorkMode(bool quantityList) : quantityList_(quantityList) {}
    bool HasQuantityList() const override { return quantityList_; }

private:
    bool quantityList_;
};

// Reports the same page count that AddProduct prices and Key puts into the rule key, so the three
// agree.
class CartBookRoot : public TestBookRoot {
public:
    CartBookRoot(const PageLayout* layout, const Cover* cover) : TestBookRoot(layout, cover) {}
    unsigned GetTotalPageCount() override { return kCartBookPages; }
};

} // namespace

void CartFixture::SetUp()
{
    for (int type = kProductPhotoBook; type <= kProductCanvas; ++type) {
        const bool quantityList = type >= kProductPostcard && type <= kProductFlipchart;
        workModes_.push_back(std::make_unique<CartWorkMode>(quantityList));
        // The directory gets a raw pointer. It stays valid while workModes_ grows, because only
        // the unique_ptrs move, not the objects.
        RegisterObject("workmode", PageLayout::GetProductTypeName(type), workModes_.back().get());
    }
}

CouponQuery CartFixture::Coupons()
{
    return [this](const wxString& layout, const wxString& cover, const wxString& pages,
                  const wxString& code) { return Answer(layout, cover, pages, code); };
}

void CartFixture::TearDown()
{
    // Clears the entries before the fixture's members, and with them the work modes, are
    // destroyed.
    for (int type = kProductPhotoBook; type <= kProductCanvas; ++type)
        RegisterObject("workmode", PageLayout::GetProductTypeName(type), nullptr);
}

void CartFixture::AddProduct(const wxString& name, int32_t price, uint32_t taxRate,
                             const wxString& group, int32_t discount, ProductType type)
{
    AddFormat(name, type);
    model_.AddProduct(name, taxRate, group);
    model_.AddPageCountPrice(name, L"C", 0, kCartBookPages, price, 100, 0);
    if (discount != 0)
        model_.AddDiscount(name, 1, kDiscountFixed, discount);
}

void CartFixture::AddFormat(const wxString& name, ProductType type)
{
    PageLayoutFields fields;
    fields.type = type;
    // A second call for the same name destroys the earlier layout, whose address a book may
    // already have received, so add the format before calling MakeBook.
    layouts_[name] = std::make_unique<PageLayout>(name, name, fields);
}

void CartFixture::AddShipping(const wxString& group, int32_t fee, int32_t paymentFee,
                              int32_t extraFee, ShippingMethod method)
{
    model_.AddCountryShippingPrice(group, 1000000, kCartCountry, kPaymentInvoice, method, fee,
                                   paymentFee, extraFee, fee);
}

const PageLayout& CartFixture::Layout(const wxString& name)
{
    // The first use of a name inserts a null entry, which is filled through this reference.
    std::unique_ptr<PageLayout>& layout = layouts_[name];
    if (!layout)
        layout = std::make_unique<PageLayout>(name, name, PageLayoutFields());
    return *layout;
}

RefPtr<Book> CartFixture::MakeBook(const wxString& name)
{
    RefPtr<Book> book = RefPtr<Book>::Adopt(
        new Book(std::make_unique<CartBookRoot>(&Layout(name), &cover_), nullptr, L"hash"));
    book->SetPath(L"/books/" + name + L".vl");
    return book;
}

void CartFixture::SetRules(const wxString& product, const wxString& code,
                           std::optional<CouponList> rules)
{
    // Overwriting a rule also changes or destroys the list that earlier answers for this key point
    // to.
    rules_[Key(product, code)] = std::move(rules);
}

CartFixture::RuleKey CartFixture::Key(const wxString& product, const wxString& code)
{
    // Must equal what the cart asks with, here cover "C" and pages "24". A lookup with other
    // values counts in TotalCalls but not in Calls.
    return {product, L"C", wxString::Format("%u", kCartBookPages), code};
}

int CartFixture::Calls(const wxString& product, const wxString& code) const
{
    const auto found = calls_.find(Key(product, code));
    return found != calls_.end() ? found->second : 0;
}

int CartFixture::TotalCalls() const
{
    int total = 0;
    for (const auto& [key, count] : calls_)
        total += count;
    return total;
}

const CouponList* CartFixture::Answer(const wxString& layout, const wxString& cover,
                                      const wxString& pages, const wxString& code)
{
    // The key copies its strings, so it does not depend on the arguments while the callback runs.
    const RuleKey key{layout, cover, pages, code};
    ++calls_[key];
    if (whileLookingUp_)
        whileLookingUp_();
    // Searched after the callback, so rules it sets already count for this answer. A missing entry
    // and a nullopt both give null, but an empty list gives a pointer to that list.
    const auto found = rules_.find(key);
    return found != rules_.end() && found->second ? &*found->second : nullptr;
}
