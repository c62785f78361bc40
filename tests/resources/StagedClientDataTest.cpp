// The demo client configuration as the build stages it: what the designer
// started from the build folder sees.

#include "foundation/StatefulParser.h"
#include "resources/ResourceParser.h"
#include "resources/ResourceStore.h"
#include "tests/support/ScopedTempDir.h"
#include "tests/support/TextFixtures.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using fixtures::U8;

// Writes no files of its own: the store reads the staged folder directly. The expected values
// below therefore have to follow every change to the demo client's data, and the folder must be
// staged before the tests run.
class StagedClientDataTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Drops whatever an earlier test in the same process loaded, as the store would otherwise
        // go on answering from that.
        ResourceStore::ResetForTesting();
        ResourceStore::SetInstallDirectory(wxString::FromUTF8(VELLORA_STAGE_DIR));
    }
    // Keeps the demo client from showing up in tests that run later in this process.
    void TearDown() override { ResourceStore::ResetForTesting(); }
};

TEST_F(StagedClientDataTest, TheDemoClientWithTheWebShopOrigin)
{
    ASSERT_TRUE(ResourceStore::IsValid());
    const Mandant* mandant = ResourceStore::GetMandant();
    ASSERT_NE(mandant, nullptr);
    EXPECT_EQ(mandant->GetName(), "musterlabor");
    EXPECT_EQ(mandant->GetDisplayName(), "Vellora Musterlabor");
    // "origin.db" overrides the configuration's 1001 "DEMO".
    EXPECT_EQ(mandant->GetId(), 1002u);
    // Id and origin come from the same file and are replaced as a pair.
    EXPECT_EQ(mandant->GetOrigin(), "WEBSHOP");
    EXPECT_EQ(mandant->GetUpdateURL(), "http://127.0.0.1:18080/update/updates.xml");
    EXPECT_EQ(mandant->GetPriceURL(), "http://127.0.0.1:18080/prices/pricelist.xml");
    EXPECT_EQ(mandant->GetCouponURL(), "http://127.0.0.1:18080/coupon");
    EXPECT_EQ(mandant->GetTemplateURL(), "http://127.0.0.1:18080/templates/packages.xml");

    // The text contains a dash outside ASCII, so it is compared as UTF-8.
    EXPECT_EQ(U8(ResourceStore::GetString("barcode")), "Vellora Musterlabor – Druckauftrag");
    EXPECT_EQ(ResourceStore::GetDefaultFontName(), "DejaVu Sans");
    EXPECT_EQ(ResourceStore::GetDefaultFontSize(), 12u);
    EXPECT_EQ(ResourceStore::GetGuiFontName(), "DejaVu Sans");
    EXPECT_EQ(ResourceStore::GetGuiFontSize(), 9u);

    const ExportOptions* options = ResourceStore::GetExportOptions();
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->GetMethodCount(), 3);
    const ExportMethod* upload = options->GetMethod(kExportUpload);
    ASSERT_NE(upload, nullptr);
    EXPECT_EQ(upload->GetDisplayName(), "Hochladen");
    // Parameter names are put together from field, kind and a number, for example "host-order-0".
    // All 15 combinations must have a value.
    for (const char* kind : {"order", "data", "finish"}) {
        for (const char* field : {"host", "proto", "dir", "user", "pass"})
            EXPECT_FALSE(upload->GetParameter(wxString::Format("%s-%s-0", field, kind)).empty())
                << field << "-" << kind;
    }
    // Asks only whether the parameter exists, so an empty value would pass.
    EXPECT_TRUE(upload->HasParameter("host-data-1"));
    EXPECT_EQ(options->GetMethod(kExportDisc)->GetName(), "cd");
    EXPECT_EQ(options->GetMethod(kExportFolder)->GetName(), "ordner");

    const wxArrayString& countries = ResourceStore::GetCountries();
    // Fatal, because the entries are indexed right below.
    ASSERT_EQ(countries.size(), 3u);
    EXPECT_EQ(countries[0], "Deutschland");
    EXPECT_EQ(U8(countries[1]), "Österreich");
    EXPECT_EQ(countries[2], "Schweiz");
    EXPECT_EQ(ResourceStore::FindCountry("Deutschland")->GetPaymentTypes().size(), 5u);
    // Looks the country up by the string from the list itself, which avoids converting a narrow
    // literal with an umlaut.
    EXPECT_EQ(ResourceStore::FindCountry(countries[1])->GetZipLength(), 4);
    // Comparing whole vectors also rules out further payment types.
    const std::vector<PaymentType> invoiceOnly = {kPaymentInvoice};
    EXPECT_EQ(ResourceStore::FindCountry("Schweiz")->GetPaymentTypes(), invoiceOnly);

    const wxArrayString& shapes = ResourceStore::GetShapes();
    ASSERT_EQ(shapes.size(), 4u);
    EXPECT_EQ(shapes[0], "oval");
    EXPECT_EQ(shapes[3], "heart");
    EXPECT_EQ(ResourceStore::GetGraphics().size(), 5u);
}

// Every key the program looks up is answered by the demo client.
TEST_F(StagedClientDataTest, EveryInventoryKeyResolves)
{
    // Strings may be empty ("style"), so their presence is read from the
    // staged configuration itself.
    const auto stream = ResourceStore::OpenStream("resource.xml");
    ASSERT_TRUE(stream);
    // GetString answers "" for a missing key as well as for an empty text, so it cannot tell the
    // two apart. The parser feeds the reader, and the tables are taken from it once parsing has
    // succeeded.
    ResourceParser reader;
    StatefulParser parser(&reader);
    ASSERT_TRUE(parser.Parse(*stream));
    const ResourceTables tables = reader.TakeTables();
    // The table is absent if the configuration has no strings section, and the loop below
    // dereferences it.
    ASSERT_TRUE(tables.strings);

    // Every failed lookup returns this same object, so its address identifies a failure.
    const wxBitmap& placeholder = ResourceStore::GetBitmap("no such image");
    std::istringstream inventory(ReadFileBytes(VELLORA_SOURCE_DIR "/data/client/resource-keys.txt"));
    int keys = 0;
    std::string line;
    while (std::getline(inventory, line)) {
        // Blank lines and lines starting with '#' are not keys and do not count.
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream words(line);
        std::string kind;
        std::string key;
        // A key runs to the end of the line: some hold blanks (format names).
        words >> kind >> std::ws;
        // Reading with >> would stop at the first blank. For a line "string two words" the kind is
        // "string" and the key "two words".
        std::getline(words, key);
        const wxString wxKey = wxString::FromUTF8(key);
        ++keys;
        if (kind == "string") {
            // Counts the entry itself, so a key with an empty text passes.
            EXPECT_EQ(tables.strings->count(wxKey), 1u) << key;
        } else if (kind == "colour") {
            EXPECT_TRUE(ResourceStore::GetColour(wxKey).IsOk()) << key;
        } else if (kind == "image") {
            const wxBitmap& bitmap = ResourceStore::GetBitmap(wxKey);
            // IsOk alone would not notice a missing image, since the placeholder is a valid bitmap
            // too.
            EXPECT_NE(&bitmap, &placeholder) << key;
            EXPECT_TRUE(bitmap.IsOk()) << key;
        } else {
            // Reports the line and goes on, so one run shows all bad entries.
            ADD_FAILURE() << "unknown kind in resource-keys.txt: " << line;
        }
    }
    // If the inventory could not be read, the loop would run zero times and check nothing.
    // Requiring at least 62 keys makes that case fail.
    EXPECT_GE(keys, 2 + 29 + 31);
}

} // namespace
