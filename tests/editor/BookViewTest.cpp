// The view base: page numbers and indexes, the view-updated notice to the
// canvas, and drawing a DC of any size.
#include "editor/BookView.h"
#include "foundation/ProgramEvents.h"
#include "tests/support/EventPump.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>

#include <climits>
#include <memory>
#include <vector>

namespace {

// A view of a given number of pages that records what it was asked to draw.
class PagesView : public BookView {
public:
    explicit PagesView(unsigned pages) : pages_(pages) {}

    unsigned GetViewCount() override { return pages_; }
    unsigned GetCurrentView() override { return 0; }
    void SetView(unsigned) override {}
    unsigned GetPageCount() override { return pages_; }
    unsigned GetCurrentPage() override { return 0; }
    void SetPage(unsigned) override {}
    int GetCurrentPageKinds() override { return 0; }
    // Only notes the area and leaves the DC alone, so a DC without a bitmap can be passed as well.
    void DrawPage(wxDC*, const wxRect& area) override { drawn.push_back(area); }

    std::vector<wxRect> drawn;

private:
    unsigned pages_;
};

} // namespace

TEST(BookViewTest, PageNumbersMapToIndexesWithinThePageCount)
{
    struct Case {
        unsigned pages, number, index;
    };
    // Numbers count from 1 and indexes from 0. Of 8 pages, number 5 is index 4; 9 is past the end
    // and gives the last index, 7; number 0 gives the first.
    const Case kCases[] = {
        {8, 0, 0}, {8, 1, 0}, {8, 5, 4}, {8, 8, 7}, {8, 9, 7}, {8, UINT_MAX, 7},
        // No pages: every number but 0 wraps to an index no SetPage accepts.
        {0, 0, 0}, {0, 1, UINT_MAX}, {0, 7, UINT_MAX},
    };
    for (const Case& c : kCases) {
        PagesView view(c.pages);
        EXPECT_EQ(c.index, view.PageNumberToIndex(c.number)) << c.pages << " pages, number " << c.number;
    }
    PagesView view(8);
    EXPECT_EQ(1u, view.PageIndexToNumber(0));
    EXPECT_EQ(8u, view.PageIndexToNumber(7));
}

TEST(BookViewTest, DefaultsNeitherScrollNorTakeDrops)
{
    PagesView view(2);
    // A virtual size equal to the given client size leaves nothing to scroll.
    EXPECT_EQ(wxSize(300, 200), view.GetVirtualSize(wxSize(300, 200)));
    EXPECT_FALSE(view.AcceptsDrops());
    EXPECT_TRUE(view.GetHintAt(wxPoint(1, 1)).empty());
    // The proposed copy is turned down with wxDragNone, without any drag data being needed.
    EXPECT_EQ(wxDragNone, view.OnDragOver(nullptr, wxPoint(), wxDragCopy));
    EXPECT_EQ(wxDragNone, view.OnDrop(nullptr, wxPoint(), wxDragCopy));
}

TEST(BookViewTest, EveryUpdateQueuesOneNoticeToTheCanvas)
{
    PagesView view(2);
    view.OnUpdate(nullptr, nullptr); // no canvas: nothing to post to, no error
    EXPECT_EQ(nullptr, view.GetCanvas());

    wxFrame canvas(nullptr, wxID_ANY, "canvas");
    std::vector<wxObject*> notices;
    canvas.Bind(EVT_VIEW_UPDATED, [&](wxCommandEvent& event) {
        EXPECT_EQ(0, event.GetId());
        notices.push_back(event.GetEventObject());
    });
    // From here on each update reaches the frame, which stands in for the canvas.
    view.SetCanvas(&canvas);
    EXPECT_EQ(&canvas, view.GetCanvas());
    view.OnUpdate(nullptr, nullptr);
    view.PostViewUpdated();
    EXPECT_TRUE(notices.empty()) << "notices are queued, not sent at once";
    PumpPendingEvents();
    // One notice from OnUpdate and one from PostViewUpdated, each naming the view as its sender.
    // The update before the canvas was set left none behind.
    EXPECT_EQ((std::vector<wxObject*>{&view, &view}), notices);
    // The frame is declared after the view and destroyed before it, so the view must let go of its
    // pointer first.
    view.SetCanvas(nullptr);
}

TEST(BookViewTest, DrawingCoversTheWholeDcEvenWhenEmpty)
{
    PagesView view(2);
    wxMemoryDC empty;
    // A memory DC without a bitmap has size 0 by 0. The view must still ask for the page to be
    // drawn, with an empty area.
    view.OnDraw(&empty);
    wxBitmap bitmap(40, 30);
    wxMemoryDC dc(bitmap);
    view.OnDraw(&dc);
    // Stops the test here if a drawing is missing, since the entries are read by index below.
    ASSERT_EQ(2u, view.drawn.size());
    EXPECT_EQ(wxRect(0, 0, 0, 0), view.drawn[0]);
    EXPECT_EQ(wxRect(0, 0, 40, 30), view.drawn[1]);
}
