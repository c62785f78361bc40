// The template catalogue on a generated served list of 300 packages with
// 15,000 objects and a local list of 100 packages.
// (a) TemplateCatalogue::Reload at start-up beside raw expat with empty
//     handlers over the same two files, both reading them from disk in 64 KiB
//     blocks (target: at most 2.5); a Reload over a full table is printed too.
// (b) FindMatchingBooks and FindPackageBackgrounds, which the choosers call
//     on every page entry, beside a plain loop over a flat vector of the same
//     layout, cover and display names with the same sort (target: at most 2).
// Both timed in the thread's processor time, the sides in turns; each ratio
// is the median over the rounds of the ratio in each round.

#include "bench/BenchSupport.h"
#include "foundation/TextHelpers.h"
#include "resources/TemplateBackground.h"
#include "resources/TemplateBook.h"
#include "resources/TemplateCatalogue.h"

#include <wx/init.h>

#include <expat.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kPackages = 300;
constexpr int kObjectsPerPackage = 50; // 15,000 objects
constexpr int kLocalPackages = 100;
const char* const kLayouts[] = {"A4 hoch", "XL hoch", "A4 quer", "Quadrat 21", "Wandkalender A3"};
const char* const kCovers[] = {"Hardcover", "Softcover", "Layflat"};

std::string Object(int package, int index)
{
    char line[640];
    const char* layout = kLayouts[(package + index) % 5];
    // Two packages in three hold books; the others are background packages.
    const int kind = package % 3 == 2 ? 1 + index % 4 : index % 5;
    switch (kind) {
    case 0:
        std::snprintf(line, sizeof line,
                      "<Book name=\"buch-%02d.vl\" displayName=\"Buch %d-%d\" previewImage="
                      "\"buch-%02d.vorschau.png\" size=\"%d\" hash=\"0123456789abcdef0123456789"
                      "abcdef\" layout=\"%s\" cover=\"%s\" pageCount=\"24\" detailURL=\"http://"
                      "127.0.0.1:18080/details/%d-%d.html\"><Description><![CDATA[Ein Buch mit "
                      "Vorlagen]]></Description></Book>\n",
                      index, package, index, index, 100000 + index, layout,
                      kCovers[(package + index) % 3], package, index);
        break;
    case 1:
        std::snprintf(line, sizeof line,
                      "<Background name=\"hintergrund-%02d.jpg\" displayName=\"Hintergrund "
                      "%d-%d\" previewImage=\"hintergrund-%02d.vorschau.png\" size=\"%d\" hash="
                      "\"0123456789abcdef0123456789abcdef\" layout=\"%s\"><Description/>"
                      "</Background>\n",
                      index, package, index, index, 200000 + index, layout);
        break;
    case 2:
        std::snprintf(line, sizeof line,
                      "<Image name=\"bild-%02d.jpg\" displayName=\"Bild %d\" previewImage=\"bild-"
                      "%02d.vorschau.png\" size=\"%d\" hash=\"0123456789abcdef0123456789abcdef\">"
                      "<Description/></Image>\n",
                      index, index, index, 300000 + index);
        break;
    case 3:
        std::snprintf(line, sizeof line,
                      "<Graphic name=\"grafik-%02d.svg\" displayName=\"Grafik %d\" previewImage="
                      "\"grafik-%02d.vorschau.png\" size=\"%d\" hash=\"0123456789abcdef0123456789"
                      "abcdef\"><Description/></Graphic>\n",
                      index, index, index, 4000 + index);
        break;
    default:
        std::snprintf(line, sizeof line,
                      "<Layout name=\"layout-%02d.xml\" displayName=\"Layout %d\" previewImage="
                      "\"layout-%02d.vorschau.png\" size=\"%d\" hash=\"0123456789abcdef0123456789"
                      "abcdef\" layout=\"%s\"><Description/></Layout>\n",
                      index, index, index, 5000 + index, layout);
        break;
    }
    return line;
}

std::string MakeList(int first, int count, int lastMod)
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Packages xmlns=\"http://"
                      "www.vellora.example/schema/vellora/template\">\n";
    char line[512];
    for (int package = first; package < first + count; ++package) {
        std::snprintf(line, sizeof line,
                      "<Package name=\"paket-%03d\" displayName=\"Paket %d\" baseURL=\"http://"
                      "127.0.0.1:18080/templates/paket-%03d/\" lastMod=\"%d\">\n<Description>"
                      "<![CDATA[Vorlagenpaket Nummer %d]]></Description>\n",
                      package, (package * 7919) % 1000, package, lastMod, package);
        xml += line;
        for (int index = kObjectsPerPackage - 1; index >= 0; --index)
            xml += Object(package, index);
        xml += "</Package>\n";
    }
    return xml + "</Packages>\n";
}

void StartNothing(void*, const XML_Char*, const XML_Char**) {}
void EndNothing(void*, const XML_Char*) {}
void TextNothing(void*, const XML_Char*, int) {}

bool ParseWithExpat(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    XML_Parser parser = XML_ParserCreate(nullptr);
    XML_SetElementHandler(parser, StartNothing, EndNothing);
    XML_SetCharacterDataHandler(parser, TextNothing);
    bool ok = true;
    for (;;) {
        void* buffer = XML_GetBuffer(parser, 65536);
        in.read(static_cast<char*>(buffer), 65536);
        const std::streamsize count = in.gcount();
        const bool last = count == 0;
        ok = XML_ParseBuffer(parser, static_cast<int>(count), last) == XML_STATUS_OK;
        if (!ok || last)
            break;
    }
    XML_ParserFree(parser);
    return ok;
}

// The flat reference of the chooser queries: one entry per book and per
// background, with the names the queries compare and sort by.
struct FlatBook {
    wxString layout;
    wxString cover;
    wxString displayName;
};
struct FlatBackground {
    size_t package;
    bool packageHasBooks;
    wxString layout;
    wxString packageName;
    wxString displayName;
};

template <typename T, typename MakeKey>
void SortByKey(std::vector<const T*>& list, MakeKey makeKey)
{
    std::vector<std::pair<wxString, const T*>> keyed;
    keyed.reserve(list.size());
    for (const T* entry : list)
        keyed.emplace_back(makeKey(*entry), entry);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first.compare(b.first) < 0; });
    for (size_t i = 0; i < keyed.size(); ++i)
        list[i] = keyed[i].second;
}

size_t FlatQueries(const std::vector<FlatBook>& books,
                   const std::vector<FlatBackground>& backgrounds, const wxString& layout,
                   const wxString& cover, const LayoutNameSet& layouts)
{
    std::vector<const FlatBook*> bookHits;
    for (const FlatBook& book : books) {
        if (book.layout == layout && book.cover == cover)
            bookHits.push_back(&book);
    }
    SortByKey(bookHits, [](const FlatBook& b) { return ToLower(b.displayName); });

    std::vector<const FlatBackground*> backgroundHits;
    size_t taken = static_cast<size_t>(-1);
    for (const FlatBackground& background : backgrounds) {
        if (background.packageHasBooks || background.package == taken
            || layouts.count(background.layout) == 0)
            continue;
        taken = background.package;
        backgroundHits.push_back(&background);
    }
    SortByKey(backgroundHits, [](const FlatBackground& b) {
        wxString key = ToLower(b.packageName);
        key += wxUniChar(1);
        key += ToLower(b.displayName);
        return key;
    });
    return bookHits.size() + backgroundHits.size();
}

} // namespace

int main()
{
    wxInitializer wx;
    const std::string dir = bench::ScratchDir();
    const std::string served = dir + "vellora-tcache.xml";
    const std::string local = dir + "vellora-templates.xml";
    std::ofstream(served, std::ios::binary) << MakeList(0, kPackages, 1767225600);
    std::ofstream(local, std::ios::binary) << MakeList(kPackages - kLocalPackages / 2,
                                                       kLocalPackages, 1767225600);
    TemplateCatalogue catalogue(wxString::FromUTF8(local), wxString::FromUTF8(served),
                                wxString::FromUTF8(dir + "Vellora-Vorlagen/"));
    catalogue.Reload();
    size_t objects = 0;
    for (size_t i = 0; i < catalogue.GetPackages().GetCount(); ++i)
        objects += catalogue.GetPackages()[i].GetAllObjects().size();
    std::printf("lists: %zu packages, %zu objects\n", catalogue.GetPackages().GetCount(), objects);
    if (!ParseWithExpat(served) || !ParseWithExpat(local)) {
        std::printf("the generated lists do not parse\n");
        return 1;
    }

    // The sides take turns, timed in the thread's processor time, so that
    // neither a change in the machine's load nor other programs move them
    // much. The ratio is taken on the start-up Reload (a fresh catalogue, as
    // the application makes one); a Reload that first destroys a full table
    // (after a download of the list) is printed beside it.
    auto makeFresh = [&] {
        return std::make_unique<TemplateCatalogue>(wxString::FromUTF8(local),
                                                   wxString::FromUTF8(served),
                                                   wxString::FromUTF8(dir + "Vellora-Vorlagen/"));
    };
    std::unique_ptr<TemplateCatalogue> fresh = makeFresh();
    const std::vector<std::vector<double>> times = bench::TimeInTurns(
        15, {[&] {
                 ParseWithExpat(served);
                 ParseWithExpat(local);
             },
             [&] { fresh->Reload(); },
             [&] { catalogue.Reload(); },
             // Not compared: the next fresh catalogue, made as the
             // application makes its one before the first Reload.
             [&] { fresh = makeFresh(); }});
    bench::PrintFigure("raw expat, empty handlers, both lists", bench::Median(times[0]) * 1e3,
                       "ms");
    bench::PrintFigure("TemplateCatalogue::Reload at start-up", bench::Median(times[1]) * 1e3,
                       "ms");
    bench::PrintFigure("TemplateCatalogue::Reload over a full table",
                       bench::Median(times[2]) * 1e3, "ms");
    bench::PrintRatio("catalogue-reload-vs-expat", bench::MedianRatio(times[1], times[0]));

    std::vector<FlatBook> flatBooks;
    std::vector<FlatBackground> flatBackgrounds;
    const TemplatePackageTable& packages = catalogue.GetPackages();
    for (size_t i = 0; i < packages.GetCount(); ++i) {
        const TemplatePackage& package = packages[i];
        for (const auto& book : package.GetBooks())
            flatBooks.push_back({book->GetLayout(), book->GetCover(), book->GetDisplayName()});
        for (const auto& background : package.GetBackgrounds())
            flatBackgrounds.push_back({i, !package.GetBooks().empty(), background->GetLayout(),
                                       package.GetDisplayName(), background->GetDisplayName()});
    }
    const wxString layout = L"A4 hoch";
    const wxString cover = L"Hardcover";
    const LayoutNameSet layouts{L"A4 hoch", L"XL hoch"};
    const size_t found = catalogue.FindMatchingBooks(layout, cover).size()
        + catalogue.FindPackageBackgrounds(layouts).size();
    if (found != FlatQueries(flatBooks, flatBackgrounds, layout, cover, layouts)) {
        std::printf("the two sides disagree\n");
        return 1;
    }
    std::printf("chooser queries: %zu books and backgrounds found\n", found);
    // Each run asks 20 times, as a user paging through a book would.
    constexpr int kAsked = 20;
    const std::vector<std::vector<double>> asked = bench::TimeInTurns(
        31, {[&] {
                 for (int i = 0; i < kAsked; ++i)
                     FlatQueries(flatBooks, flatBackgrounds, layout, cover, layouts);
             },
             [&] {
                 for (int i = 0; i < kAsked; ++i) {
                     catalogue.FindMatchingBooks(layout, cover);
                     catalogue.FindPackageBackgrounds(layouts);
                 }
             }});
    bench::PrintFigure("flat loop with the same sort", bench::Median(asked[0]) / kAsked * 1e6,
                       "us");
    bench::PrintFigure("FindMatchingBooks + FindPackageBackgrounds",
                       bench::Median(asked[1]) / kAsked * 1e6, "us");
    bench::PrintRatio("template-match-vs-loop", bench::MedianRatio(asked[1], asked[0]));
    return 0;
}
