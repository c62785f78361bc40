// The demo price list as the served tree holds it, read with the staged demo
// client: every demo book the build writes is priced and ships to Germany,
// and every country and payment method the order pages will offer has its
// fees; the client's shipping note promises only what the list charges.

#include "model/BookFactory.h"
#include "model/SubdirPersistenceStrategy.h"
#include "render/PreshrinkImageProxyFactory.h"
#include "resources/LayoutFile.h"
#include "resources/PageLayoutMap.h"
#include "resources/ResourceStore.h"
#include "shop/PriceListStore.h"
#include "shop/UserPrefsStore.h"
#include "tests/support/ScopedTempDir.h"

#include <gtest/gtest.h>

#include <dirent.h>

#include <ctime>
#include <string>
#include <vector>

namespace {

const std::string kBooks = VELLORA_DEMO_BOOKS_DIR;
const std::string kPriceList = std::string(VELLORA_SERVER_DIR) + "/prices/pricelist.xml";

std::vector<std::string> DemoBookFiles()
{
    std::vector<std::string> files;
    if (DIR* directory = opendir(kBooks.c_str())) {
        while (const dirent* entry = readdir(directory)) {
            const std::string name = entry->d_name;
            if (name.size() > 3 && name.compare(name.size() - 3, 3, ".vl") == 0)
                files.push_back(kBooks + "/" + name);
        }
        closedir(directory);
    }
    return files;
}

class DemoPriceListTest : public testing::Test {
protected:
    void SetUp() override
    {
        ResourceStore::ResetForTesting();
        ResourceStore::SetInstallDirectory(wxString::FromUTF8(VELLORA_STAGE_DIR));
        ASSERT_TRUE(ResourceStore::IsValid());
        prefs_.Load();
        ASSERT_TRUE(prices_.Load()) << kPriceList;
        model_ = prices_.GetModel();
    }

    void TearDown() override { ResourceStore::ResetForTesting(); }

    ScopedTempDir dir_;
    UserPrefsStore prefs_{dir_.WxFile("vellora.xml")};
    PriceListStore prices_{wxString::FromUTF8(kPriceList), &prefs_};
    const PriceModel* model_ = nullptr;
};

} // namespace

TEST_F(DemoPriceListTest, IsValidUntilLateIn2037)
{
    EXPECT_EQ(L"EUR", model_->GetCurrency());
    std::tm late2037{};
    late2037.tm_year = 2037 - 1900;
    late2037.tm_mon = 9;
    late2037.tm_mday = 1;
    late2037.tm_isdst = -1;
    EXPECT_GT(model_->GetExpiry(), int64_t(std::mktime(&late2037)));
    EXPECT_FALSE(model_->IsExpired());
    EXPECT_FALSE(model_->GetMessage().empty());
    EXPECT_FALSE(model_->GetAddress().empty());
}

TEST_F(DemoPriceListTest, EveryDemoBookHasAPriceAndShipsToGermany)
{
    const std::vector<std::string> files = DemoBookFiles();
    ASSERT_GE(files.size(), 7u) << "the build writes the demo books into " << kBooks;
    const Country* germany = prefs_.GetUserPrefs()->FindCountry(L"Deutschland");
    ASSERT_NE(nullptr, germany);
    ASSERT_FALSE(germany->GetPaymentTypes().empty());

    PreshrinkImageProxyFactory images(wxSize(64, 64));
    BookFactory factory(LoadPageLayouts(1), 1, "", "", &images);
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        SubdirPersistenceStrategy loader(&factory, wxString::FromUTF8(file), "Vellora", "1.0");
        const RefPtr<Book> book = loader.LoadBook();
        ASSERT_TRUE(book);
        const unsigned copies = std::max(1u, book->GetRoot()->GetCopyCount());
        const auto price = model_->GetPrice(*book, copies, nullptr);
        EXPECT_GE(price->price.amount, 0);
        EXPECT_GT(price->weight, 0);
        for (PaymentType payment : germany->GetPaymentTypes()) {
            SCOPED_TRACE(PaymentTypeName(payment));
            const auto shipping =
                model_->GetGroupShippingCost(price->group, price->weight, L"Deutschland", payment, 1);
            EXPECT_GE(shipping->shippingFee.amount, 0);
            EXPECT_GE(model_->GetShippingCost(*book, copies, payment)->shippingFee.amount, 0);
        }
        if (book->GetRoot()->GetPageLayout()->GetName() == L"Postkarte A6") {
            const std::vector<uint32_t> sets = {10, 25, 50};
            EXPECT_EQ(sets, model_->GetCopyCounts(*book));
            EXPECT_EQ(10u, copies);
        }
    }
}

// A new product of every format and cover, made as the wizard makes it at
// both ends of the format's page range (formats without a range of their
// own: at the start), has a price.
TEST_F(DemoPriceListTest, EveryFormatAndCoverIsPricedOverItsPageRange)
{
    PreshrinkImageProxyFactory images(wxSize(64, 64));
    BookFactory factory(LoadPageLayouts(1), 1, "", "", &images);
    size_t covers = 0;
    for (const PageLayout& layout : factory.GetLayouts()) {
        std::vector<unsigned> pageCounts = {layout.GetMinPages()};
        if (layout.GetMaxPages() <= 200)
            pageCounts.push_back(layout.GetMaxPages());
        for (const Cover& cover : layout.GetCovers()) {
            ++covers;
            for (unsigned pages : pageCounts) {
                SCOPED_TRACE(layout.GetName() + L"/" + cover.GetName() +
                             wxString::Format(L", %u pages", pages));
                const RefPtr<Book> book =
                    factory.CreateBook(layout.GetName(), wxString(), cover.GetName(), pages);
                ASSERT_TRUE(book);
                const std::vector<uint32_t>& copies = model_->GetCopyCounts(*book);
                ASSERT_FALSE(copies.empty());
                const auto price = model_->GetPrice(*book, std::max(copies.front(), 1u), nullptr);
                EXPECT_GE(price->price.amount, 0);
            }
        }
    }
    EXPECT_GE(covers, 18u); // every cover of the demo formats was asked
}

// The payment page offers the merged table's methods: each must have its
// fees for every product group, or an order could not be completed.
TEST_F(DemoPriceListTest, EveryOfferedCountryAndPaymentMethodHasFees)
{
    const UserPrefs& prefs = *prefs_.GetUserPrefs();
    const std::vector<wxString> expected = {L"Deutschland", L"\u00d6sterreich", L"Schweiz",
                                            L"Luxemburg"};
    for (const wxString& name : expected)
        EXPECT_NE(nullptr, prefs.FindCountry(name)) << name;
    for (const wxString& name : prefs.GetCountryNames()) {
        const Country& country = *prefs.FindCountry(name);
        SCOPED_TRACE(name);
        EXPECT_FALSE(country.GetDisplayName().empty());
        EXPECT_GT(country.GetZipLength(), 0);
        EXPECT_FALSE(country.GetPaymentTypes().empty());
        for (PaymentType payment : country.GetPaymentTypes()) {
            for (const wchar_t* group : {L"Buch", L"Kalender", L"Karte", L"Wandbild"}) {
                SCOPED_TRACE(wxString(group) + L"/" + PaymentTypeName(payment));
                EXPECT_GE(model_->GetGroupShippingCost(group, 1000, name, payment, 1)
                              ->shippingFee.amount,
                          0);
            }
        }
    }
    const Country* luxembourg = prefs.FindCountry(L"Luxemburg");
    ASSERT_NE(nullptr, luxembourg);
    EXPECT_EQ(4, luxembourg->GetZipLength());
    EXPECT_TRUE(luxembourg->HasPaymentMethod(kPaymentInAdvance));
}

// The start and customer pages show the demo client's shipping note. The
// price list has no rule that waives shipping for an order value (its fees
// depend on group, weight, country and payment only), so the note must not
// promise that; it names the cheapest shipment to Germany, and that figure
// must be the list's.
TEST_F(DemoPriceListTest, TheShippingNoteClaimsWhatTheListCharges)
{
    const wxString note = ResourceStore::GetString(L"shipment");
    ASSERT_FALSE(note.empty());
    EXPECT_EQ(wxNOT_FOUND, note.Lower().Find(L"versandkostenfrei")) << note;

    const Country* germany = prefs_.GetUserPrefs()->FindCountry(L"Deutschland");
    ASSERT_NE(nullptr, germany);
    int32_t cheapest = -1;
    for (PaymentType payment : germany->GetPaymentTypes()) {
        for (const wchar_t* group : {L"Buch", L"Kalender", L"Karte", L"Wandbild"}) {
            for (int32_t products : {1, 2}) {
                SCOPED_TRACE(wxString(group) + L"/" + PaymentTypeName(payment));
                const int32_t fee =
                    model_->GetGroupShippingCost(group, 1, L"Deutschland", payment, products)
                        ->shippingFee.amount;
                EXPECT_GT(fee, 0) << "every shipment to Germany costs shipping";
                if (fee >= 0 && (cheapest < 0 || fee < cheapest))
                    cheapest = fee;
            }
        }
    }
    ASSERT_GT(cheapest, 0);
    const wxString figure = wxString::Format(L"%d,%02d Euro", cheapest / 100, cheapest % 100);
    EXPECT_NE(wxNOT_FOUND, note.Find(figure)) << note << " / " << figure;
}
