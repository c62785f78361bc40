// Price lists nobody here wrote, each the demo list with one fault, reach the
// designer the way a download does: read by the price-list store, which
// only then replaces the cache, and put to a cart with the demo books (those
// the build writes, by name: other files in their folder are not read).
// Whatever the list says, the bill is never negative or absurd: a damaged
// list leaves the cached one (and its prices) in place, a refused figure
// makes a shipment impossible or a product unavailable, and a discount ends
// at its line.

#include "foundation/ObjectDirectory.h"
#include "model/BookFactory.h"
#include "model/SubdirPersistenceStrategy.h"
#include "render/PreshrinkImageProxyFactory.h"
#include "resources/LayoutFile.h"
#include "resources/PageLayoutMap.h"
#include "resources/ResourceStore.h"
#include "shop/PriceListStore.h"
#include "shop/UserPrefsStore.h"
#include "cart/ShoppingCart.h"
#include "tests/support/FakeWorkMode.h"
#include "tools/DemoBookBuilder.h"
#include "tests/support/ScopedTempDir.h"

#include <gtest/gtest.h>


#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

const std::string kHostileDemoList = std::string(VELLORA_SERVER_DIR) + "/prices/pricelist.xml";

// The two demo books the faults below aim at.
const wchar_t kPhotoBook[] = L"Fotobuch A4 Hardcover.vl"; // "A4 hoch", 26 pages: 3085
const wchar_t kCanvas[] = L"Leinwand.vl";                 // "Leinwand 40x30", the last layout

class HostileListWorkMode : public FakeWorkMode {
public:
    explicit HostileListWorkMode(bool quantityList) : quantityList_(quantityList) {}
    bool HasQuantityList() const override { return quantityList_; }

private:
    bool quantityList_;
};

// What a cart made of the demo books, as far as the customer pays it.
struct HostileBill {
    std::vector<int32_t> prices;  // per product, in book-file order; -1: not offered
    std::vector<int64_t> amounts; // the same products' amounts
    int32_t goodsTotal, discountedGoods, shippingTotal, paymentFee, extraFee, total, grandTotal;
    bool orderable, shippable;
};

bool operator==(const HostileBill& a, const HostileBill& b)
{
    return a.prices == b.prices && a.amounts == b.amounts && a.goodsTotal == b.goodsTotal &&
           a.discountedGoods == b.discountedGoods && a.shippingTotal == b.shippingTotal &&
           a.paymentFee == b.paymentFee && a.extraFee == b.extraFee && a.total == b.total &&
           a.grandTotal == b.grandTotal && a.orderable == b.orderable &&
           a.shippable == b.shippable;
}

std::ostream& operator<<(std::ostream& out, const HostileBill& bill)
{
    out << "amounts";
    for (int64_t amount : bill.amounts)
        out << ' ' << amount;
    return out << ", goods " << bill.goodsTotal << '/' << bill.discountedGoods << ", shipping "
               << bill.shippingTotal << ", fees " << bill.paymentFee << '/' << bill.extraFee
               << ", total " << bill.total << '/' << bill.grandTotal << ", orderable "
               << bill.orderable << ", shippable " << bill.shippable;
}

struct HostileCase {
    const char* title;
    // Every occurrence of `from` in the demo list becomes `to`.
    const char* from;
    const char* to;
    PaymentType payment;
    // The list is refused: the cache keeps the demo list and the bill is
    // the demo's.
    bool damaged;
    // Otherwise: whether the cart can still ship, and the book whose line
    // ends at 0 through its discount or is not offered (its product
    // refused: it has no group, so nothing ships), every other line and the
    // fees staying as in the demo bill.
    bool shippable = true;
    const wchar_t* cappedBook = nullptr;
    const wchar_t* refusedBook = nullptr;
};

const HostileCase kHostileCases[] = {
    {"the demo list as it is", "", "", kPaymentInvoice, false},
    {"blanks around a price", "price=\"3085\"", "price=\" 3085 \"", kPaymentInvoice, false},

    // Money that is not a whole number of cents in range: the longest-prefix
    // rule would have read 30, 1, 0 or 0 cents.
    {"a price with decimals", "price=\"3085\"", "price=\"30.85\"", kPaymentInvoice, true},
    {"a price in exponent form", "price=\"3085\"", "price=\"1e308\"", kPaymentInvoice, true},
    {"a price that is no number", "price=\"3085\"", "price=\"NaN\"", kPaymentInvoice, true},
    {"a hexadecimal price", "price=\"3085\"", "price=\"0x1000\"", kPaymentInvoice, true},
    {"an empty price", "price=\"3085\"", "price=\"\"", kPaymentInvoice, true},
    {"a price with a tail", "price=\"3085\"", "price=\"3085 Cent\"", kPaymentInvoice, true},
    {"a price beyond 32 bits", "price=\"3085\"", "price=\"2147483648\"", kPaymentInvoice, true},
    {"a price below 32 bits", "price=\"3085\"", "price=\"-2147483649\"", kPaymentInvoice, true},
    {"a price in other digits", "price=\"3085\"", "price=\"\xef\xbc\x93\xef\xbc\x90\"",
     kPaymentInvoice, true},
    {"an option price with decimals", "name=\"glanz\" price=\"650\"",
     "name=\"glanz\" price=\"6.50\"", kPaymentInvoice, true},
    {"a fixed discount with decimals", "amount=\"1500\"", "amount=\"15.00\"", kPaymentInvoice,
     true},
    {"a shipping fee with a comma", "shippingFee=\"395\"", "shippingFee=\"3,95\"",
     kPaymentInvoice, true},
    {"a second shipping fee with decimals", "shippingFee2=\"295\"", "shippingFee2=\"2.95\"",
     kPaymentInvoice, true},
    {"a net payment fee in exponent form", "paymentFee=\"150\"", "paymentFee=\"1.5e2\"",
     kPaymentInvoice, true},
    {"a gross payment fee in hexadecimal", "paymentFeeInclTax=\"99\"",
     "paymentFeeInclTax=\"0x63\"", kPaymentCreditCard, true},
    {"a net payment fee whose gross leaves 32 bits", "paymentFee=\"600\"",
     "paymentFee=\"2147483647\"", kPaymentCashOnDelivery, true},
    {"the most negative net payment fee", "paymentFee=\"600\"", "paymentFee=\"-2147483648\"",
     kPaymentCashOnDelivery, true},

    // Whole numbers the cart must not turn into a negative bill.
    {"a negative net payment fee", "paymentFee=\"150\"", "paymentFee=\"-100000\"",
     kPaymentInvoice, false, false},
    {"the most negative gross payment fee", "paymentFeeInclTax=\"99\"",
     "paymentFeeInclTax=\"-2147483648\"", kPaymentCreditCard, false, false},
    {"a negative extra fee", "paymentFee=\"600\"",
     "paymentFeeInclTax=\"476\" extraFee=\"-100000\"", kPaymentCashOnDelivery, false, false},
    {"a negative shipping fee", "shippingFee=\"395\"", "shippingFee=\"-100000\"",
     kPaymentInvoice, false, false},
    {"a fixed quantity discount beyond its line",
     "<Discount type=\"percent\" bookCount=\"5\" amount=\"500\"/>",
     "<Discount type=\"fixed\" bookCount=\"1\" amount=\"5000\"/>", kPaymentInvoice, false, true,
     kPhotoBook},
    {"a quantity discount of 200 %", "<Discount type=\"percent\" bookCount=\"5\" amount=\"500\"/>",
     "<Discount type=\"percent\" bookCount=\"1\" amount=\"20000\"/>", kPaymentInvoice, false,
     true, kPhotoBook},
    // Read unsigned, "-1" was a rate of 42949672,95 %, and the payment fees
    // after the last layout were taxed at it.
    {"a negative tax rate", "<PageLayout name=\"Leinwand 40x30\" tax=\"1900\"",
     "<PageLayout name=\"Leinwand 40x30\" tax=\"-1\"", kPaymentInvoice, false, false, nullptr,
     kCanvas},
    {"a tax rate above 100 %", "<PageLayout name=\"A4 hoch\" tax=\"700\"",
     "<PageLayout name=\"A4 hoch\" tax=\"10001\"", kPaymentInvoice, false, false, nullptr,
     kPhotoBook},
};

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to)
{
    if (from.empty())
        return text;
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

class HostilePriceListTest : public testing::Test {
protected:
    void SetUp() override
    {
        ResourceStore::ResetForTesting();
        ResourceStore::SetInstallDirectory(wxString::FromUTF8(VELLORA_STAGE_DIR));
        ASSERT_TRUE(ResourceStore::IsValid());
        for (int type = kProductPhotoBook; type <= kProductCanvas; ++type) {
            workModes_.push_back(std::make_unique<HostileListWorkMode>(
                type >= kProductPostcard && type <= kProductFlipchart));
            RegisterObject("workmode", PageLayout::GetProductTypeName(type),
                           workModes_.back().get());
        }
        prefs_.Load();
        demo_ = ReadFileBytes(kHostileDemoList);
        ASSERT_FALSE(demo_.empty()) << kHostileDemoList;

        factory_ = std::make_unique<BookFactory>(LoadPageLayouts(1), 1, "", "", &images_);
        const wxString folder = wxString::FromUTF8(VELLORA_DEMO_BOOKS_DIR) + L"/";
        for (const DemoBookBuilder::Entry& entry : DemoBookBuilder::GetDemoBooks())
            names_.push_back(wxString::FromUTF8(entry.fileName));
        std::sort(names_.begin(), names_.end());
        for (const wxString& file : names_) {
            SubdirPersistenceStrategy loader(factory_.get(), folder + file, "Vellora", "1.0");
            RefPtr<Book> book = loader.LoadBook();
            ASSERT_TRUE(book) << file;
            book->SetPath(folder + file);
            books_.push_back(std::move(book));
        }
        for (const wchar_t* aimed : {kPhotoBook, kCanvas})
            ASSERT_NE(names_.end(), std::find(names_.begin(), names_.end(), aimed)) << aimed;
    }

    void TearDown() override
    {
        for (int type = kProductPhotoBook; type <= kProductCanvas; ++type)
            RegisterObject("workmode", PageLayout::GetProductTypeName(type), nullptr);
        ResourceStore::ResetForTesting();
    }

    size_t IndexOf(const wxString& file) const
    {
        return size_t(std::find(names_.begin(), names_.end(), file) - names_.begin());
    }

    // Every demo book in a cart priced by the store's current model; checks
    // what must hold for any price list.
    HostileBill Bill(PaymentType payment)
    {
        HostileBill bill{};
        const PriceModel* model = store_.GetModel();
        EXPECT_NE(nullptr, model);
        if (model == nullptr)
            return bill;
        ShoppingCart cart(model, CouponQuery(), payment, L"Deutschland");
        for (const RefPtr<Book>& book : books_) {
            book->IncRef(); // the cart's
            EXPECT_TRUE(cart.AddDocument(book.get()));
        }
        const CartState& s = cart.GetState();
        for (const auto& entry : s.entries) {
            SCOPED_TRACE(entry->GetPath());
            EXPECT_GE(entry->GetAmount(), 0);
            EXPECT_LE(entry->price->taxRate, 10000u);
            // A negative discount is a surcharge the list may ask for; one
            // beyond the line would pay for other products.
            EXPECT_LE(entry->price->discountAmount.amount,
                      std::max(entry->price->price.amount, 0));
            bill.prices.push_back(entry->price->price.amount);
            bill.amounts.push_back(entry->GetAmount());
        }
        for (int32_t figure : {s.goodsTotal, s.discountedGoods, s.shippingTotal, s.paymentFee,
                               s.extraFee, s.total, s.grandTotal})
            EXPECT_GE(figure, 0);
        EXPECT_EQ(s.grandTotal, s.total + s.extraFee);
        for (const auto& [rate, vat] : s.vatByRate) {
            EXPECT_LE(rate, 10000u);
            EXPECT_GE(vat, 0);
        }
        bill.goodsTotal = s.goodsTotal;
        bill.discountedGoods = s.discountedGoods;
        bill.shippingTotal = s.shippingTotal;
        bill.paymentFee = s.paymentFee;
        bill.extraFee = s.extraFee;
        bill.total = s.total;
        bill.grandTotal = s.grandTotal;
        bill.orderable = s.orderable;
        bill.shippable = s.shippable;
        return bill;
    }

    ScopedTempDir dir_;
    std::string demo_;
    UserPrefsStore prefs_{dir_.WxFile("vellora.xml")};
    PriceListStore store_{dir_.WxFile("vellora-cache7.xml"), &prefs_};
    PreshrinkImageProxyFactory images_{wxSize(64, 64)};
    std::unique_ptr<BookFactory> factory_;
    std::vector<std::unique_ptr<WorkMode>> workModes_;
    std::vector<wxString> names_;
    std::vector<RefPtr<Book>> books_;
};

} // namespace

TEST_F(HostilePriceListTest, NoListMakesABillNegativeOrPricesFromDamagedMoney)
{
    const std::string cache = dir_.File("vellora-cache7.xml");
    const std::string download = dir_.File("download.xml");
    for (const HostileCase& c : kHostileCases) {
        SCOPED_TRACE(c.title);
        const std::string hostile = ReplaceAll(demo_, c.from, c.to);
        ASSERT_TRUE(*c.from == '\0' || hostile != demo_) << "the fault must be in the list";

        // The cache holds the demo list, loaded, as after the last start.
        ASSERT_TRUE(WriteFileBytes(cache, demo_));
        ASSERT_TRUE(store_.Load());
        const HostileBill demoBill = Bill(c.payment);
        ASSERT_TRUE(demoBill.orderable && demoBill.shippable) << demoBill;

        // The download is read and only then replaces the cache and the
        // model; a damaged one leaves both.
        ASSERT_TRUE(WriteFileBytes(download, hostile));
        EXPECT_EQ(!c.damaged, store_.Install(wxString::FromUTF8(download)));
        EXPECT_TRUE((c.damaged ? demo_ : hostile) == ReadFileBytes(cache))
            << "a damaged list must leave the cache as it was";
        ASSERT_NE(nullptr, store_.GetModel());
        const HostileBill bill = Bill(c.payment);

        if (c.damaged || (c.shippable && !c.cappedBook && !c.refusedBook)) {
            EXPECT_EQ(demoBill, bill);
            continue;
        }
        EXPECT_EQ(c.shippable, bill.shippable) << bill;
        EXPECT_EQ(c.refusedBook == nullptr, bill.orderable) << bill;
        if (c.cappedBook || c.refusedBook) {
            EXPECT_EQ(demoBill.paymentFee, bill.paymentFee) << "fees keep their tax rate";
            EXPECT_EQ(demoBill.extraFee, bill.extraFee);
        }
        ASSERT_EQ(names_.size(), bill.amounts.size());
        for (size_t i = 0; i < names_.size(); ++i) {
            SCOPED_TRACE(names_[i]);
            const bool aimed = names_[i] == c.cappedBook || names_[i] == c.refusedBook;
            EXPECT_EQ(aimed ? 0 : demoBill.amounts[i], bill.amounts[i]);
        }
        if (c.cappedBook) {
            const size_t i = IndexOf(c.cappedBook);
            EXPECT_GT(demoBill.amounts[i], 0);
            EXPECT_EQ(demoBill.prices[i], bill.prices[i]) << "the price stays, the discount ends";
        }
        if (c.refusedBook) {
            EXPECT_EQ(-1, bill.prices[IndexOf(c.refusedBook)]);
        }
    }
}
