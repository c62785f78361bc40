// Composite views: the editor composite that runs from the cover into the
// inner pages, the facing composite that shows both children at once, and
// which of them deletes what.
#include "editor/CoverNavigation.h"
#include "editor/FacingNavigation.h"
#include "editor/MetaEditorView.h"
#include "editor/MetaFacingView.h"
#include "model/Book.h"
#include "tests/editor/ViewTestRoot.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A child view that navigates with a strategy of its own and records what
// it was asked to draw and which events reached it.
class StrategyView : public BookView {
public:
    // Takes over the strategy. `handles` becomes the fixed answer of ProcessEvent, so a test can
    // tell whether a composite passes on its child's answer or makes up its own.
    StrategyView(std::unique_ptr<NavigationStrategy> nav, bool handles = true)
        : nav_(std::move(nav)), handles_(handles)
    {
    }

    unsigned GetViewCount() override { return nav_->GetViewCount(); }
    unsigned GetCurrentView() override { return nav_->GetCurrentView(); }
    void SetView(unsigned index) override { nav_->SetView(index); }
    unsigned GetPageCount() override { return nav_->GetPageCount(); }
    unsigned GetCurrentPage() override { return nav_->GetCurrentPage(); }
    void SetPage(unsigned index) override { nav_->SetPage(index); }
    int GetCurrentPageKinds() override { return nav_->GetCurrentPageKinds(); }
    // Only notes the rectangle and never touches the DC, which is why the tests can draw with a
    // null one.
    void DrawPage(wxDC*, const wxRect& area) override { drawn.push_back(area); }
    bool ProcessEvent(wxEvent&) override
    {
        ++events;
        return handles_;
    }

    std::vector<wxRect> drawn;
    int events = 0;

private:
    std::unique_ptr<NavigationStrategy> nav_;
    bool handles_;
};

// A photo book's editor: the cover spread (1 view, 2 pages) and `spreads`
// inner spreads of two pages.
struct PhotoBookEditor {
    // The children are created bare and handed to `view`, whose last argument makes it their
    // owner; `cover` and `inner` stay as plain pointers for the tests to look through.
    explicit PhotoBookEditor(unsigned spreads, bool handles = true)
        : book(MakeViewTestBook({2 * spreads, 2, true, true})),
          cover(new StrategyView(std::make_unique<CoverNavigation>(book.get()), handles)),
          inner(new StrategyView(std::make_unique<FacingNavigation>(book.get()), handles)),
          view(cover, inner, true)
    {
    }
    // Must stay the first member: both navigations are built from this pointer, and as members die
    // in reverse order the composite deletes its children while the book still exists.
    std::unique_ptr<Book> book;
    StrategyView* cover;
    StrategyView* inner;
    MetaEditorView view;
};

} // namespace

TEST(CompositeViewTest, EditorRunsFromTheCoverIntoTheInnerSpreads)
{
    PhotoBookEditor editor(10);
    MetaEditorView& view = editor.view;
    // One cover view plus ten spreads, and two cover pages plus twenty inner ones.
    EXPECT_EQ(11u, view.GetViewCount());
    EXPECT_EQ(22u, view.GetPageCount());
    EXPECT_EQ(editor.cover, view.GetActiveChild());

    // The cover takes view 0, so view 3 is the inner child's view 2. That spread starts at inner
    // page 2 * 2 = 4, which the cover's two pages shift to page 6.
    view.SetView(3);
    EXPECT_EQ(editor.inner, view.GetActiveChild());
    EXPECT_EQ(2u, editor.inner->GetCurrentView());
    EXPECT_EQ(3u, view.GetCurrentView());
    EXPECT_EQ(2u + 4u, view.GetCurrentPage());
    EXPECT_EQ(15, view.GetCurrentPageKinds());

    view.SetView(0);
    EXPECT_EQ(editor.cover, view.GetActiveChild());
    EXPECT_EQ(0u, view.GetCurrentView());

    // Past the end the inner child becomes active but stays where it was.
    view.SetView(40);
    // The inner child still stands at its view 2 from SetView(3), as the visit to the cover did
    // not reset it; 1 + 2 gives 3 again.
    EXPECT_EQ(editor.inner, view.GetActiveChild());
    EXPECT_EQ(3u, view.GetCurrentView());

    view.SetPage(1);
    EXPECT_EQ(editor.cover, view.GetActiveChild());
    view.SetPage(7); // inner page 5: spread 2
    EXPECT_EQ(editor.inner, view.GetActiveChild());
    EXPECT_EQ(3u, view.GetCurrentView());
}

TEST(CompositeViewTest, EditorWithoutInnerViewsStaysOnTheCover)
{
    // With no inner spread there is nothing to switch to, so view 1 leaves the cover active,
    // unlike a view past the end of a book that has inner spreads.
    PhotoBookEditor editor(0);
    EXPECT_EQ(1u, editor.view.GetViewCount());
    editor.view.SetView(1);
    EXPECT_EQ(editor.cover, editor.view.GetActiveChild());
}

TEST(CompositeViewTest, EditorNumbersOnlyTheInnerPages)
{
    PhotoBookEditor editor(10);
    struct Case {
        unsigned number, index;
    };
    // From number 1 on the index is the number plus one, because two unnumbered cover pages come
    // first: 1 gives 2 and 20 gives 21. Larger numbers stop at the last page, index 21, and 0
    // leads to the front of the cover.
    const Case kNumbers[] = {{0, 0}, {1, 2}, {2, 3}, {20, 21}, {21, 21}, {500, 21}};
    for (const Case& c : kNumbers)
        EXPECT_EQ(c.index, editor.view.PageNumberToIndex(c.number)) << "number " << c.number;
    const Case kIndexes[] = {{0, 0}, {0, 1}, {1, 2}, {20, 21}}; // cover pages are number 0
    for (const Case& c : kIndexes)
        EXPECT_EQ(c.number, editor.view.PageIndexToNumber(c.index)) << "index " << c.index;
}

TEST(CompositeViewTest, EventsAndDrawingReachOnlyTheActiveChild)
{
    // Run with both answers, so that a composite returning a constant would fail one of the
    // rounds.
    for (bool handles : {true, false}) {
        PhotoBookEditor editor(3, handles);
        wxCommandEvent event(wxEVT_MENU, 1);
        EXPECT_EQ(handles, editor.view.ProcessEvent(event));
        editor.view.SetView(2);
        EXPECT_EQ(handles, editor.view.ProcessEvent(event));
        // One event each: the first was sent while the cover was active, the second after
        // SetView(2) had switched to the inner child.
        EXPECT_EQ(1, editor.cover->events);
        EXPECT_EQ(1, editor.inner->events);
        editor.view.DrawPage(nullptr, wxRect(0, 0, 30, 20));
        EXPECT_TRUE(editor.cover->drawn.empty());
        EXPECT_EQ(1u, editor.inner->drawn.size());
    }
}

TEST(CompositeViewTest, FacingCompositeDrawsBothHalves)
{
    struct Case {
        bool vertical;
        wxRect area, first, second;
    };
    // `vertical` sets the halves side by side. Half the size is rounded down and an odd unit is
    // left over at the far end: 101 wide gives 50 and 50, the second starting at 10 + 50 = 60. An
    // area one unit wide still draws both children, each with width 0.
    const Case kCases[] = {
        {true, {10, 5, 101, 40}, {10, 5, 50, 40}, {60, 5, 50, 40}},
        {false, {10, 5, 60, 41}, {10, 5, 60, 20}, {10, 25, 60, 20}},
        {true, {0, 0, 1, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}},
    };
    for (const Case& c : kCases) {
        auto book = MakeViewTestBook({4, 2, true, false});
        auto* first = new StrategyView(std::make_unique<CoverNavigation>(book.get()));
        auto* second = new StrategyView(std::make_unique<FacingNavigation>(book.get()));
        MetaFacingView view(first, second, c.vertical, true);
        view.DrawPage(nullptr, c.area);
        ASSERT_EQ(1u, first->drawn.size());
        ASSERT_EQ(1u, second->drawn.size());
        EXPECT_EQ(c.first, first->drawn[0]);
        EXPECT_EQ(c.second, second->drawn[0]);
        // Both children together count as one view, so SetView(1) has nowhere to go and the
        // current view stays 0.
        EXPECT_EQ(1u, view.GetViewCount());
        view.SetView(1);
        EXPECT_EQ(0u, view.GetCurrentView());
        EXPECT_EQ(0, view.GetCurrentPageKinds());
    }
}

// Whoever deletes a view first, every view is deleted exactly once (the
// sanitizer build reports a second delete).
TEST(CompositeViewTest, AnOwningCompositeDeletesOnlyChildrenStillAlive)
{
    auto book = MakeViewTestBook({4, 2, true, false});
    // The number of children deleted ahead of the composite: none, the first, or both.
    for (int gone : {0, 1, 2}) {
        auto* first = new StrategyView(std::make_unique<CoverNavigation>(book.get()));
        auto* second = new StrategyView(std::make_unique<FacingNavigation>(book.get()));
        auto view = std::make_unique<MetaEditorView>(first, second, true);
        if (gone >= 1)
            delete first;
        if (gone >= 2)
            delete second;
        // The composite has to notice the death of a child and forget its pointer; otherwise its
        // own destructor, at the end of this round, would delete that child again.
        EXPECT_EQ(gone >= 1 ? nullptr : first, view->GetFirstChild());
        EXPECT_EQ(gone >= 2 ? nullptr : second, view->GetSecondChild());
        // A composite with a child gone still answers, as an empty child.
        view->SetView(1);
        view->SetPage(3);
        view->GetCurrentView();
        view->DrawPage(nullptr, wxRect(0, 0, 10, 10));
    }
    // This view lives on the stack, so a composite that deleted it despite the final `false` would
    // free memory that was never allocated. The null second child shows that one child is enough.
    StrategyView kept(std::make_unique<FacingNavigation>(book.get()));
    { MetaFacingView borrowing(&kept, nullptr, false, false); }
    EXPECT_EQ(2u, kept.GetViewCount());
}
