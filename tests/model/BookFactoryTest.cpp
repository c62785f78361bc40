// The book factory over the demo client's formats: which root each format
// and cover get, and the cover pages, spine and pages a new product starts
// with; unknown names; the formats whose templates fit a chosen one.

#include "model/BookFactory.h"
#include "model/BookPage.h"
#include "model/FacingPages.h"
#include "model/CalendarRoot.h"
#include "model/FacingCalendarRoot.h"
#include "model/HardcoverRoot.h"
#include "model/LayflatRoot.h"
#include "model/PostcardRoot.h"
#include "model/SoftcoverRoot.h"
#include "model/Spine.h"
#include "resources/LayoutFile.h"
#include "resources/PageLayoutMap.h"
#include "resources/ResourceStore.h"
#include "tests/model/DemoFactoryFixture.h"
#include "tests/support/RecordingRenderContext.h"
#include "tests/support/TextFixtures.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using fixtures::U8;
using fixtures::W;

// The page kinds in page order, and the cover pages' kinds.
std::string Kinds(BookRoot& root)
{
    std::string kinds;
    // Each kind adds its number without a separator, so with the one-digit kinds used here the
    // position in the string is the page index: "134342" means six pages, the first of kind 1.
    for (unsigned i = 0; i < root.GetPageCount(); ++i)
        kinds += std::to_string(root.GetPage(i)->GetPageKind());
    return kinds;
}

// Same form as Kinds, over the cover pages; a product without a cover gives an empty string.
std::string CoverKinds(BookRoot& root)
{
    std::string kinds;
    for (unsigned i = 0; i < root.GetCoverPageCount(); ++i)
        kinds += std::to_string(root.GetCoverPage(i)->GetPageKind());
    return kinds;
}

// Spine width, -1 without a spine.
int SpineWidth(BookRoot& root)
{
    Spine* spine = root.GetSpine();
    if (!spine)
        return -1;
    // Zero stands for a spine that has no variant, as the Layflat row expects, and keeps it apart
    // from a missing spine.
    return spine->GetVariant() ? int(spine->GetVariant()->GetWidth()) : 0;
}

// One format and cover with what the factory must build from it. The names are UTF-8 literals and
// go through W before they are compared with or handed to the model.
struct ProductCase {
    const char* format;
    const char* cover;
    const char* rootClass;
    // With a page count of 2:
    unsigned coverPages;
    unsigned pages;
    int spineWidth; // -1: no spine; 0: a spine without variant
    const char* kinds;
    const char* coverKinds;
};

// The page column is what two requested pages turn into, which depends on the format: the desk
// calendar doubles them to 4, the folding cards end up with 6, and the postcards have 0 because
// their two sides are cover pages. A new format or cover in the demo client needs a row here, or
// TheTableCoversEveryFormatAndCover fails.
const ProductCase kProducts[] = {
    {"A4 hoch", "Hardcover", "HardcoverRoot", 2, 2, 118, "12", "56"},
    {"A4 hoch", "Softcover", "HardcoverRoot", 2, 2, 59, "12", "56"},
    {"A4 hoch", "Layflat", "LayflatRoot", 2, 2, 0, "34", "56"},
    {"A4 hoch", "Heft", "SoftcoverRoot", 2, 2, -1, "12", "12"},
    {"XL hoch", "Hardcover", "HardcoverRoot", 2, 2, 118, "12", "56"},
    {"Quadrat 21", "Hardcover", "HardcoverRoot", 2, 2, 118, "12", "56"},
    {"A4 quer", "Ringbindung oben", "SoftcoverRoot", 2, 2, -1, "12", "12"},
    {"A4 quer", "Ohne Umschlag", "HardcoverRoot", 0, 2, -1, "12", ""},
    {"Wandkalender A3", "Spiralbindung", "CalendarRoot", 1, 2, -1, "33", "5"},
    {"Wandkalender A3", "Deckblatt", "CalendarRoot", 1, 2, -1, "33", "5"},
    {"Wandkalender A3", "Ohne Deckblatt", "CalendarRoot", 0, 2, -1, "33", ""},
    {"Tischkalender", "Spiralbindung", "FacingCalendarRoot", 2, 4, -1, "3434", "56"},
    {"Tischkalender", "Aufsteller", "FacingCalendarRoot", 2, 4, -1, "3434", "56"},
    {"Postkarte A6", "Standard", "PostcardRoot", 2, 0, -1, "", "56"},
    {"Postkarte A6", "keine", "PostcardRoot", 2, 0, -1, "", "56"},
    {"Maxipostkarte", "Standard", "PostcardRoot", 2, 0, -1, "", "56"},
    {"Maxipostkarte", "keine", "PostcardRoot", 2, 0, -1, "", "56"},
    {"Grußkarte A6", "Standard", "PostcardRoot", 2, 0, -1, "", "56"},
    {"Grußkarte A6", "keine", "PostcardRoot", 2, 0, -1, "", "56"},
    {"Klappkarte quer", "Faltung links", "SoftcoverRoot", 2, 6, -1, "134342", "12"},
    {"Klappkarte quer", "keine", "SoftcoverRoot", 2, 6, -1, "134342", "12"},
    {"Klappkarte hoch", "Faltung oben", "SoftcoverRoot", 2, 6, -1, "134342", "12"},
    {"Klappkarte hoch", "keine", "SoftcoverRoot", 2, 6, -1, "134342", "12"},
    {"Flipchart A5", "Spiralbindung", "PostcardRoot", 2, 0, -1, "", "56"},
    {"Flipchart A4", "Spiralbindung", "PostcardRoot", 2, 0, -1, "", "56"},
    {"Flipchart A4", "Ringbindung", "PostcardRoot", 2, 0, -1, "", "56"},
    {"Leinwand 40x30", "Keilrahmen 2 cm", "PostcardRoot", 1, 0, -1, "", "5"},
    {"Leinwand 40x30", "keine", "PostcardRoot", 1, 0, -1, "", "5"},
};

class DemoFactory : public DemoFactoryFixture {
protected:
    // Mind the order: the tests name format and cover first, while the factory takes the variant
    // between them. The variant is empty unless a test asks for one.
    RefPtr<Book> Create(const char* format, const char* cover, unsigned pages,
                        const char* variant = "")
    {
        return factory_->CreateBook(W(format), W(variant), W(cover), pages);
    }
};

class DemoProductTest : public DemoFactory, public testing::WithParamInterface<ProductCase> {};

} // namespace

TEST_P(DemoProductTest, NewProductStartsWithItsPages)
{
    const ProductCase& c = GetParam();
    RefPtr<Book> book = Create(c.format, c.cover, 2);
    ASSERT_NE(nullptr, book.get());
    BookRoot& root = *book->GetRoot();
    // The class is compared by its wxWidgets runtime name, so one table can hold different root
    // classes without a cast for each.
    EXPECT_EQ(c.rootClass, U8(root.GetClassInfo()->GetClassName()));
    EXPECT_EQ(c.coverPages, root.GetCoverPageCount());
    EXPECT_EQ(c.pages, root.GetPageCount());
    EXPECT_EQ(c.spineWidth, SpineWidth(root));
    EXPECT_EQ(c.kinds, Kinds(root));
    EXPECT_EQ(c.coverKinds, CoverKinds(root));
    EXPECT_EQ("hash", book->GetHash());
    EXPECT_EQ("Vellora Fotobuch", root.GetBarcodeText());
    // The only reference is the local one. A higher count would mean that something else still
    // holds the book and that it outlives this test.
    EXPECT_EQ(1, book->GetRefCount());
    // Every spread places and draws, covers of size 0 and spines without
    // variant included.
    ASSERT_NE(nullptr, root.GetCoverSpread());
    // The cover spread is not among the spreads counted by GetSpreadCount, so it is put in by
    // hand. The pointers are borrowed from the root and are valid while the book lives.
    std::vector<FacingPages*> spreads = {root.GetCoverSpread()};
    for (unsigned k = 0; k < root.GetSpreadCount(); ++k)
        spreads.push_back(root.GetSpread(k));
    for (FacingPages* spread : spreads) {
        // Each spread is placed before it renders, in the same rectangle whatever its own
        // proportions, and both passes use that one placement.
        spread->Place(wxRect(0, 0, 400, 300));
        for (RenderPass pass : {RenderPass::kEditor, RenderPass::kOutput}) {
            RecordingRenderContext context;
            EXPECT_TRUE(spread->Render(context, pass));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryFormatAndCover, DemoProductTest, testing::ValuesIn(kProducts),
                         [](const testing::TestParamInfo<ProductCase>& info) {
                             // GoogleTest wants unique names made of plain ASCII letters, digits
                             // and underscores. Many rows share a root class, so the index makes
                             // them unique, as in "0_HardcoverRoot"; the format names have spaces
                             // and umlauts and cannot serve.
                             std::string name = std::to_string(info.index) + "_";
                             for (const char* p = info.param.rootClass; *p; ++p)
                                 name += *p;
                             return name;
                         });

// Walks the factory's formats and looks up each pair in the table, so that the parameterised test
// above cannot silently miss a product.
TEST_F(DemoFactory, TheTableCoversEveryFormatAndCover)
{
    size_t combinations = 0;
    for (const PageLayout& layout : factory_->GetLayouts()) {
        for (const Cover& cover : layout.GetCovers()) {
            ++combinations;
            bool listed = false;
            for (const ProductCase& c : kProducts)
                listed = listed
                    || (W(c.format) == layout.GetName() && W(c.cover) == cover.GetName());
            EXPECT_TRUE(listed) << U8(layout.GetName()) << " / " << U8(cover.GetName());
        }
    }
    // The loop finds pairs without a row; the equal count also catches the reverse, a doubled row
    // or one whose format or cover no longer exists.
    EXPECT_EQ(std::size(kProducts), combinations);
}

TEST_F(DemoFactory, PageCountsOfTheNamedProducts)
{
    struct Case {
        const char* format;
        const char* cover;
        unsigned requested;
        unsigned coverPages;
        unsigned pages;
    };
    // The counts at the edges: an odd 25 becomes 26 in a hard cover, a booklet of 0 pages has no
    // cover pages either, and a postcard ignores the 7 asked for. The folding card has 4 pages
    // before any are requested, and asking for 1 adds 2.
    const Case cases[] = {
        {"A4 hoch", "Hardcover", 25, 2, 26},
        {"A4 hoch", "Heft", 0, 0, 0},
        {"A4 hoch", "Heft", 24, 2, 24}, // first and last page lie on the cover spread
        {"A4 quer", "Ohne Umschlag", 24, 0, 24},
        {"Tischkalender", "Aufsteller", 12, 2, 24},
        {"Wandkalender A3", "Deckblatt", 12, 1, 12},
        {"Klappkarte quer", "Faltung links", 0, 2, 4},
        {"Klappkarte quer", "Faltung links", 1, 2, 6},
        {"Leinwand 40x30", "Keilrahmen 2 cm", 0, 1, 0},
        {"Postkarte A6", "Standard", 7, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.format) + " / " + c.cover + " / " + std::to_string(c.requested));
        RefPtr<Book> book = Create(c.format, c.cover, c.requested);
        ASSERT_NE(nullptr, book.get());
        EXPECT_EQ(c.coverPages, book->GetRoot()->GetCoverPageCount());
        EXPECT_EQ(c.pages, book->GetRoot()->GetPageCount());
    }
    // The spine of the hard cover with 25 pages asked for.
    RefPtr<Book> hard = Create("A4 hoch", "Hardcover", 25);
    const Cover* cover = hard->GetRoot()->GetCover();
    // 25 pages were asked for and 26 made. Both counts must lead to the same variant, so the check
    // holds whichever of them the spine was chosen by.
    EXPECT_EQ(cover->FindSpineVariant(25), hard->GetRoot()->GetSpine()->GetVariant());
    EXPECT_EQ(cover->FindSpineVariant(26), hard->GetRoot()->GetSpine()->GetVariant());
    // A longer book gets the wider spine.
    RefPtr<Book> thick = Create("A4 hoch", "Hardcover", 80);
    // With 2 pages the table expects 118 for the same cover, so this shows that the page count
    // decides the width.
    EXPECT_EQ(189, SpineWidth(*thick->GetRoot()));
}

TEST_F(DemoFactory, UnknownNames)
{
    // A format or cover that is not found gives a null book rather than a substitute. The second
    // case differs from a real cover only in its first letter, so names are matched by case.
    EXPECT_EQ(nullptr, Create("A5 hoch", "Hardcover", 24).get());
    EXPECT_EQ(nullptr, Create("A4 hoch", "hardcover", 24).get());
    EXPECT_EQ(nullptr, factory_->CreateEmptyBook("", "", "").get());
    EXPECT_EQ(nullptr, factory_->CreateBookFromLayout(nullptr, "", "Hardcover").get());

    // An unknown variant is treated differently from an unknown format or cover: the book is still
    // made, with the "Standard" variant.
    RefPtr<Book> unknown = Create("Wandkalender A3", "Deckblatt", 12, "Barock");
    ASSERT_NE(nullptr, unknown.get());
    EXPECT_EQ("Standard", unknown->GetRoot()->GetLayoutVariant()->GetName());

    // The names are valid and the cover is one that has a spine in the table, yet an empty book
    // starts without pages, cover pages or spine.
    RefPtr<Book> empty = factory_->CreateEmptyBook(W("A4 hoch"), W("Standard"), W("Hardcover"));
    ASSERT_NE(nullptr, empty.get());
    EXPECT_EQ(0u, empty->GetRoot()->GetPageCount());
    EXPECT_EQ(0u, empty->GetRoot()->GetCoverPageCount());
    EXPECT_EQ(nullptr, empty->GetRoot()->GetSpine());
}

TEST_F(DemoFactory, CompatibleDemoFormats)
{
    // The chosen format belongs to its own result. The square and the landscape format are left
    // out because their proportions differ too much.
    const std::set<wxString> a4 = factory_->FindCompatibleLayouts(W("A4 hoch"));
    EXPECT_EQ(1u, a4.count(W("A4 hoch")));
    EXPECT_EQ(1u, a4.count(W("XL hoch")));
    EXPECT_EQ(0u, a4.count(W("Quadrat 21")));
    EXPECT_EQ(0u, a4.count(W("A4 quer")));
    EXPECT_TRUE(factory_->FindCompatibleLayouts(W("Nirgendwo")).empty());
}

TEST(BookFactoryTest, CompatibleMeansLargerWithinATenthOfTheRatio)
{
    auto layouts = std::make_unique<PageLayoutMap>();
    // The helper refers to the local map, so all formats must be added before the map is moved
    // into the factory below.
    auto add = [&](const char* name, uint32_t width, uint32_t height, ProductType type) {
        PageLayoutFields fields;
        fields.type = type;
        fields.pageWidth = width;
        fields.pageHeight = height;
        fields.dpi = 300;
        layouts->Put(std::make_unique<PageLayout>(name, name, fields));
    };
    // Each entry fails at most one condition. "chosen" and "larger" both have the ratio 0.667;
    // "narrow" has 0.633, which is close enough, but its width of 190 is below 200; "square" is
    // large enough, but its ratio is 1.0; "calendar" equals "larger" except for its product type.
    add("chosen", 200, 300, kProductPhotoBook);
    add("larger", 220, 330, kProductPhotoBook);
    add("narrow", 190, 300, kProductPhotoBook);
    add("square", 300, 300, kProductPhotoBook);
    add("calendar", 220, 330, kProductCalendar);
    // The factory takes over the map. The image factory can be null because this test creates no
    // book.
    BookFactory factory(std::move(layouts), 1, "", "", nullptr);
    EXPECT_EQ((std::set<wxString>{"chosen", "larger"}), factory.FindCompatibleLayouts("chosen"));
    // The relation runs one way: seen from "larger", the chosen format is too small, so only
    // "larger" itself remains.
    EXPECT_EQ((std::set<wxString>{"larger"}), factory.FindCompatibleLayouts("larger"));
    EXPECT_TRUE(factory.FindCompatibleLayouts("none").empty());
}
