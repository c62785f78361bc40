// The six product roots: where each added page goes, its kind and number,
// how pages and spreads move and are removed, the cover pages with their
// back sides, the spine that follows the page count, and the visiting order.

#include "model/BookNodeVisitor.h"
#include "model/CalendarBackDecorator.h"
#include "model/CalendarRoot.h"
#include "model/FacingCalendarRoot.h"
#include "model/FacingCoverPages.h"
#include "model/HardcoverRoot.h"
#include "model/ImageElement.h"
#include "model/LayflatRoot.h"
#include "model/PostcardBackDecorator.h"
#include "model/PostcardRoot.h"
#include "model/SoftcoverRoot.h"
#include "model/Spine.h"
#include "tests/model/ProductFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Picks which of the six root classes Product builds. The cover type is chosen separately, so a
// test may pair them freely: the page index test gives FacingCalendar a kCoverPage cover, while
// the other tests give it kCoverDuplex.
enum class RootKind { Hardcover, Layflat, Softcover, Calendar, FacingCalendar, Postcard };

// One root together with the format and cover it is built on, so that a test can make a whole
// product in one line. The second argument of each root constructor, after the layout, is left
// null.
struct Product {
    // The greetingCard flag reaches only PostcardRoot; for the other kinds it has no effect.
    explicit Product(RootKind kind, CoverType coverType = kCoverHard, bool greetingCard = false)
        : fixture(coverType)
    {
        const PageLayout* layout = fixture.layout.get();
        const Cover* cover = fixture.cover.get();
        switch (kind) {
        case RootKind::Hardcover:
            root = std::make_unique<HardcoverRoot>(layout, nullptr, cover);
            break;
        case RootKind::Layflat:
            root = std::make_unique<LayflatRoot>(layout, nullptr, cover);
            break;
        case RootKind::Softcover:
            root = std::make_unique<SoftcoverRoot>(layout, nullptr, cover);
            break;
        case RootKind::Calendar:
            root = std::make_unique<CalendarRoot>(layout, nullptr, cover);
            break;
        case RootKind::FacingCalendar:
            root = std::make_unique<FacingCalendarRoot>(layout, nullptr, cover);
            break;
        case RootKind::Postcard:
            root = std::make_unique<PostcardRoot>(layout, nullptr, cover, greetingCard);
            break;
        }
    }

    // Adds n new pages; answers them in the order added (refused ones are
    // dropped).
    std::vector<BookPage*> AddPages(int n)
    {
        // AddPage takes a raw pointer, and its answer decides the ownership. An accepted page is
        // released to the root; a refused one stays in the unique_ptr and is deleted at the end of
        // the loop pass. Releasing before the answer is known would leak refused pages, and not
        // releasing an accepted one would delete a page the root still holds.
        std::vector<BookPage*> added;
        for (int i = 0; i < n; ++i) {
            std::unique_ptr<BookPage> page = MakePage(root.get());
            if (root->AddPage(page.get()))
                added.push_back(page.release());
        }
        return added;
    }

    // Same ownership rule as AddPages, for a single cover page: false means that the page was
    // refused and has already been deleted here.
    bool AddCoverPage()
    {
        std::unique_ptr<BookPage> page = MakePage(root.get());
        if (!root->AddCoverPage(page.get()))
            return false;
        page.release();
        return true;
    }

    // Must stay above root. Members are destroyed in reverse order, so the root goes first, while
    // the layout and cover it was given by raw pointer still exist.
    ProductFixture fixture;
    std::unique_ptr<BookRoot> root;
};

// Where a page lies: "<spread><side><kind>#<number>", the spread 'c' for the
// cover spread, the side L or R.
std::string Where(BookRoot& root, BookPage* page)
{
    // The question marks stay in the text when no spread holds the page, so a misplaced page shows
    // up as a readable mismatch. For example "1L3#2" is a page on the left of spread 1, of kind 3,
    // with page number 2.
    std::string spread = "?";
    char side = '?';
    auto look = [&](FacingPages* s, const std::string& name) {
        if (s->GetLeftPage() == page) {
            spread = name;
            side = 'L';
        } else if (s->GetRightPage() == page) {
            spread = name;
            side = 'R';
        }
    };
    // The cover spread is read without a null check, so each root laid out here must have one,
    // even if it is empty.
    look(root.GetCoverSpread(), "c");
    for (unsigned k = 0; k < root.GetSpreadCount(); ++k)
        look(root.GetSpread(k), std::to_string(k));
    return spread + side + std::to_string(page->GetPageKind()) + "#"
        + std::to_string(root.GetPageIndex(page));
}

// Joins the places with single blanks, in the order of the given list and not in book order. An
// empty list gives an empty text, which is what the postcard row expects at all six lengths.
std::string Layout(BookRoot& root, const std::vector<BookPage*>& pages)
{
    std::string text;
    for (BookPage* page : pages)
        text += (text.empty() ? "" : " ") + Where(root, page);
    return text;
}

// One row per root. The entry after[n - 1] belongs to n added pages, so a row needs exactly six
// entries, or the test reads past the end.
struct ArrangementCase {
    const char* name;
    RootKind kind;
    CoverType coverType;
    // The layout after 1 to 6 AddPage calls, pages in the order added.
    std::vector<const char*> after;
};

// Each entry is a full snapshot, because adding a page can change earlier ones. In the hardcover
// row the second page is "1L2#2" while it is the last and alone on its left side, and becomes
// "1L3#2" once a third page joins it. In the softcover row the first two pages go to the cover
// spread and have number 0, so the numbering starts at 1 with the third page.
const ArrangementCase kArrangements[] = {
    {"Hardcover", RootKind::Hardcover, kCoverHard,
     {"0R1#1", "0R1#1 1L2#2", "0R1#1 1L3#2 1R4#3", "0R1#1 1L3#2 1R4#3 2L2#4",
      "0R1#1 1L3#2 1R4#3 2L3#4 2R4#5", "0R1#1 1L3#2 1R4#3 2L3#4 2R4#5 3L2#6"}},
    {"Layflat", RootKind::Layflat, kCoverLayflat,
     {"0L3#1", "0L3#1 0R4#2", "0L3#1 0R4#2 1L3#3", "0L3#1 0R4#2 1L3#3 1R4#4",
      "0L3#1 0R4#2 1L3#3 1R4#4 2L3#5", "0L3#1 0R4#2 1L3#3 1R4#4 2L3#5 2R4#6"}},
    {"Softcover", RootKind::Softcover, kCoverPages,
     {"cL2#0", "cL2#0 cR1#0", "cL2#0 cR1#0 0L3#1", "cL2#0 cR1#0 0L3#1 0R4#2",
      "cL2#0 cR1#0 0L3#1 0R4#2 1L3#3", "cL2#0 cR1#0 0L3#1 0R4#2 1L3#3 1R4#4"}},
    {"Calendar", RootKind::Calendar, kCoverPage,
     {"0L3#1", "0L3#1 0R3#2", "0L3#1 0R3#2 1L3#3", "0L3#1 0R3#2 1L3#3 1R3#4",
      "0L3#1 0R3#2 1L3#3 1R3#4 2L3#5", "0L3#1 0R3#2 1L3#3 1R3#4 2L3#5 2R3#6"}},
    {"FacingCalendar", RootKind::FacingCalendar, kCoverDuplex,
     {"0L3#1", "0L3#1 0R4#2", "0L3#1 0R4#2 1L3#3", "0L3#1 0R4#2 1L3#3 1R4#4",
      "0L3#1 0R4#2 1L3#3 1R4#4 2L3#5", "0L3#1 0R4#2 1L3#3 1R4#4 2L3#5 2R4#6"}},
    {"Postcard", RootKind::Postcard, kCoverPages, {"", "", "", "", "", ""}},
};

class ArrangementTest : public testing::TestWithParam<ArrangementCase> {};

} // namespace

// Builds a new product for each length instead of growing one, so each snapshot is reached by n
// AddPage calls from an empty root, and a failure at one length does not spoil the next.
TEST_P(ArrangementTest, PagesGoWhereTheBindingPutsThem)
{
    const ArrangementCase& c = GetParam();
    for (int n = 1; n <= 6; ++n) {
        SCOPED_TRACE(n);
        Product product(c.kind, c.coverType);
        const std::vector<BookPage*> pages = product.AddPages(n);
        EXPECT_EQ(c.after[n - 1], Layout(*product.root, pages));
        // AddPages drops refused pages, so this also holds for the postcard, where both sides are
        // 0.
        EXPECT_EQ(pages.size(), product.root->GetPageCount());
        // Every index below the count answers a page, each page once.
        std::vector<BookPage*> seen;
        for (unsigned i = 0; i < product.root->GetPageCount(); ++i) {
            BookPage* page = product.root->GetPage(i);
            // Has to be an ASSERT: a null page would otherwise go into the list and confuse the
            // duplicate check that follows.
            ASSERT_NE(nullptr, page) << i;
            EXPECT_EQ(seen.end(), std::find(seen.begin(), seen.end(), page));
            seen.push_back(page);
        }
        // The count itself is the first index outside the range. For the postcard this asks an
        // empty root for page 0.
        EXPECT_EQ(nullptr, product.root->GetPage(product.root->GetPageCount()));
    }
}

INSTANTIATE_TEST_SUITE_P(EveryRoot, ArrangementTest, testing::ValuesIn(kArrangements),
                         [](const testing::TestParamInfo<ArrangementCase>& info) {
                             // The name becomes part of the test name, where GoogleTest allows
                             // only letters, digits and underscores and wants no duplicates. A new
                             // row therefore needs a unique name without blanks.
                             return std::string(info.param.name);
                         });

// The first page lies alone on the right of spread 0, so the page count cannot be taken as twice
// the spread count. GetPage counts from 0 but GetPageIndex from 1: the first page is GetPage(0)
// and has page number 1.
TEST(ProductRootTest, HardcoverCountsItsLoneFirstPage)
{
    for (int n = 1; n <= 3; ++n) {
        Product product(RootKind::Hardcover);
        const std::vector<BookPage*> pages = product.AddPages(n);
        EXPECT_EQ(unsigned(n), product.root->GetPageCount());
        EXPECT_EQ(pages[0], product.root->GetPage(0));
        EXPECT_EQ(pages[0], product.root->GetSpread(0)->GetRightPage());
        EXPECT_EQ(1u, product.root->GetPageIndex(pages[0]));
        if (n >= 2) {
            EXPECT_EQ(2u, product.root->GetPageIndex(pages[1]));
        }
    }
}

// An odd count leaves the last spread half filled: pages 1 and 2 fill spread 0, and page 3 lies
// alone on the left of spread 1.
TEST(ProductRootTest, LayflatWithThreePagesHasTwoSpreads)
{
    Product product(RootKind::Layflat, kCoverLayflat);
    const std::vector<BookPage*> pages = product.AddPages(3);
    EXPECT_EQ(2u, product.root->GetSpreadCount());
    EXPECT_EQ(pages[2], product.root->GetSpread(1)->GetLeftPage());
    EXPECT_EQ(3u, product.root->GetPageIndex(pages[2]));
}

// The order of adding differs from the reading order. The first page added is the left half of the
// cover and the last page of the book, GetPage(5) of six; the second one added is the right half
// and GetPage(0). GetCoverPage follows the reading order too, so 0 is the page added second.
TEST(ProductRootTest, SoftcoverKeepsFirstAndLastPageOnTheCover)
{
    Product product(RootKind::Softcover, kCoverPages);
    const std::vector<BookPage*> pages = product.AddPages(6);
    EXPECT_EQ(pages[0], product.root->GetPage(5));
    EXPECT_EQ(0u, product.root->GetPageIndex(pages[0]));
    EXPECT_EQ(pages[1], product.root->GetPage(0));
    EXPECT_EQ(2u, product.root->GetCoverPageCount());
    EXPECT_EQ(pages[1], product.root->GetCoverPage(0));
    EXPECT_EQ(pages[0], product.root->GetCoverPage(1));
    EXPECT_FALSE(pages[0]->IsUpsideDown());

    // Asks for more than there is: of the six pages only the four inner ones can go, and the
    // answer is the number really removed. The two cover pages stay, and the last index moves from
    // 5 to 1 with them.
    EXPECT_EQ(4u, product.root->RemoveLastPages(10));
    EXPECT_EQ(2u, product.root->GetPageCount());
    EXPECT_EQ(0u, product.root->GetSpreadCount());
    EXPECT_EQ(0u, product.root->RemoveLastPages(10));
    EXPECT_EQ(pages[1], product.root->GetPage(0));
    EXPECT_EQ(pages[0], product.root->GetPage(1));
}

// Five pages are two on the cover and three inside, so the second inner spread is half empty. The
// last index must come from the pages present: counting two per spread would put the cover page at
// 5 instead of 4 and leave a gap at 3.
TEST(ProductRootTest, SoftcoverLastIndexIsTheLastPageAlsoForOddCounts)
{
    Product product(RootKind::Softcover, kCoverPages);
    const std::vector<BookPage*> pages = product.AddPages(5);
    EXPECT_EQ(5u, product.root->GetPageCount());
    EXPECT_EQ(pages[0], product.root->GetPage(4));
    EXPECT_EQ(pages[4], product.root->GetPage(3));
}

// With these two cover types the page added first, which is the last of the book, is upside down,
// and the rest stay upright. The test before last shows the same page upright with kCoverPages.
TEST(ProductRootTest, SoftcoverFoldedAtTheTopTurnsTheLastPage)
{
    for (CoverType type : {kCoverVertical, kCoverDuplex}) {
        Product product(RootKind::Softcover, type);
        const std::vector<BookPage*> pages = product.AddPages(4);
        EXPECT_TRUE(pages[0]->IsUpsideDown()) << type;
        for (size_t i = 1; i < pages.size(); ++i)
            EXPECT_FALSE(pages[i]->IsUpsideDown()) << type;
    }
}

// The cover type alone decides, and it gives the same answer for inner pages and cover: full
// margins for kCoverPages and kCoverDuplex, not for kCoverFacing and kCoverVertical.
TEST(ProductRootTest, SoftcoverMarginsAtTheFold)
{
    struct Case {
        CoverType type;
        bool full;
    };
    for (const Case& c : {Case{kCoverPages, true}, Case{kCoverFacing, false},
                          Case{kCoverVertical, false}, Case{kCoverDuplex, true}}) {
        Product product(RootKind::Softcover, c.type);
        EXPECT_EQ(c.full, product.root->HasFullPageMargins()) << c.type;
        EXPECT_EQ(c.full, product.root->HasFullCoverMargins()) << c.type;
    }
}

// Both calendars place the fourth page on the right of spread 1 but treat it differently. In the
// plain calendar it has kind 3 like a left page and can be edited; in the facing one it has kind 4
// and is locked, while the page on its left stays editable.
TEST(ProductRootTest, CalendarPagesAndTheDuplexLowerHalf)
{
    Product calendar(RootKind::Calendar, kCoverPage);
    std::vector<BookPage*> pages = calendar.AddPages(4);
    EXPECT_EQ(pages[3], calendar.root->GetSpread(1)->GetRightPage());
    EXPECT_EQ(3, pages[3]->GetPageKind());
    EXPECT_TRUE(pages[3]->IsEditable());

    Product duplex(RootKind::FacingCalendar, kCoverDuplex);
    pages = duplex.AddPages(4);
    EXPECT_EQ(pages[3], duplex.root->GetSpread(1)->GetRightPage());
    EXPECT_EQ(4, pages[3]->GetPageKind());
    EXPECT_FALSE(pages[3]->IsEditable());
    EXPECT_TRUE(pages[2]->IsEditable());
}

TEST(ProductRootTest, CalendarPageIndexes)
{
    for (RootKind kind : {RootKind::Calendar, RootKind::FacingCalendar}) {
        Product product(kind, kCoverPage);
        // Needed for the check below: without a cover page GetCoverPage(0) would be null, and null
        // also has index 0, so the check would pass without testing a cover page.
        ASSERT_TRUE(product.AddCoverPage());
        const std::vector<BookPage*> pages = product.AddPages(6);
        // Index 0 stands for a page without a number: null, a cover page, or a page made for this
        // root but not yet added to it.
        EXPECT_EQ(0u, product.root->GetPageIndex(nullptr));
        EXPECT_EQ(0u, product.root->GetPageIndex(product.root->GetCoverPage(0)));
        std::unique_ptr<BookPage> loose = MakePage(product.root.get());
        EXPECT_EQ(0u, product.root->GetPageIndex(loose.get()));
        for (unsigned k = 0; k < 3; ++k) {
            // Spread k holds the numbers 2k + 1 and 2k + 2, so the last one here, k = 2, holds 5
            // and 6.
            EXPECT_EQ(2 * k + 1, product.root->GetPageIndex(pages[2 * k]));
            EXPECT_EQ(2 * k + 2, product.root->GetPageIndex(pages[2 * k + 1]));
        }
    }
}

// The target is the place before which the spread goes, counted before it is taken out. Moving 0
// to 2 therefore puts S0 in front of S2 and gives S1 S0 S2, not S1 S2 S0. A target equal to the
// count and a move onto itself are refused and leave the order as it was.
TEST(ProductRootTest, MoveSpread)
{
    struct Case {
        unsigned from, to;
        bool moved;
        std::vector<int> order; // the spreads S0, S1, S2 afterwards
    };
    const Case cases[] = {
        {0, 2, true, {1, 0, 2}},
        {2, 0, true, {2, 0, 1}},
        {0, 3, false, {0, 1, 2}},
        {1, 1, false, {0, 1, 2}},
    };
    for (const Case& c : cases) {
        Product product(RootKind::Layflat, kCoverLayflat);
        product.AddPages(6);
        std::vector<FacingPages*> before;
        for (unsigned k = 0; k < 3; ++k)
            before.push_back(product.root->GetSpread(k));
        EXPECT_EQ(c.moved, product.root->MoveSpread(c.from, c.to)) << c.from << "->" << c.to;
        for (unsigned k = 0; k < 3; ++k)
            EXPECT_EQ(before[c.order[k]], product.root->GetSpread(k)) << c.from << "->" << c.to;
    }
}

// The outer spreads hold single pages, the first on the right and the last on the left, and must
// stay at the ends. Neither may be moved, and the last is refused as a target too, although the
// moved spread would go in front of it. Only spreads 1 and 2 can change places here.
TEST(ProductRootTest, HardcoverKeepsItsFirstAndLastSpread)
{
    Product product(RootKind::Hardcover);
    product.AddPages(6); // spreads 0 (first page) .. 3 (last page)
    ASSERT_EQ(4u, product.root->GetSpreadCount());
    FacingPages* second = product.root->GetSpread(1);
    EXPECT_FALSE(product.root->MoveSpread(0, 2));
    EXPECT_FALSE(product.root->MoveSpread(1, 3));
    EXPECT_FALSE(product.root->MoveSpread(3, 1));
    EXPECT_EQ(second, product.root->GetSpread(1));
    EXPECT_TRUE(product.root->MoveSpread(2, 1));
    EXPECT_EQ(second, product.root->GetSpread(2));
}

// Pages are moved one by one and flow on over the spreads: after 0 to 2 the order is P1 P0 P2,
// with P1 and P0 on spread 0. The target is again the place to insert before, so 0 to 1 succeeds
// without changing anything, while 1 to 1 and a target equal to the count are refused.
TEST(ProductRootTest, CalendarMovesOnePageAcrossTheSpreads)
{
    struct Case {
        unsigned from, to;
        std::vector<int> order; // pages P0, P1, P2 afterwards
    };
    const Case cases[] = {
        {0, 2, {1, 0, 2}},
        {2, 0, {2, 0, 1}},
        {0, 1, {0, 1, 2}},
    };
    for (const Case& c : cases) {
        Product product(RootKind::Calendar, kCoverPage);
        const std::vector<BookPage*> pages = product.AddPages(3);
        EXPECT_TRUE(product.root->MovePage(c.from, c.to));
        for (unsigned i = 0; i < 3; ++i)
            EXPECT_EQ(pages[c.order[i]], product.root->GetPage(i)) << c.from << "->" << c.to;
        EXPECT_EQ(pages[c.order[2]], product.root->GetSpread(1)->GetLeftPage());
    }
    Product product(RootKind::Calendar, kCoverPage);
    product.AddPages(3);
    EXPECT_FALSE(product.root->MovePage(1, 1));
    EXPECT_FALSE(product.root->MovePage(0, 3));
}

TEST(ProductRootTest, FacingCalendarMovesUpperPagesOnly)
{
    Product product(RootKind::FacingCalendar, kCoverDuplex);
    const std::vector<BookPage*> pages = product.AddPages(6); // U0 L0 U1 L1 U2 L2
    EXPECT_TRUE(product.root->MovePage(0, 4));                // spread 0 -> before spread 2
    // Only the upper pages trade places: U0 goes in front of U2, which gives U1 U0 U2, while L0,
    // L1 and L2 keep their spreads. Index 0 thus holds pages[2], which is U1, and index 1 still
    // holds pages[1], which is L0.
    const std::vector<int> expected = {2, 1, 0, 3, 4, 5};
    for (unsigned i = 0; i < 6; ++i)
        EXPECT_EQ(pages[expected[i]], product.root->GetPage(i)) << i;
    EXPECT_TRUE(product.root->MovePage(4, 5)); // same spread: nothing moves
    EXPECT_EQ(pages[4], product.root->GetPage(4));
    EXPECT_FALSE(product.root->MovePage(0, 6));
    // The other roots move no single pages.
    for (RootKind kind : {RootKind::Hardcover, RootKind::Layflat, RootKind::Softcover}) {
        // Four pages make 0 and 2 valid indexes, so the refusal comes from the kind of root and
        // not from the range.
        Product other(kind, kCoverPages);
        other.AddPages(4);
        EXPECT_FALSE(other.root->MovePage(0, 2));
    }
}

// Each root here takes exactly two cover pages, of kind 5 in front and kind 6 at the back, and
// refuses a third. The front can be edited in each case; the back is locked for calendars and
// postcards but open for books and greeting cards.
TEST(ProductRootTest, CoverPagesAndBackSides)
{
    struct Case {
        const char* name;
        RootKind kind;
        CoverType type;
        bool greetingCard;
        // kinds of cover pages 0 and 1; whether the back is editable; its
        // decorator
        int frontKind, backKind;
        bool backEditable;
        const wxClassInfo* decorator;
    };
    const Case cases[] = {
        {"hardcover", RootKind::Hardcover, kCoverHard, false, 5, 6, true, nullptr},
        {"layflat", RootKind::Layflat, kCoverLayflat, false, 5, 6, true, nullptr},
        {"calendar", RootKind::Calendar, kCoverPages, false, 5, 6, false, nullptr},
        {"duplex calendar", RootKind::FacingCalendar, kCoverDuplex, false, 5, 6, false,
         nullptr},
        {"postcard", RootKind::Postcard, kCoverPages, false, 5, 6, false, nullptr},
        {"greeting card", RootKind::Postcard, kCoverPages, true, 5, 6, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Product product(c.kind, c.type, c.greetingCard);
        EXPECT_EQ(0u, product.root->GetCoverPageCount());
        EXPECT_TRUE(product.AddCoverPage());
        EXPECT_EQ(1u, product.root->GetCoverPageCount());
        EXPECT_TRUE(product.AddCoverPage());
        EXPECT_EQ(2u, product.root->GetCoverPageCount());
        EXPECT_FALSE(product.AddCoverPage());
        BookPage* front = product.root->GetCoverPage(0);
        BookPage* back = product.root->GetCoverPage(1);
        // These two must stop the test, since the pages are dereferenced right below.
        ASSERT_NE(nullptr, front);
        ASSERT_NE(nullptr, back);
        EXPECT_EQ(nullptr, product.root->GetCoverPage(2));
        EXPECT_EQ(c.frontKind, front->GetPageKind());
        EXPECT_EQ(c.backKind, back->GetPageKind());
        EXPECT_TRUE(front->IsEditable());
        EXPECT_EQ(c.backEditable, back->IsEditable());
        EXPECT_EQ(nullptr, front->GetBackDecorator());
    }
    // The fixed back sides.
    Product calendar(RootKind::Calendar, kCoverPages);
    calendar.AddCoverPage();
    calendar.AddCoverPage();
    // dynamic_cast answers null for a null pointer as well as for another type, so this one check
    // fails for a missing decorator and for a wrong one.
    EXPECT_NE(nullptr, dynamic_cast<CalendarBackDecorator*>(
                           calendar.root->GetCoverPage(1)->GetBackDecorator()));
    Product postcard(RootKind::Postcard, kCoverPages);
    postcard.AddCoverPage();
    postcard.AddCoverPage();
    EXPECT_NE(nullptr, dynamic_cast<PostcardBackDecorator*>(
                           postcard.root->GetCoverPage(1)->GetBackDecorator()));
    Product greeting(RootKind::Postcard, kCoverPages, true);
    greeting.AddCoverPage();
    greeting.AddCoverPage();
    EXPECT_EQ(nullptr, greeting.root->GetCoverPage(1)->GetBackDecorator());
    // The total includes the cover pages, so it is 2 although the card has no inner pages.
    EXPECT_EQ(2u, greeting.root->GetTotalPageCount());
    // Soft covers have no cover pages of their own.
    Product soft(RootKind::Softcover, kCoverPages);
    EXPECT_FALSE(soft.AddCoverPage());
}

TEST(ProductRootTest, SpineFollowsThePageCount)
{
    for (RootKind kind : {RootKind::Hardcover, RootKind::Layflat}) {
        Product product(kind, kind == RootKind::Hardcover ? kCoverHard : kCoverLayflat);
        // The variants belong to the cover; the returned pointers serve only to tell which one the
        // spine has picked. Thin applies from 0 pages and thick from 4.
        const SpineVariant* thin = product.fixture.AddSpine(0, 10);
        const SpineVariant* thick = product.fixture.AddSpine(4, 20);
        // An accepted spine passes to the root, which is why it is made with new and not deleted
        // here. The refused ones below can live on the stack because the root does not take them.
        Spine* spine = new Spine(product.root.get(), thin);
        ASSERT_TRUE(product.root->SetSpine(spine));
        EXPECT_EQ(spine, product.root->GetSpine());
        // A second spine is refused and stays with the caller.
        Spine other(product.root.get(), thin);
        EXPECT_FALSE(product.root->SetSpine(&other));

        // Three pages are still below the limit of 4, and the fourth reaches it. The root must
        // pick the variant again on removal too: taking two away leaves 2 pages and brings back
        // thin.
        product.AddPages(3);
        EXPECT_EQ(thin, spine->GetVariant());
        product.AddPages(1);
        EXPECT_EQ(thick, spine->GetVariant());
        auto* cover = static_cast<FacingCoverPages*>(product.root->GetCoverSpread());
        // The cover spread must follow as well: 20 is the width given to the thick variant.
        EXPECT_EQ(20, cover->GetSpineSize());
        EXPECT_EQ(2u, product.root->RemoveLastPages(2));
        EXPECT_EQ(thin, spine->GetVariant());
    }
    // These roots have no place for a spine, so SetSpine refuses even the first one.
    for (RootKind kind : {RootKind::Softcover, RootKind::Calendar, RootKind::Postcard}) {
        Product product(kind, kCoverPages);
        Spine spine(product.root.get(), nullptr);
        EXPECT_FALSE(product.root->SetSpine(&spine));
        EXPECT_EQ(nullptr, product.root->GetSpine());
    }
}

// Bad indexes and empty lists are answered with null, 0 or false, first on an empty root and then
// with three pages on two spreads.
TEST(ProductRootTest, IndexesOutsideTheListsChangeNothing)
{
    Product product(RootKind::Layflat, kCoverLayflat);
    EXPECT_EQ(nullptr, product.root->RemoveLastSpread());
    EXPECT_EQ(nullptr, product.root->GetSpread(0));
    EXPECT_EQ(0u, product.root->RemoveLastPages(3));
    product.AddPages(3);
    EXPECT_EQ(nullptr, product.root->GetSpread(2));
    EXPECT_EQ(nullptr, product.root->GetPage(3));
    // The largest unsigned value: a range check written as index + 1 <= count would wrap to 0 and
    // let it through.
    EXPECT_EQ(nullptr, product.root->GetPage(unsigned(-1)));
    EXPECT_EQ(nullptr, product.root->GetCoverPage(0));
    EXPECT_FALSE(product.root->MoveSpread(5, 0));
    EXPECT_FALSE(product.root->MovePage(0, 1));
    EXPECT_EQ(3u, product.root->GetPageCount());
    // Taking the last spread hands it over with its pages.
    std::unique_ptr<FacingPages> last = product.root->RemoveLastSpread();
    ASSERT_NE(nullptr, last);
    EXPECT_EQ(1, last->GetPageCount());
    EXPECT_EQ(2u, product.root->GetPageCount());
}

// A part is bound to the root it was made with, and another root must refuse it even if both are
// of the same kind. The refused page has no spread and still belongs to the unique_ptr here.
TEST(ProductRootTest, PartsOfAnotherRootAreRefused)
{
    Product mine(RootKind::Hardcover), theirs(RootKind::Hardcover);
    std::unique_ptr<BookPage> page = MakePage(theirs.root.get());
    EXPECT_FALSE(mine.root->AddPage(page.get()));
    EXPECT_FALSE(mine.root->AddCoverPage(page.get()));
    EXPECT_FALSE(mine.root->AddPage(nullptr));
    EXPECT_EQ(nullptr, page->GetSpread());
    Spine spine(theirs.root.get(), nullptr);
    EXPECT_FALSE(mine.root->SetSpine(&spine));
    EXPECT_FALSE(mine.root->SetSpine(nullptr));
    EXPECT_EQ(0u, mine.root->GetPageCount());
    EXPECT_EQ(0u, mine.root->GetCoverPageCount());
}

// Removing a hardcover's only page must not leave an empty first spread that
// still counts as a page.
TEST(ProductRootTest, HardcoverWithoutPagesCountsNone)
{
    Product product(RootKind::Hardcover);
    std::vector<BookPage*> pages = product.AddPages(3);
    EXPECT_EQ(2u, product.root->RemoveLastPages(2));
    EXPECT_EQ(1u, product.root->GetPageCount());
    // Asks for five with one page left and gets 1, the number really removed. The spread must go
    // with its page, or the spread count would stay at 1.
    EXPECT_EQ(1u, product.root->RemoveLastPages(5));
    EXPECT_EQ(0u, product.root->GetPageCount());
    EXPECT_EQ(0u, product.root->GetSpreadCount());
    EXPECT_EQ(nullptr, product.root->GetPage(0));
    // The next page starts over as the lone first page.
    pages = product.AddPages(2);
    EXPECT_EQ("0R1#1 1L2#2", Layout(*product.root, pages));
}

// Page kinds are worked out again on removal. With five pages, pages[3] shares spread 2 with the
// fifth and has kind 3; once the fifth is gone it is the last page, alone on the left, and has
// kind 2.
TEST(ProductRootTest, RemovingFromTheEndRestoresTheKinds)
{
    Product product(RootKind::Hardcover);
    const std::vector<BookPage*> pages = product.AddPages(5);
    EXPECT_EQ(1u, product.root->RemoveLastPages(1));
    EXPECT_EQ(2, pages[3]->GetPageKind()); // the left page alone is the last page again
    EXPECT_EQ(0u, product.root->RemoveLastPages(0));
    EXPECT_EQ(4u, product.root->GetPageCount());
    Product postcard(RootKind::Postcard, kCoverPages);
    postcard.AddCoverPage();
    // Cover pages do not count as pages to remove, so the postcard gives up none and keeps its
    // cover.
    EXPECT_EQ(0u, postcard.root->RemoveLastPages(3));
    EXPECT_EQ(1u, postcard.root->GetCoverPageCount());
}

namespace {
// Writes the visit as a text in which brackets show the nesting: round for the root, square for a
// plain spread, curly for a cover spread with room for a spine, angled for a page. A spine is a
// single letter, since only its begin is recorded.
class ProductOrderVisitor : public BookNodeVisitor {
public:
    std::string order;
    void VisitRootBegin(BookRoot*) override { order += "("; }
    void VisitRootEnd(BookRoot*) override { order += ")"; }
    void VisitSpreadBegin(FacingPages*) override { order += "["; }
    void VisitSpreadEnd(FacingPages*) override { order += "]"; }
    void VisitCoverSpreadBegin(FacingCoverPages*) override { order += "{"; }
    void VisitCoverSpreadEnd(FacingCoverPages*) override { order += "}"; }
    void VisitSpineBegin(Spine*) override { order += "s"; }
    void VisitPageBegin(BookPage*) override { order += "<"; }
    void VisitPageEnd(BookPage*) override { order += ">"; }
    // A page is told by its background, which every page visits last.
    void VisitBackground(ImageElement* background) override
    {
        // Backgrounds that sit in something other than a page fail the cast and add nothing, so
        // digits appear only inside a page's angle brackets.
        if (auto* page = dynamic_cast<BookPage*>(background->GetContainer()))
            order += std::to_string(page->GetPageKind());
    }
};
} // namespace

// The hardcover and layflat roots visit their cover after the content, with the spine behind both
// cover pages. The softcover, calendars and postcard visit the cover first, as a plain spread. The
// postcard refuses the three added pages, so only its cover shows up.
TEST(ProductRootTest, VisitingOrder)
{
    struct Case {
        const char* name;
        RootKind kind;
        CoverType type;
        int coverPages;
        const char* order;
    };
    const Case cases[] = {
        {"hardcover", RootKind::Hardcover, kCoverHard, 2, "([<1>][<3><4>]{<5><6>s})"},
        {"layflat", RootKind::Layflat, kCoverLayflat, 2, "([<3><4>][<3>]{<5><6>s})"},
        {"softcover", RootKind::Softcover, kCoverPages, 0, "([<2><1>][<3>])"},
        {"calendar", RootKind::Calendar, kCoverPages, 2, "([<5><6>][<3><3>][<3>])"},
        {"duplex calendar", RootKind::FacingCalendar, kCoverDuplex, 2, "([<5><6>][<3><4>][<3>])"},
        {"postcard", RootKind::Postcard, kCoverPages, 2, "([<5><6>])"},
    };
    for (const Case& c : cases) {
        Product product(c.kind, c.type);
        for (int i = 0; i < c.coverPages; ++i)
            product.AddCoverPage();
        // The spine is offered to each root, and released only if taken. Otherwise the unique_ptr
        // deletes it at the end of the pass, before the product, which was declared earlier.
        auto spine = std::make_unique<Spine>(product.root.get(), nullptr);
        if (product.root->SetSpine(spine.get()))
            spine.release();
        product.AddPages(3);
        ProductOrderVisitor visitor;
        product.root->Accept(visitor);
        EXPECT_EQ(c.order, visitor.order) << c.name;
    }
}
