// The price-list store: loading the cache file, failures that leave no
// model, and the country table it rebuilds in the preferences.

#include "shop/PriceListStore.h"

#include "shop/PriceParser.h"
#include "shop/UserPrefsStore.h"
#include "tests/support/ClientStoreTest.h"
#include "tests/shop/TextLists.h"

#include <gtest/gtest.h>
#include <wx/mstream.h>

#include <string>

namespace {

// Runs the price-list store on real files and checks which model and which countries remain after
// a load, a failed load, a parse without the store and an install. The fixture stages the client's
// countries in a resource archive and loads the preferences; the store then reads its cache file
// and rebuilds the country table in those preferences. Tests of failures load this good list
// first, so that there is a model to lose or to keep.
const char kGoodList[] = R"xml(<PriceList currency="EUR" expires="2000000000">
  <ProductGroup name="g">
    <Country name="Nurland"><PaymentMethod name="Vorauskasse"><Weight max="1"/></PaymentMethod></Country>
    <Country name="Deutschland"><PaymentMethod name="Nachnahme"><Weight max="1"/></PaymentMethod></Country>
    <Country name="Spätland"><PaymentMethod name="Rechnung"><Weight max="1"/></PaymentMethod></Country>
  </ProductGroup>
  <CountryDefinition name="Frühland" displayName="Frühes Land" zipLength="4"/>
  <ProductGroup name="h"><Country name="Frühland">
    <PaymentMethod name="Giropay"><Weight max="1"/></PaymentMethod></Country></ProductGroup>
  <CountryDefinition name="Spätland" displayName="Spätes Land" zipLength="6"/>
  <CountryDefinition name="Deutschland" displayName="Deutschland (DE)" zipLength="6"/>
</PriceList>)xml";

// The client allows Switzerland, which the list does not name, and Germany
// with its own payment methods.
const char kClientCountries[] =
    "<Countries>"
    "<Country name=\"Schweiz\" zipLength=\"4\"><PaymentMethod name=\"Rechnung\"/></Country>"
    "<Country name=\"Deutschland\" zipLength=\"5\"><PaymentMethod name=\"Bankeinzug\"/>"
    "<PaymentMethod name=\"Rechnung\"/></Country>"
    "</Countries>";

// The tests share no state through the fixture: GoogleTest builds a new one for each, with the
// preferences loaded and the price list not yet read.
class PriceListStoreTest : public ClientStoreTest {
protected:
    void SetUp() override
    {
        ClientStoreTest::SetUp();
        // The archive is staged before the preferences load and before a test loads a list, so the
        // client's countries are in place for both.
        UseArchive(fixtures::ResourceArchiveBuilder().Section("Countries", kClientCountries));
        prefs_.Load();
    }

    // Must name the same file as the path given to store_ below, or the tests would write a list
    // that the store does not read.
    std::string CachePath() const { return dir_.File("vellora-cache7.xml"); }

    // Writes `document` as the cache file and loads it.
    bool Load(const std::string& document)
    {
        // The store reads its path, not a string, so the file is written first. Tests that need
        // the file missing or untouched call store_.Load() themselves.
        WriteFileBytes(CachePath(), document);
        return store_.Load();
    }

    // Needs loaded preferences, which SetUp provides: a UserPrefsStore that has not loaded returns
    // null here.
    const UserPrefs& Prefs() const { return *prefs_.GetUserPrefs(); }

    UserPrefsStore prefs_{dir_.WxFile("vellora.xml")};
    // Declared after prefs_, whose address it is given, so it is destroyed before the preferences
    // are.
    PriceListStore store_{dir_.WxFile("vellora-cache7.xml"), &prefs_};
};

} // namespace

TEST_F(PriceListStoreTest, LoadsTheCacheFile)
{
    EXPECT_EQ(nullptr, store_.GetModel());
    ASSERT_TRUE(Load(kGoodList));
    ASSERT_NE(nullptr, store_.GetModel());
    EXPECT_EQ(L"EUR", store_.GetModel()->GetCurrency());
    EXPECT_EQ(2000000000, store_.GetModel()->GetExpiry());
}

TEST_F(PriceListStoreTest, AFailedLoadLeavesNoModel)
{
    // Besides a missing file and two damaged documents, the list holds two well-formed ones that
    // are refused as well: one with another root and one without a currency.
    const char* const documents[] = {
        nullptr, // no file
        "<PriceList currency=\"EUR\"><Message>",
        "<PriceList currency=\"EUR\"><Message></PriceList>",
        "<Coupon currency=\"EUR\"/>",
        "<PriceList expires=\"2000000000\"/>",
    };
    for (const char* document : documents) {
        SCOPED_TRACE(document != nullptr ? document : "no file");
        // Loaded anew in each round, because the round before left no model and the null check at
        // the end would then prove nothing.
        ASSERT_TRUE(Load(kGoodList));
        ASSERT_NE(nullptr, store_.GetModel());
        if (document != nullptr)
            WriteFileBytes(CachePath(), document);
        else
            remove(CachePath().c_str());
        // Calls the store itself, since the fixture's Load would write a file and undo the
        // missing-file case.
        EXPECT_FALSE(store_.Load());
        EXPECT_EQ(nullptr, store_.GetModel());
    }
}

TEST_F(PriceListStoreTest, CountryTableJoinsTheListAndTheClient)
{
    // An earlier table is replaced.
    prefs_.GetUserPrefs()->MergeCountry(Country(L"Altland", 3));
    // "Altland" is absent from the names expected below, so the load must drop the old table and
    // not add to it.
    ASSERT_TRUE(Load(kGoodList));
    // The list's order of first mention, then the client's other countries;
    // "Nurland" has no display name: a shipping table alone names it.
    const Texts names = {L"Deutschland", wxString::FromUTF8("Spätland"),
                         wxString::FromUTF8("Frühland"), L"Schweiz"};
    // The order counts too: the shipping tables mention Deutschland, Spätland and then Frühland,
    // although the definitions come in the order Frühland, Spätland, Deutschland.
    EXPECT_EQ(names, ToTexts(Prefs().GetCountryNames()));

    struct Case {
        const char* name;
        const char* displayName;
        int32_t zipLength;
        std::vector<PaymentType> payments;
    };
    // For Deutschland the list's zip length 6 wins over the client's 5. Its payments are the
    // client's two, Bankeinzug and Rechnung, followed by Nachnahme from the list. Schweiz has no
    // definition in the list and so shows its own name.
    const Case cases[] = {
        // the client's record first, the list's merged into it
        {"Deutschland", "Deutschland (DE)", 6,
         {kPaymentDirectDebit, kPaymentInvoice, kPaymentCashOnDelivery}},
        {"Spätland", "Spätes Land", 6, {kPaymentInvoice}},  // defined after its table
        {"Frühland", "Frühes Land", 4, {kPaymentGiropay}},  // defined before its table
        {"Schweiz", "Schweiz", 4, {kPaymentInvoice}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Country* country = Prefs().FindCountry(wxString::FromUTF8(c.name));
        ASSERT_NE(nullptr, country);
        EXPECT_EQ(wxString::FromUTF8(c.displayName), country->GetDisplayName());
        EXPECT_EQ(c.zipLength, country->GetZipLength());
        EXPECT_EQ(c.payments, country->GetPaymentTypes());
    }
}

TEST_F(PriceListStoreTest, ParsingAListChangesNeitherTheStoreNorThePreferences)
{
    ASSERT_TRUE(Load(kGoodList));
    const PriceModel* model = store_.GetModel();
    const Texts countries = ToTexts(Prefs().GetCountryNames());

    const std::string other = "<PriceList currency=\"CHF\"><CountryDefinition name=\"Neuland\" "
                              "displayName=\"Neu\" zipLength=\"3\"/></PriceList>";
    // Cuts the last three characters, so the text ends inside the closing tag, after a complete
    // country definition has been read.
    const std::string broken = other.substr(0, other.size() - 3);
    for (const std::string& document : {other, broken}) {
        wxMemoryInputStream stream(document.data(), document.size());
        EXPECT_EQ(document == other, ParsePriceList(stream) != nullptr);
        // Compares the pointer, so even an equal model built anew would fail; the currency check
        // then shows that the object was not overwritten in place.
        EXPECT_EQ(model, store_.GetModel());
        EXPECT_EQ(L"EUR", store_.GetModel()->GetCurrency());
        EXPECT_EQ(countries, ToTexts(Prefs().GetCountryNames()));
    }
}

TEST_F(PriceListStoreTest, LoadsBeforeThePreferencesDo)
{
    // Never loaded, so it has no preferences to merge countries into; the list must still load,
    // and must not create them.
    UserPrefsStore unloaded(dir_.WxFile("andere.xml"));
    PriceListStore store(dir_.WxFile("vellora-cache7.xml"), &unloaded);
    WriteFileBytes(CachePath(), kGoodList);
    EXPECT_TRUE(store.Load());
    EXPECT_EQ(nullptr, unloaded.GetUserPrefs());
}

// A downloaded list that reads replaces the cache byte for byte and becomes
// the model, its countries merged; one that does not read, or does not
// open, leaves cache, model and countries as they were. The download is
// the caller's either way.
TEST_F(PriceListStoreTest, OnlyAWholeDownloadedListReplacesTheCacheAndTheModel)
{
    const std::string other = "<PriceList currency=\"CHF\"><CountryDefinition name=\"Neuland\" "
                              "displayName=\"Neu\" zipLength=\"3\"/></PriceList>";
    struct Case {
        const char* name;
        const char* download; // null: no file
        bool installed;
    };
    // The portal's page is well-formed but has the wrong root, so it must be refused for its
    // content and not for a syntax error.
    const Case cases[] = {
        {"a list", other.c_str(), true},
        {"cut off", "<PriceList currency=\"CHF\"><Message>", false},
        {"a portal's page", "<html><body>Anmelden</body></html>", false},
        {"no file", nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts cache, model and countries back to the good list. Without it "Neuland" from the
        // installed case would still be in the table when the refused downloads are checked.
        ASSERT_TRUE(Load(kGoodList));
        const PriceModel* before = store_.GetModel();
        const std::string download = dir_.File("download.xml");
        // Removes the file of the round before, which Install leaves in place; otherwise the last
        // case would find the portal's page. In the first round there may be nothing to remove.
        remove(download.c_str());
        if (c.download != nullptr)
            WriteFileBytes(download, c.download);
        EXPECT_EQ(c.installed, store_.Install(wxString::FromUTF8(download)));
        ASSERT_NE(nullptr, store_.GetModel());
        if (c.installed) {
            EXPECT_EQ(other, ReadFileBytes(CachePath()));
            EXPECT_EQ(L"CHF", store_.GetModel()->GetCurrency());
            EXPECT_NE(nullptr, Prefs().FindCountry(L"Neuland"));
        } else {
            EXPECT_EQ(kGoodList, ReadFileBytes(CachePath()));
            EXPECT_EQ(before, store_.GetModel());
            EXPECT_EQ(nullptr, Prefs().FindCountry(L"Neuland"));
        }
        // The file must exist exactly when the test wrote one, whether the install succeeded or
        // not.
        EXPECT_EQ(c.download != nullptr, FileExists(download)) << "the download is the caller's";
    }
}
