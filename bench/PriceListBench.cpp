// Loading a large price list: a generated document of about 5 MB (a few
// hundred formats with two covers of 50 page counts each, page-count and
// cover options, discounts, shipping tables for 20 countries), written to a
// file. (a) raw expat with empty handlers reads the file in 64 KiB blocks
// (bench/ExpatReference.h); (b) PriceListStore::Load reads it as the designer
// reads its cache, the rebuild of the preferences' country table included.
// Prints both times and the ratio (target: at most 3).

#include "bench/BenchSupport.h"
#include "bench/ExpatReference.h"
#include "resources/ResourceStore.h"
#include "shop/PriceListStore.h"
#include "shop/UserPrefsStore.h"

#include <wx/init.h>
#include <wx/log.h>
#include <wx/wfstream.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>

namespace {

// MakePriceList tests this limit before it adds a format, so the finished document runs past
// 5,000,000 bytes by less than one format plus the closing elements.
constexpr size_t kTargetSize = 5 * 1000 * 1000;
constexpr int kPageCounts = 50;
constexpr int kCountries = 20;
const char* const kPayments[] = {"Nachnahme", "Bankeinzug", "Rechnung", "Kreditkarte",
                                 "Vorauskasse"};
const char* const kGroups[] = {"Buch", "Kalender", "Karte", "Wandbild"};

// The format's number picks everything that varies between formats. Format 5 is odd, so its tax is
// 1900, and 5 % 4 = 1 gives it the group "Kalender". As there are four groups, a group's index and
// the number share their parity: "Buch" and "Karte" get 700, "Kalender" and "Wandbild" 1900. The
// number also serves as an index, so it must not be negative.
std::string MakeFormat(int format)
{
    // Holds one fragment at a time. snprintf cuts a longer text short, which would leave the XML
    // broken, so a longer template needs a larger buffer here.
    char line[512];
    std::string xml;
    std::snprintf(line, sizeof line,
                  "  <PageLayout name=\"Format %d\" tax=\"%d\" group=\"%s\">\n    <Covers>\n",
                  format, format % 2 == 0 ? 700 : 1900, kGroups[format % 4]);
    xml += line;
    for (const char* cover : {"Hardcover", "Softcover"}) {
        std::snprintf(line, sizeof line, "      <Cover name=\"%s\">\n        <PageCounts>\n", cover);
        xml += line;
        for (int i = 0; i < kPageCounts; ++i) {
            // Runs over the even counts from 24 (i = 0) to 122 (i = 49), so no count appears twice
            // in this list of a cover.
            const int pages = 24 + 2 * i;
            // The last entry, i = 49, has count 122, price 1995 + 2205 = 4200, weight 500 + 441 =
            // 941 and an option price of 25 * 122 = 3050.
            std::snprintf(line, sizeof line,
                          "          <PageCount count=\"%d\" price=\"%d\" weight=\"%d\" "
                          "packing=\"150\">\n            <Option name=\"Papier\"><Value "
                          "name=\"glanz\" price=\"%d\"/></Option>\n          </PageCount>\n",
                          pages, 1995 + 45 * i, 500 + 9 * i, 25 * pages);
            xml += line;
        }
        xml += "          <CopyCount count=\"10\"><PageCount count=\"24\" price=\"15000\" "
               "weight=\"5000\" packing=\"300\"/></CopyCount>\n        </PageCounts>\n"
               "        <Options><Option name=\"Veredelung\"><Value name=\"nein\" price=\"0\"/>"
               "<Value name=\"ja\" price=\"990\"/></Option></Options>\n      </Cover>\n";
    }
    xml += "    </Covers>\n    <Options><Option name=\"Papier\"><Value name=\"matt\" "
           "price=\"0\"/><Value name=\"glanz\" price=\"600\"/></Option></Options>\n"
           "    <Discounts><Discount type=\"percent\" bookCount=\"5\" amount=\"500\"/>"
           "<Discount type=\"fixed\" bookCount=\"10\" amount=\"1500\"/></Discounts>\n"
           "  </PageLayout>\n";
    return xml;
}

// Builds the tables that do not depend on the number of formats: 5 * 5 = 25 weights for "Vellora",
// then 4 groups * 20 countries * 5 payments * 5 limits = 2000 weights, then one definition for
// each country.
std::string MakeShipping()
{
    char line[512];
    std::string xml;
    for (const char* payment : kPayments) {
        std::snprintf(line, sizeof line, "  <PaymentMethod name=\"%s\" for=\"Vellora\">\n",
                      payment);
        xml += line;
        for (int max : {1000, 2000, 5000, 31500, 100000}) {
            // The fee grows with the limit: 1000 gives 395 + 10 = 405, 31500 gives 710 and 100000
            // gives 1395.
            std::snprintf(line, sizeof line,
                          "    <Weight shippingMethod=\"DHL\" max=\"%d\" shippingFee=\"%d\" "
                          "paymentFee=\"600\"/>\n",
                          max, 395 + max / 100);
            xml += line;
        }
        xml += "  </PaymentMethod>\n";
    }
    for (const char* group : kGroups) {
        std::snprintf(line, sizeof line, "  <ProductGroup name=\"%s\">\n", group);
        xml += line;
        for (int country = 0; country < kCountries; ++country) {
            std::snprintf(line, sizeof line, "    <Country name=\"Land %d\">\n", country);
            xml += line;
            for (const char* payment : kPayments) {
                std::snprintf(line, sizeof line, "      <PaymentMethod name=\"%s\">\n", payment);
                xml += line;
                for (int max : {1000, 2000, 5000, 31500, 100000}) {
                    // The second fee stays 100 below the first: a limit of 5000 gives 445 and 345.
                    std::snprintf(line, sizeof line,
                                  "        <Weight shippingMethod=\"Post\" max=\"%d\" "
                                  "shippingFee=\"%d\" shippingFee2=\"%d\" paymentFee=\"150\"/>\n",
                                  max, 395 + max / 100, 295 + max / 100);
                    xml += line;
                }
                xml += "      </PaymentMethod>\n";
            }
            xml += "    </Country>\n";
        }
        xml += "  </ProductGroup>\n";
    }
    // The names must repeat the "Land 0" to "Land 19" used in the product groups. main compares
    // the number of loaded country names with kCountries.
    for (int country = 0; country < kCountries; ++country) {
        std::snprintf(line, sizeof line,
                      "  <CountryDefinition name=\"Land %d\" displayName=\"Land Nummer %d\" "
                      "zipLength=\"5\"/>\n",
                      country, country);
        xml += line;
    }
    return xml;
}

// The caller's `formats` is the loop counter itself and ends as the number of formats written. The
// shipping tables are built first because their size counts towards the limit, though they follow
// the formats in the document.
std::string MakePriceList(int& formats)
{
    const std::string shipping = MakeShipping();
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<PriceList currency=\"EUR\" expires=\"2143238400\">\n";
    for (formats = 0; xml.size() + shipping.size() < kTargetSize; ++formats)
        xml += MakeFormat(formats);
    xml += shipping;
    // Puts an entity, a two-byte UTF-8 character and line breaks into the text. The "!" ends the
    // escape \x9F; a hexadecimal digit in its place would be read as part of the escape.
    xml += "  <Message>Willkommen &amp; viel Spa\xC3\x9F!</Message>\n"
           "  <Address>Labor GmbH\nBeispielweg 1\n12345 Musterstadt</Address>\n</PriceList>\n";
    return xml;
}

// expat alone on the file, read the way the store reads it.
bool ParseWithExpat(const std::string& path)
{
    wxFileInputStream stream(wxString::FromUTF8(path));
    // A file that does not open gives false before any parsing. The qualifier picks the stream
    // version in bench over this function of the same name.
    return stream.IsOk() && bench::ParseWithExpat(stream);
}

} // namespace

int main()
{
    // Declared first, so it is destroyed last and wxWidgets stays up until both stores below are
    // gone.
    wxInitializer wx;
    wxLog::EnableLogging(false);
    const std::string folder = bench::ScratchDir();
    // No client configuration: the country table comes from the list alone.
    ResourceStore::SetInstallDirectory(wxString::FromUTF8(folder));

    int formats = 0;
    const std::string xml = MakePriceList(formats);
    const std::string path = folder + "vellora-cache7.xml";
    // The temporary stream closes at the end of this statement, so the whole document is written
    // out before anything reads it.
    std::ofstream(path, std::ios::binary) << xml;
    const double megabytes = static_cast<double>(xml.size()) / 1e6;
    std::printf("price list: %.1f MB, %d formats, %d countries\n", megabytes, formats,
                kCountries);

    // Declared before the price list store, which holds a pointer to it, so that it outlives that
    // store.
    UserPrefsStore prefs(wxString::FromUTF8(folder + "vellora.xml"));
    prefs.Load();
    PriceListStore store(wxString::FromUTF8(path), &prefs);
    // An untimed pass through both readers, so that no figures are printed for a list that fails
    // to load. The country count shows that the load has reached the preferences' table.
    if (!ParseWithExpat(path) || !store.Load()
        || prefs.GetUserPrefs()->GetCountryNames().size() != size_t(kCountries)) {
        std::printf("the generated price list does not load\n");
        return 1;
    }
    // Alternate the two, so that a change in the machine's load hits both.
    double expat = 1e300;
    // Both start far above any real time, so the first round replaces them.
    double ours = 1e300;
    for (int run = 0; run < 10; ++run) {
        // Each call times a single run; the best of the ten rounds is kept here, outside TimeBest,
        // because the two sides have to alternate.
        expat = std::min(expat, bench::TimeBest(1, [&] { ParseWithExpat(path); }));
        ours = std::min(ours, bench::TimeBest(1, [&] { store.Load(); }));
    }
    bench::PrintFigure("raw expat, empty handlers", expat * 1000, "ms");
    bench::PrintFigure("PriceListStore::Load", ours * 1000, "ms");
    bench::PrintRatio("pricelist-load-vs-expat", ours / expat);
    return 0;
}
