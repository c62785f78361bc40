/*
 * Sets up a shopping cart with prices, coupon rules and books for tests of the order pages.
 * Formats go into tables by name, and books are made from these tables, so a format must be added
 * before its first book. The order run holds the cart and works on a bare pointer to the price
 * model, so host and run are taken down before the model is replaced.
 */
#include "CartPageFixture.h"

#include "cart/CouponQuery.h"
#include "tests/support/RegisteredWorkMode.h"
#include "tests/support/TestBookRoot.h"

namespace {

// Reports the page count that AddPricedFormat uses for its price, whatever the layout says.
class FixtureBookRoot : public TestBookRoot {
public:
    FixtureBookRoot(const PageLayout* layout, const Cover* cover) : TestBookRoot(layout, cover) {}
    unsigned GetTotalPageCount() override { return kFixturePages; }
};

// An option without values becomes a custom one, any other a single choice.
std::unique_ptr<UserOption> MakeOption(const FixtureOption& fixture)
{
    auto option = std::make_unique<UserOption>(
        fixture.name, fixture.name,
        fixture.values.empty() ? UserOption::kCustom : UserOption::kSingle);
    for (const auto& [name, text] : fixture.values) {
        auto value = std::make_unique<UserOptionValue>(name);
        value->SetText(text);
        option->AddValue(std::move(value));
    }
    return option;
}

} // namespace

void CartPageFixture::SetUp()
{
    WizardPageFixture::SetUp();
    // A failure leaves SetUp here, before a cart is made.
    ASSERT_NE(RegisteredWorkMode(kProductPhotoBook), nullptr);
    NewCart();
}

void CartPageFixture::TearDown()
{
    ResetHost();
    run_.reset();
    books_.clear();
    WizardPageFixture::TearDown();
}

void CartPageFixture::AddFormat(const wxString& name, ProductType type,
                                const std::vector<FixtureOption>& layoutOptions,
                                const std::vector<FixtureOption>& coverOptions)
{
    PageLayoutFields fields;
    fields.type = type;
    auto layout = std::make_unique<PageLayout>(name, name + L" Format", fields);
    for (const FixtureOption& option : layoutOptions)
        layout->AddUserOption(MakeOption(option));
    auto cover = std::make_unique<Cover>(L"C", L"Einband", CoverFields());
    for (const FixtureOption& option : coverOptions)
        cover->AddUserOption(MakeOption(option));
    // Adding a name again destroys its former layout and cover, to which books made earlier hold
    // bare pointers.
    layouts_[name] = std::move(layout);
    covers_[name] = std::move(cover);
}

void CartPageFixture::AddPricedFormat(const wxString& name, ProductType type, int32_t price,
                                      const wxString& group, uint32_t taxRate)
{
    // A format added before keeps its options; the type is then ignored.
    if (!layouts_.count(name))
        AddFormat(name, type);
    model_->AddProduct(name, taxRate, group);
    model_->AddPageCountPrice(name, L"C", 0, kFixturePages, price, 100, 0);
}

void CartPageFixture::AddShipping(const wxString& group, int32_t fee, int32_t paymentFee,
                                  int32_t extraFee)
{
    // Country and payment type match the customer that NewCart sets up.
    model_->AddCountryShippingPrice(group, 1000000, L"DE", kPaymentInvoice, kShippingPost, fee,
                                  paymentFee, extraFee, fee);
}

void CartPageFixture::SetRules(const wxString& format, const wxString& code, CouponList rules)
{
    rules_[{format, code}] = std::move(rules);
}

RefPtr<Book> CartPageFixture::MakeBook(const wxString& format, const wxString& file,
                                       const wxString& path)
{
    // An unknown format throws here. The book's first reference is adopted, and books_ keeps
    // another until TearDown.
    RefPtr<Book> book = RefPtr<Book>::Adopt(new Book(
        std::make_unique<FixtureBookRoot>(layouts_.at(format).get(), covers_.at(format).get()),
        nullptr, L"hash"));
    book->SetPath(path.empty() ? L"/books/" + file + L".vl" : path);
    books_.push_back(book);
    return book;
}

bool CartPageFixture::Add(const RefPtr<Book>& book)
{
    // This reference is meant for the cart and is taken back if the cart refuses the book.
    book->IncRef();
    if (Cart().AddDocument(book.get()))
        return true;
    book->DecRef();
    return false;
}

RefPtr<Book> CartPageFixture::AddBook(const wxString& format, const wxString& file)
{
    RefPtr<Book> book = MakeBook(format, file);
    EXPECT_TRUE(Add(book)) << file;
    return book;
}

ShoppingCart& CartPageFixture::NewCart()
{
    // Assigning run_ below destroys the old cart, so references returned earlier end here.
    ResetHost();
    CustomerData customer;
    customer.paymentType = kPaymentInvoice;
    customer.billing.country = L"DE";
    // The rule table answers for the codes.
    const CouponQuery coupons = [this](const wxString& layout, const wxString&, const wxString&,
                                       const wxString& code) -> const CouponList* {
        // Looked up at each query, so rules set after the cart was made count too.
        const auto found = rules_.find({layout, code});
        return found != rules_.end() ? &found->second : nullptr;
    };
    run_ = std::make_unique<OrderRun>(model_.get(), coupons, customer);
    return run_->GetCart();
}

void CartPageFixture::ResetModel()
{
    ResetHost();
    // The run goes before the model it points to. Prices are lost; formats, rules and books stay.
    run_.reset();
    model_ = std::make_unique<SimplePriceModel>(L"EUR", 0);
    NewCart();
}
