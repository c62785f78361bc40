// The read-only view: what it draws, when it makes a new picture, its update
// notices, the "book busy" flag, and what it frees.
#include "editor/CoverNavigation.h"
#include "editor/FacingNavigation.h"
#include "editor/MetaEditorView.h"
#include "editor/ReadonlyView.h"
#include "document/BookBusy.h"
#include "foundation/ProgramEvents.h"
#include "model/Book.h"
#include "model/DecoratorStack.h"
#include "model/FacingPages.h"
#include "model/SimpleDecorator.h"
#include "tests/editor/ViewTestRoot.h"
#include "tests/support/EventPump.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>

#include <memory>

namespace {

// A read-only view of the inner spreads under one plain decorator.
std::unique_ptr<ReadonlyView> MakeSpreadView(Book& book)
{
    auto* stack = new DecoratorStack;
    stack->Push(std::make_unique<SimpleDecorator>(book.GetRoot()));
    auto view = std::make_unique<ReadonlyView>(stack);
    view->SetNavigation(new FacingNavigation(&book));
    return view;
}

// Draws the view into a bitmap of `size` on a blue background; the bitmap.
wxBitmap Paint(BookView& view, const wxSize& size)
{
    wxBitmap bitmap(size.x, size.y, 24);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxBLUE_BRUSH);
    dc.Clear();
    view.OnDraw(&dc);
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

bool IsBlue(const wxImage& image, int x, int y)
{
    return image.GetRed(x, y) == 0 && image.GetGreen(x, y) == 0 && image.GetBlue(x, y) == 255;
}

} // namespace

TEST(ReadonlyViewTest, DrawsTheNodeCentredOnTheCanvasColour)
{
    auto book = MakeViewTestBook({4, 2, true, false});
    auto view = MakeSpreadView(*book);
    const wxImage picture = Paint(*view, wxSize(300, 200)).ConvertToImage();
    ASSERT_NE(nullptr, view->GetBuffer().GetImage());
    const wxRect drawn = view->GetBuffer().GetArea();
    EXPECT_TRUE(wxRect(0, 0, 300, 200).Contains(drawn));
    EXPECT_FALSE(IsBlue(picture, drawn.x + drawn.width / 2, drawn.y + drawn.height / 2));
    // The spread (two pages of 1000 x 800) is wider than tall: blue above it.
    EXPECT_TRUE(IsBlue(picture, 150, 2));
}

// On a display the toolkit doubles (GDK_SCALE=2) the page is rendered in
// the display's pixels, placed where it is at scale 1 in the window's units.
TEST(ReadonlyViewTest, ADoubledDisplayGetsThePageInItsOwnPixels)
{
    auto book = MakeViewTestBook({4, 2, true, false});
    auto view = MakeSpreadView(*book);
    Paint(*view, wxSize(300, 200));
    const wxRect single = view->GetBuffer().GetArea();

    wxBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateWithDIPSize(wxSize(300, 200), 2.0, 24));
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxBLUE_BRUSH);
        dc.Clear();
        view->OnDraw(&dc);
    }
    const wxImage picture = bitmap.ConvertToImage();
    ASSERT_EQ(picture.GetSize(), wxSize(600, 400));
    EXPECT_EQ(view->GetBuffer().GetArea(), single);
    ASSERT_NE(view->GetBuffer().GetImage(), nullptr);
    EXPECT_EQ(view->GetBuffer().GetImage()->GetSize(), 2 * single.GetSize());
    EXPECT_FALSE(IsBlue(picture, 2 * single.x + single.width, 2 * single.y + single.height));
    EXPECT_TRUE(IsBlue(picture, 300, 2));
}

TEST(ReadonlyViewTest, NothingIsDrawnWithoutNodeOrSize)
{
    auto empty = MakeViewTestBook({0, 0, true, false});
    auto view = MakeSpreadView(*empty);
    const wxImage picture = Paint(*view, wxSize(40, 30)).ConvertToImage();
    EXPECT_EQ(nullptr, view->GetBuffer().GetImage());
    EXPECT_TRUE(IsBlue(picture, 20, 15));

    auto book = MakeViewTestBook({4, 2, true, false});
    for (const wxSize& size : {wxSize(1, 1), wxSize(1, 300), wxSize(0, 0)}) {
        auto small = MakeSpreadView(*book);
        if (size.x > 0)
            Paint(*small, size);
        else {
            wxMemoryDC dc;
            small->OnDraw(&dc);
        }
        SUCCEED() << size.x << " x " << size.y;
    }
}

TEST(ReadonlyViewTest, APictureIsKeptWhileTheRectangleStays)
{
    auto book = MakeViewTestBook({4, 2, true, false});
    auto view = MakeSpreadView(*book);
    Paint(*view, wxSize(300, 200));
    const wxImage* first = view->GetBuffer().GetImage();
    Paint(*view, wxSize(300, 200));
    EXPECT_EQ(first, view->GetBuffer().GetImage());
    Paint(*view, wxSize(400, 300));
    EXPECT_EQ(400, view->GetBuffer().GetArea().width);
    EXPECT_EQ(view->GetBuffer().GetArea().GetSize(), view->GetBuffer().GetImage()->GetSize());
}

TEST(ReadonlyViewTest, WhileTheBookIsBusyTheLastPictureIsShownAgain)
{
    auto book = MakeViewTestBook({4, 2, true, false});
    auto view = MakeSpreadView(*book);
    const wxImage before = Paint(*view, wxSize(300, 200)).ConvertToImage();
    const wxRect area = view->GetBuffer().GetArea();
    {
        BookBusyScope busy;
        const wxImage during = Paint(*view, wxSize(500, 400)).ConvertToImage();
        EXPECT_EQ(area, view->GetBuffer().GetArea()) << "nothing may be placed or rendered";
        const wxPoint centre(area.x + area.width / 2, area.y + area.height / 2);
        EXPECT_EQ(before.GetRed(centre.x, centre.y), during.GetRed(centre.x, centre.y));
        EXPECT_TRUE(IsBlue(during, 450, 350));
    }
    Paint(*view, wxSize(500, 400));
    EXPECT_NE(area, view->GetBuffer().GetArea());
}

TEST(ReadonlyViewTest, EveryNavigationPostsANoticeEvenWhenIgnored)
{
    auto book = MakeViewTestBook({4, 2, true, false});
    auto view = MakeSpreadView(*book);
    wxFrame canvas(nullptr, wxID_ANY, "canvas");
    int notices = 0;
    canvas.Bind(EVT_VIEW_UPDATED, [&](wxCommandEvent&) { ++notices; });
    view->SetCanvas(&canvas);
    view->SetView(1);
    view->SetView(7);
    view->SetPage(99);
    PumpPendingEvents();
    EXPECT_EQ(3, notices);
    EXPECT_EQ(1u, view->GetCurrentView());
    EXPECT_EQ(2u, view->GetCurrentPage());
    EXPECT_EQ(15, view->GetCurrentPageKinds());
    view->SetCanvas(nullptr);
}

// The sanitizer build reports anything the view leaves behind.
TEST(ReadonlyViewTest, DeletingTheViewFreesWhatItOwns)
{
    auto book = MakeViewTestBook({4, 2, true, false});
    auto view = MakeSpreadView(*book);
    Paint(*view, wxSize(120, 80));
    view.reset();
    ReadonlyView bare(new DecoratorStack);
    EXPECT_EQ(0u, bare.GetViewCount());
    Paint(bare, wxSize(20, 20));
}

// The inner view of a composite stays where it was while the cover is
// shown; pages removed meanwhile must leave it showing nothing rather than
// a spread that is gone.
TEST(ReadonlyViewTest, AnInactiveChildSurvivesRemovedSpreads)
{
    auto book = MakeViewTestBook({8, 2, true, false});
    auto* cover = new ReadonlyView(new DecoratorStack);
    cover->SetNavigation(new CoverNavigation(book.get()));
    ReadonlyView* inner = MakeSpreadView(*book).release();
    MetaEditorView composite(cover, inner, true);
    composite.SetView(4); // inner spread 3
    ASSERT_EQ(inner, composite.GetActiveChild());
    composite.SetView(0);
    static_cast<ViewTestRoot*>(book->GetRoot())->DeleteLastSpreads(2);
    EXPECT_EQ(nullptr, inner->GetCurrentNode());
    EXPECT_EQ(0, inner->GetCurrentPageKinds());
    Paint(*inner, wxSize(200, 100));
    composite.SetView(4); // the inner view would be at spread 3 again: gone
    Paint(composite, wxSize(200, 100));
    composite.SetView(2);
    EXPECT_EQ(book->GetRoot()->GetSpread(1), inner->GetCurrentNode());
    Paint(composite, wxSize(200, 100));
    EXPECT_FALSE(inner->GetBuffer().GetArea().IsEmpty());
}
