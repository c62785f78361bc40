/*
 * Checks how a template package stores its objects and how visitors collect from it. A package
 * keeps each kind sorted by name and Accept walks the kinds in a fixed order, so the finders,
 * which append to a list the caller provides, return predictable results. Lookup, removal and the
 * finders' results all follow from that order. The tests that need files on disk set up a
 * catalogue over a temporary folder. The last test covers which package names are accepted.
 */
#include "resources/TemplateCatalogue.h"
#include "resources/TemplateFinders.h"
#include "tests/resources/TemplateTestSupport.h"
#include "tests/support/ScopedTempDir.h"

#include <gtest/gtest.h>

#include <vector>

using namespace templatetest;

namespace {

// A template because the lists hold their entries differently; an entry just needs to support ->
// and GetName. The order is kept, so comparisons also check sorting.
template <typename List>
std::vector<wxString> Names(const List& list)
{
    std::vector<wxString> names;
    for (const auto& entry : list)
        names.push_back(entry->GetName());
    return names;
}

// Records the visits in order, as "kind:name".
class RecordingVisitor : public TemplateVisitor {
public:
    // Grows across calls to Accept, so each test that uses it needs a fresh visitor.
    std::vector<wxString> visits;
    void VisitPackageBegin(TemplatePackage& p) override { visits.push_back("begin:" + p.GetName()); }
    void VisitPackageEnd(TemplatePackage& p) override { visits.push_back("end:" + p.GetName()); }
    void VisitBackground(TemplateBackground& o) override { visits.push_back("bg:" + o.GetName()); }
    void VisitBook(TemplateBook& o) override { visits.push_back("book:" + o.GetName()); }
    void VisitImage(TemplateImage& o) override { visits.push_back("image:" + o.GetName()); }
    void VisitLayout(TemplateLayout& o) override { visits.push_back("layout:" + o.GetName()); }
    void VisitGraphic(TemplateGraphic& o) override { visits.push_back("graphic:" + o.GetName()); }
};

} // namespace

TEST(TemplatePackageTest, KeepsEachKindInNameOrderByCharacterCode)
{
    auto package = Package("p");
    package->AddImage(Image("b"));
    package->AddImage(Image("a"));
    package->AddImage(Image("D"));
    // Comparison is by character code, so the capital "D" (68) comes before "a" (97) and "b" (98),
    // whatever the order of adding.
    EXPECT_EQ(Names(package->GetImages()), (std::vector<wxString>{"D", "a", "b"}));
    for (const auto& image : package->GetImages())
        EXPECT_EQ(image->GetPackage(), package.get());
}

TEST(TemplatePackageTest, VisitsBooksBackgroundsImagesGraphicsThenLayouts)
{
    // Objects are added roughly in reverse, with "b2" before "b1", so the expected result can come
    // about just by the package's own ordering.
    auto package = Package("p");
    package->AddLayout(Layout("l", "A4"));
    package->AddGraphic(GraphicObject("g"));
    package->AddImage(Image("i"));
    package->AddBackground(BackgroundObject("b2", "A4"));
    package->AddBackground(BackgroundObject("b1", "A4"));
    package->AddBook(Book("k", "A4", "Hard"));
    RecordingVisitor visitor;
    package->Accept(visitor);
    EXPECT_EQ(visitor.visits, (std::vector<wxString>{"begin:p", "book:k", "bg:b1", "bg:b2",
                                                     "image:i", "graphic:g", "layout:l", "end:p"}));
    // GetAllObjects follows the same order as the visit, without the begin and end marks.
    EXPECT_EQ(Names(package->GetAllObjects()),
              (std::vector<wxString>{"k", "b1", "b2", "i", "g", "l"}));
}

TEST(TemplatePackageTest, ObjectOfOneNameInTwoKindsIsFoundAsLayoutAndRemovedAsBook)
{
    auto package = Package("p");
    package->AddBook(Book("same", "A4", "Hard"));
    package->AddLayout(Layout("same", "A4"));

    // The search goes through the visiting order and a later match replaces an earlier one. Books
    // come first and layouts last, so the layout wins.
    TemplateObject* found = package->FindObject(L"same");
    ASSERT_NE(found, nullptr);
    EXPECT_NE(dynamic_cast<TemplateLayout*>(found), nullptr); // visited after the book

    // One call removes one object and starts with the books. The first call takes the book, the
    // second the layout, and the third finds nothing and returns false.
    EXPECT_TRUE(package->RemoveObject(L"same"));
    EXPECT_TRUE(package->GetBooks().empty());
    EXPECT_EQ(package->GetLayouts().size(), 1u);
    EXPECT_TRUE(package->RemoveObject(L"same"));
    EXPECT_FALSE(package->RemoveObject(L"same"));
    EXPECT_EQ(package->FindObject(L"same"), nullptr);
}

TEST(TemplatePackageTest, BooksMatchLayoutAndCoverWhateverTheirPageCount)
{
    // Page counts of 0, 24 and 200 all match. The others differ in one point each: the cover, the
    // format, or the case of a single letter.
    auto package = Package("p");
    package->AddBook(Book("none", "A4 hoch", "Hardcover", 0));
    package->AddBook(Book("short", "A4 hoch", "Hardcover", 24));
    package->AddBook(Book("long", "A4 hoch", "Hardcover", 200));
    package->AddBook(Book("soft", "A4 hoch", "Softcover", 24));
    package->AddBook(Book("other", "XL hoch", "Hardcover", 24));
    package->AddBook(Book("case", "a4 hoch", "Hardcover", 24));

    TemplateBookList books;
    // The finder appends to the caller's list. The result is in name order, not order of adding,
    // because the package is visited that way.
    MatchingBookFinder finder(L"A4 hoch", L"Hardcover", books);
    package->Accept(finder);
    EXPECT_EQ(Names(books), (std::vector<wxString>{"long", "none", "short"}));
}

TEST(TemplatePackageTest, LayoutFindersCompareExactly)
{
    auto package = Package("p");
    package->AddBackground(BackgroundObject("a", "A4 hoch"));
    package->AddBackground(BackgroundObject("b", "XL hoch"));
    package->AddBackground(BackgroundObject("c", "Wandkalender A3"));
    package->AddLayout(Layout("l1", "A4 hoch"));
    package->AddLayout(Layout("l2", "a4 hoch"));

    EXPECT_EQ(Names(package->FindMatchingBackgrounds({L"A4 hoch", L"XL hoch"})),
              (std::vector<wxString>{"a", "b"}));
    // An empty set of names matches nothing; it does not mean "no restriction".
    EXPECT_TRUE(package->FindMatchingBackgrounds({}).empty());

    TemplateLayoutList layouts;
    MatchingLayoutFinder finder(L"A4 hoch", layouts);
    package->Accept(finder);
    EXPECT_EQ(Names(layouts), (std::vector<wxString>{"l1"}));
}

TEST(TemplatePackageTest, BackgroundPackageFinderSkipsPackagesWithBooks)
{
    // This package has a background that fits, so the book alone is the reason for skipping it.
    auto withBook = Package("with-book");
    withBook->AddBook(Book("k", "A4 hoch", "Hardcover"));
    withBook->AddBackground(BackgroundObject("a", "A4 hoch"));
    auto plain = Package("plain");
    // Both "z" and "m" fit, but a package contributes one background, the first by name. "b" sorts
    // before them and has to be passed over for its layout, so the expected answer is "m".
    plain->AddBackground(BackgroundObject("z", "A4 hoch"));
    plain->AddBackground(BackgroundObject("m", "A4 hoch"));
    plain->AddBackground(BackgroundObject("b", "XL hoch")); // smallest name, other layout
    auto unmatched = Package("unmatched");
    unmatched->AddBackground(BackgroundObject("x", "Wandkalender A3"));

    TemplateBackgroundList result;
    const LayoutNameSet layouts{L"A4 hoch"};
    // One finder visits all three packages, so what it noted about one must be cleared before the
    // next. Otherwise the book in the first package would also rule out "plain".
    BackgroundPackageFinder finder(layouts, result);
    withBook->Accept(finder);
    plain->Accept(finder);
    unmatched->Accept(finder);
    EXPECT_EQ(Names(result), (std::vector<wxString>{"m"}));
}

TEST(TemplatePackageTest, LocalPackageFinderCollectsInstalledPackages)
{
    // A package counts as not installed until the flag is cleared; "offered" is left as created to
    // show this.
    auto installed = Package("installed");
    installed->SetInvalid(false);
    auto offered = Package("offered");
    TemplatePackageList result;
    LocalPackageFinder finder(result);
    installed->Accept(finder);
    offered->Accept(finder);
    EXPECT_EQ(Names(result), (std::vector<wxString>{"installed"}));
}

TEST(TemplatePackageTest, RemoteObjectFinderCollectsBooksAndBackgroundsWithMissingPreviews)
{
    // Declared before the catalogue, so the folder is removed after the catalogue is gone.
    ScopedTempDir dir;
    TemplateCatalogue catalogue(dir.WxFile("list.xml"), dir.WxFile("cache.xml"),
                                dir.WxFile("Vorlagen"));
    auto package = Package("p");
    package->AddBackground(BackgroundObject("no-preview", "A4", nullptr, ""));
    package->AddBackground(BackgroundObject("missing", "A4", nullptr, "missing.png"));
    package->AddBackground(BackgroundObject("present", "A4", nullptr, "present.png"));
    package->AddBook(Book("book", "A4", "Hard", 0, nullptr, "book.png"));
    package->AddImage(Image("image", 100, "image.png")); // images are never collected
    // The path is the template folder, then the package name, then the preview name. The content
    // is no real picture, so the file's existence is what decides here.
    dir.Write("Vorlagen/p/present.png", "x");

    TemplateObjectList result;
    RemoteObjectFinder finder(catalogue, result);
    package->Accept(finder);
    // The background without a preview name has nothing to load and is left out, as is the one
    // whose file exists. The book comes first because books are visited first.
    EXPECT_EQ(Names(result), (std::vector<wxString>{"book", "missing"}));
}

TEST(TemplatePackageTest, EmptyPackageIsValidAndHasNoSize)
{
    ScopedTempDir dir;
    TemplateCatalogue catalogue(dir.WxFile("list.xml"), dir.WxFile("cache.xml"),
                                dir.WxFile("Vorlagen"));
    // The package has no folder on disk. With no object to visit, the validator finds nothing to
    // object to and stays valid.
    auto package = Package("empty");
    TemplateFileValidator validator(catalogue);
    package->Accept(validator);
    EXPECT_TRUE(validator.IsValid());
    EXPECT_EQ(package->GetTotalSize(), 0u);
    EXPECT_TRUE(package->GetAllObjects().empty());
}

// The total of a package above 4 GiB used to wrap in 32 bits.
TEST(TemplatePackageTest, TotalSizeDoesNotWrapAbove4GiB)
{
    // 3221225472 bytes still fit in 32 bits, but two of them make 6442450944, beyond the limit of
    // 4294967296. A 32-bit sum would come out as 2147483648.
    const uint32_t threeGiB = 3u << 30;
    auto package = Package("big");
    package->AddImage(Image("a", threeGiB));
    package->AddBackground(BackgroundObject("b", "A4", nullptr, "", threeGiB));
    // The 6 is widened before the shift, since 6 << 30 does not fit in a 32-bit int.
    EXPECT_EQ(package->GetTotalSize(), uint64_t(6) << 30);
}

TEST(TemplatePackageTest, PackageNamesMustBeOnePlainPathComponent)
{
    // Spaces and umlauts are allowed. Both kinds of slash and a colon are refused on every
    // platform, so a list gives the same result wherever it is read.
    const struct {
        const char* name;
        bool safe;
    } kCases[] = {
        {"Sommerurlaub", true},
        {"Naturhintergründe", true},
        {"Nur lokal", true},
        {"..", false},
        {".", false},
        {"", false},
        {"a/b", false},
        {"a\\b", false},
        {"C:", false},
        {"c:x", false},
        {"/abs", false},
        {"\\\\server", false},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(TemplatePackage::IsSafeName(U(c.name)), c.safe) << c.name;
    // The explicit length of 3 keeps the NUL inside the string. Without it the text would end
    // there and the harmless name "a" would be tested instead.
    EXPECT_FALSE(TemplatePackage::IsSafeName(wxString(L"a\0b", 3)));
}
