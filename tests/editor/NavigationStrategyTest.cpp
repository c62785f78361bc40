// The navigation strategies: what view n and page n show for each kind of
// product, and that a strategy never shows a node the book no longer has.
#include "editor/CoverNavigation.h"
#include "editor/FacingCalendarNavigation.h"
#include "editor/FacingCoverNavigation.h"
#include "editor/FacingNavigation.h"
#include "editor/PhysicalNavigation.h"
#include "model/Book.h"
#include "model/BookPage.h"
#include "model/FacingPages.h"
#include "tests/editor/ViewTestRoot.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Drives each navigation strategy over small test books and checks which view, page and node it
// shows after SetPage or SetView. Requests out of range are part of the tables, because a strategy
// must then stay where it was. The last test changes the book behind the strategies and expects
// them to look up their node afresh. The cast here is unchecked, so it suits only books whose root
// is a ViewTestRoot.
ViewTestRoot* RootOf(Book& book)
{
    return static_cast<ViewTestRoot*>(book.GetRoot());
}

// After SetPage(page) the strategy shows `view`, starting at `firstPage`.
struct PageStep {
    unsigned page, view, firstPage;
};

// The steps run on one navigation in turn and each starts where the previous one ended. That is
// how a page out of range is tested: its row repeats the view and first page of the row before.
// The node is compared with a spread of the book, so this suits only strategies that show content
// spreads.
void ExpectSteps(NavigationStrategy& nav, Book& book, std::initializer_list<PageStep> steps)
{
    for (const PageStep& step : steps) {
        nav.SetPage(step.page);
        EXPECT_EQ(step.view, nav.GetCurrentView()) << "SetPage " << step.page;
        EXPECT_EQ(step.firstPage, nav.GetCurrentPage()) << "SetPage " << step.page;
        EXPECT_EQ(book.GetRoot()->GetSpread(step.view), nav.GetCurrentNode()) << "SetPage " << step.page;
    }
}

} // namespace

TEST(NavigationStrategyTest, FacingSpreadsHoldTwoPagesEach)
{
    auto book = MakeViewTestBook({6, 2, true, false});
    FacingNavigation nav(book.get());
    EXPECT_EQ(3u, nav.GetViewCount());
    EXPECT_EQ(6u, nav.GetPageCount());
    EXPECT_EQ(book->GetRoot()->GetSpread(0), nav.GetCurrentNode());
    EXPECT_EQ(15, nav.GetCurrentPageKinds());
    // Two pages share a view: page 5 is in view 5 / 2 = 2, which starts at page 4. Pages 6 and 100
    // do not exist and leave the position alone.
    ExpectSteps(nav, *book, {{5, 2, 4}, {6, 2, 4}, {1, 0, 0}, {2, 1, 2}, {100, 1, 2}});
    // Views run from 0 to 2, so view 3 is refused and view 1 from the last step remains.
    nav.SetView(3);
    EXPECT_EQ(1u, nav.GetCurrentView());
    EXPECT_FALSE(nav.IsUpsideDown());
}

TEST(NavigationStrategyTest, FacingCoverStartsWithALonePage)
{
    auto book = MakeViewTestBook({8, 2, false, false}); // spreads 0 | 1 2 | 3 4 | 5 6 | 7
    FacingCoverNavigation nav(book.get());
    EXPECT_EQ(5u, nav.GetViewCount());
    EXPECT_EQ(8u, nav.GetPageCount());
    // After the lone first page the pairs start at odd pages: page 5 is in view (5 + 1) / 2 = 3,
    // as is page 6. Pages 8 and 9 are past the end and leave view 4 in place.
    ExpectSteps(nav, *book,
                {{0, 0, 0}, {1, 1, 1}, {2, 1, 1}, {5, 3, 5}, {6, 3, 5}, {7, 4, 7}, {8, 4, 7}, {9, 4, 7}});
    // Going by view, the first page is 2 * 3 - 1 = 5; view 0 is the exception and starts at page
    // 0.
    nav.SetView(3);
    EXPECT_EQ(5u, nav.GetCurrentPage());
    nav.SetView(0);
    EXPECT_EQ(0u, nav.GetCurrentPage());
}

TEST(NavigationStrategyTest, FacingCalendarCountsEachSpreadAsOnePage)
{
    auto book = MakeViewTestBook({6, 2, true, false});
    FacingCalendarNavigation nav(book.get());
    EXPECT_EQ(3u, nav.GetViewCount());
    EXPECT_EQ(3u, nav.GetPageCount());
    // Page and view are the same number here, so view 2 reports page 2 and not 4. Page 3 is
    // already out of range although the book has 6 pages.
    ExpectSteps(nav, *book, {{2, 2, 2}, {3, 2, 2}, {1, 1, 1}});
}

TEST(NavigationStrategyTest, PhysicalCoverPagesWithASingleCoverView)
{
    // The single cover view caps the count at one page but does not invent one: without cover
    // pages it stays 0 and the node is null.
    struct Case {
        unsigned coverPages;
        bool single;
        unsigned count;
    };
    const Case kCases[] = {
        {2, true, 1}, {1, true, 1}, {0, true, 0}, {2, false, 2}, {1, false, 1}, {0, false, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.coverPages << " cover pages, single " << c.single);
        auto book = MakeViewTestBook({4, c.coverPages, true, false});
        PhysicalNavigation nav(book.get(), true, c.single, false);
        EXPECT_EQ(c.count, nav.GetPageCount());
        EXPECT_EQ(c.count, nav.GetViewCount());
        EXPECT_EQ(c.count ? book->GetRoot()->GetCoverPage(0) : nullptr, nav.GetCurrentNode());
        nav.SetPage(1);
        // Only two visible cover pages make page 1 reachable; otherwise the request is ignored and
        // page 0 remains.
        EXPECT_EQ(c.count == 2 ? 1u : 0u, nav.GetCurrentPage());
    }
}

TEST(NavigationStrategyTest, PhysicalContentPagesOnePerView)
{
    auto book = MakeViewTestBook({5, 2, true, false});
    // The single cover flag is set and still all 5 pages count: it limits cover pages, not content
    // pages.
    PhysicalNavigation nav(book.get(), false, true, true);
    EXPECT_EQ(5u, nav.GetPageCount());
    nav.SetView(4);
    EXPECT_EQ(4u, nav.GetCurrentPage());
    EXPECT_EQ(book->GetRoot()->GetPage(4), nav.GetCurrentNode());
    nav.SetPage(5);
    EXPECT_EQ(4u, nav.GetCurrentView());
}

TEST(NavigationStrategyTest, OnlyCoverPagesAfterTheFirstAreTurned)
{
    // Three things must come together for a turned view: cover pages are shown, turning is
    // switched on, and the page is not the first. Each of the other rows lacks at least one of
    // them.
    struct Case {
        bool coverPages, turnBacks;
        unsigned page;
        bool upsideDown;
    };
    const Case kCases[] = {
        {true, true, 0, false},   {true, true, 1, true},    {true, false, 1, false},
        {false, true, 0, false},  {false, true, 1, false},  {false, true, 3, false},
    };
    for (const Case& c : kCases) {
        auto book = MakeViewTestBook({4, 2, true, false});
        PhysicalNavigation nav(book.get(), c.coverPages, false, c.turnBacks);
        nav.SetPage(c.page);
        ASSERT_EQ(c.page, nav.GetCurrentPage());
        EXPECT_EQ(c.upsideDown, nav.IsUpsideDown())
            << "cover pages " << c.coverPages << ", turned backs " << c.turnBacks << ", page " << c.page;
    }
}

TEST(NavigationStrategyTest, CoverShowsTheCoverSpreadOnly)
{
    auto book = MakeViewTestBook({4, 2, true, true});
    CoverNavigation nav(book.get());
    EXPECT_EQ(book->GetRoot()->GetCoverSpread(), nav.GetCurrentNode());
    // Both cover pages are counted, but they share the one view. Any index, even 1, which is a
    // valid cover page, leaves view and page at 0.
    for (unsigned index : {0u, 1u, 3u}) {
        nav.SetView(index);
        nav.SetPage(index);
        EXPECT_EQ(1u, nav.GetViewCount());
        EXPECT_EQ(0u, nav.GetCurrentView());
        EXPECT_EQ(2u, nav.GetPageCount());
        EXPECT_EQ(0u, nav.GetCurrentPage());
        EXPECT_EQ(book->GetRoot()->GetCoverSpread(), nav.GetCurrentNode());
    }
}

TEST(NavigationStrategyTest, AProductWithoutSpreadsShowsNothing)
{
    auto empty = MakeViewTestBook({0, 0, true, false});
    Book bare(std::make_unique<TestBookRoot>(), nullptr, ""); // no cover spread at all
    FacingNavigation facing(empty.get());
    FacingCoverNavigation facingCover(empty.get());
    FacingCalendarNavigation calendar(empty.get());
    PhysicalNavigation pages(empty.get(), false, false, false);
    PhysicalNavigation covers(empty.get(), true, false, false);
    CoverNavigation cover(&bare);
    // View 0 and page 0 are already out of range in a book without pages, so even these requests
    // must leave the node null and the page kinds 0.
    for (NavigationStrategy* nav : std::initializer_list<NavigationStrategy*>{
             &facing, &facingCover, &calendar, &pages, &covers, &cover}) {
        nav->SetView(0);
        nav->SetPage(0);
        EXPECT_EQ(nullptr, nav->GetCurrentNode());
        EXPECT_EQ(0, nav->GetCurrentPageKinds());
        EXPECT_EQ(0u, nav->GetCurrentView());
    }
}

// A strategy not asked while pages went or spreads moved (the inactive child
// of a composite) must show what the book has now, never a node it deleted.
TEST(NavigationStrategyTest, RemovedPagesAndMovedSpreadsLeaveNoStaleNode)
{
    auto book = MakeViewTestBook({8, 2, true, false});
    ViewTestRoot* root = RootOf(*book);
    FacingNavigation facing(book.get());
    FacingCoverNavigation facingCover(book.get());
    FacingCalendarNavigation calendar(book.get());
    PhysicalNavigation pages(book.get(), false, false, false);
    // Each of these stands on the last of 4 spreads or 8 pages and is not called again until the
    // deletion is over, so a node pointer it had kept would be dangling by then.
    facing.SetView(3);
    facingCover.SetView(3);
    calendar.SetView(3);
    pages.SetPage(7);
    FacingNavigation moved(book.get());
    moved.SetView(1);

    // The strategy keeps its index and not its node: after the move it shows whichever spread now
    // stands at index 1.
    ASSERT_TRUE(root->MoveSpread(1, 0));
    EXPECT_EQ(root->GetSpread(1), moved.GetCurrentNode());
    EXPECT_EQ(15, moved.GetCurrentPageKinds());

    // Leaves 2 spreads with 4 pages, so view 3 and page 7 no longer exist.
    root->DeleteLastSpreads(2);
    for (NavigationStrategy* nav :
         std::initializer_list<NavigationStrategy*>{&facing, &facingCover, &calendar, &pages}) {
        // Asked before any new SetPage: a lost position reads as no node at all, not as the
        // nearest remaining one. SetPage(0) then brings the strategy back to a valid view.
        EXPECT_EQ(nullptr, nav->GetCurrentNode());
        EXPECT_EQ(0, nav->GetCurrentPageKinds());
        nav->SetPage(0);
        EXPECT_EQ(0u, nav->GetCurrentView());
    }
    EXPECT_EQ(root->GetSpread(0), facing.GetCurrentNode());
    EXPECT_EQ(root->GetPage(0), pages.GetCurrentNode());
}
