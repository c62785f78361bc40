// The page overview: its grid and hit test on a probe view, the facing
// captions and movable ranges of real photo books, a drag and a double
// click forwarded as the canvas forwards them, that a paint renders only
// the thumbnails of the visible band, that drawn thumbnails are kept
// until their spread changes, and that photos are made on the overview's
// workers and drawn when they arrive.
#include "shell/Application.h"
#include "shell/WorkMode.h"
#include "editor/EditorView.h"
#include "editor/MetaView.h"
#include "editor/MultiFacingView.h"
#include "document/BackgroundCommand.h"
#include "document/BookBusy.h"
#include "document/BookDocument.h"
#include "document/BookFileRegistry.h"
#include "document/CreateCommand.h"
#include "document/ReorderCommand.h"
#include "document/SelectionCommand.h"
#include "model/Book.h"
#include "model/BookRoot.h"
#include "model/FacingPages.h"
#include "model/BookPage.h"
#include "model/ImageElement.h"
#include "render/RotatedImageProxy.h"
#include "resources/PageLayout.h"
#include "tests/support/DocumentFixture.h"
#include "tests/editor/StoredProduct.h"
#include "tests/support/EventPump.h"
#include "tests/support/ImageFixtures.h"
#include "tests/support/RegisteredWorkMode.h"
#include "tests/support/ScopedTempDir.h"

#include <gtest/gtest.h>
#include <wx/cmdproc.h>
#include <wx/dcmemory.h>

#include <functional>
#include <memory>
#include <set>

namespace {

// Thumbnails of 2 : 3 and a count of its own, over any book: the grid
// geometry without the product's sizes.
class OverviewProbe : public MultiPageView {
public:
    OverviewProbe(int orientation, int count) : MultiPageView(orientation, nullptr), count_(count) {}
    wxSize GetThumbnailAspect() override { return wxSize(100, 150); }
    int GetThumbnailCount() override { return count_; }
    PrintableArea* GetThumbnailNode(int) override { return nullptr; }
    int ThumbnailToPage(int i) override { return i; }
    int GetFirstMovable() override { return 0; }
    int GetLastMovable() override { return count_ - 1; }
    void MoveThumbnail(int, int) override {}
    void DrawThumbnail(wxDC*, int, int, const wxRect&) override {}

private:
    int count_;
};

// A photo-book overview that counts the captions it draws.
class CaptionCountingView : public MultiFacingView {
public:
    CaptionCountingView() : MultiFacingView(1, false, nullptr) {}
    void DrawThumbnail(wxDC* dc, int i, int count, const wxRect& thumbnail) override
    {
        ++captions;
        MultiFacingView::DrawThumbnail(dc, i, count, thumbnail);
    }
    int captions = 0;
};

const StoredProduct kHardcover = {kProductPhotoBook, "A4 hoch", "", "Hardcover", 24};
// A stapled book's first pages take the cover padding: every spread moves.
const StoredProduct kStapled = {kProductPhotoBook, "A4 hoch", "", "Heft", 24};

// Paints the view on a canvas of `width` x `height` scrolled down by `top`
// and answers what was painted; only `clip` (in view coordinates) when it
// is not empty, as the canvas paints a damaged part of the window.
wxImage PaintOverview(BookView& view, int width, int height, int top = 0,
                      const wxColour& background = *wxWHITE, const wxRect& clip = wxRect())
{
    wxBitmap bitmap(width, height, 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(wxBrush(background));
        dc.Clear();
        dc.SetDeviceOrigin(0, -top);
        if (!clip.IsEmpty())
            dc.SetClippingRegion(clip);
        view.OnDraw(&dc);
    }
    return bitmap.ConvertToImage();
}

std::set<int> Range(int first, int last)
{
    std::set<int> range;
    for (int i = first; i <= last; ++i)
        range.insert(i);
    return range;
}

// The first pixel at which the two pictures differ outside the rectangles
// `except`; (-1, -1) when there is none.
wxPoint FirstDifference(const wxImage& a, const wxImage& b, const std::vector<wxRect>& except)
{
    for (int y = 0; y < a.GetHeight(); ++y) {
        for (int x = 0; x < a.GetWidth(); ++x) {
            bool excepted = false;
            for (const wxRect& rect : except)
                excepted = excepted || rect.Contains(x, y);
            if (!excepted && (a.GetRed(x, y) != b.GetRed(x, y) ||
                              a.GetGreen(x, y) != b.GetGreen(x, y) ||
                              a.GetBlue(x, y) != b.GetBlue(x, y)))
                return wxPoint(x, y);
        }
    }
    return wxPoint(-1, -1);
}

void SendOverviewMouse(wxEvtHandler& view, wxEventType type, const wxPoint& at)
{
    wxMouseEvent event(type);
    event.m_x = at.x;
    event.m_y = at.y;
    view.ProcessEvent(event);
}

wxPoint Centre(const wxRect& rect)
{
    return wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2);
}

class PageOverviewTest : public testing::Test {
protected:
    BookDocument* Open(const StoredProduct& product)
    {
        return OpenStoredProduct(documents_, dir_.WxPath(), product);
    }

    MultiPageView* Overview(const StoredProduct& product, BookDocument* document)
    {
        return dynamic_cast<MultiPageView*>(
            RegisteredWorkMode(product.type)->CreateOverviewView(document));
    }

    // The document deletes its views with itself.
    void Close(BookDocument* document) { documents_.CloseQuietly(document); }

    DocumentFixture documents_;
    ScopedTempDir dir_;
};

TEST_F(PageOverviewTest, GridGeometryAndHitTest)
{
    BookDocument* document = Open(kHardcover);
    ASSERT_NE(document, nullptr);
    auto* probe = new OverviewProbe(1, 7);
    probe->SetDocument(document);

    // 340 wide: thumbnails 100 x 150, rows of 150 + 20 caption pixels.
    EXPECT_EQ(probe->GetThumbnailSize(340, 200), wxSize(100, 150));
    EXPECT_EQ(probe->GetVirtualSize(wxSize(340, 200)), wxSize(340, 3 * 170));
    PaintOverview(*probe, 340, 200);
    const struct {
        wxPoint point;
        int index;
    } hits[] = {
        {{9, 50}, -1},   {{50, 9}, -1},    {{10, 10}, 0},
        {{115, 50}, 0},  // the gap right of the first thumbnail
        {{50, 185}, 3},  // below the first row's captions
        {{50, 175}, 0},  // on its caption
        {{335, 50}, 2},
    };
    for (const auto& hit : hits)
        EXPECT_EQ(probe->HitTest(hit.point), hit.index) << hit.point.x << "," << hit.point.y;

    // 345 wide leaves pixels right of the third column: no thumbnail there,
    // not the first of the next row.
    PaintOverview(*probe, 345, 200);
    EXPECT_EQ(probe->GetThumbnailSize(345, 200).x, 101);
    EXPECT_EQ(probe->HitTest({344, 50}), -1);
    EXPECT_EQ(probe->HitTest({330, 50}), 2);

    // The strip: one row, nothing below it.
    auto* strip = new OverviewProbe(0, 7);
    strip->SetDocument(document);
    PaintOverview(*strip, 400, 170);
    EXPECT_EQ(strip->GetThumbnailSize(400, 170), wxSize(100, 150));
    EXPECT_EQ(strip->GetVirtualSize(wxSize(400, 170)), wxSize(7 * 110 + 10, 170));
    EXPECT_EQ(strip->HitTest({125, 50}), 1);
    EXPECT_EQ(strip->HitTest({125, 185}), -1);
    Close(document);
}

TEST_F(PageOverviewTest, FacingCaptionsAndMovableSpreads)
{
    // A bound cover with five spreads: the first has no left page, the last
    // no right one.
    const struct {
        int thumbnail;
        bool padded;
        unsigned first;
        unsigned second;
    } captions[] = {
        {0, false, 0, 1}, {2, false, 4, 5}, {4, false, 8, 0},
        {0, true, 1, 2},  {4, true, 9, 10},
    };
    for (const auto& c : captions) {
        EXPECT_EQ(MultiFacingView::GetCaptionNumbers(c.thumbnail, 5, c.padded),
                  std::make_pair(c.first, c.second))
            << c.thumbnail << (c.padded ? " padded" : "");
    }

    const struct {
        StoredProduct product;
        int count;
        int first;
        int last;
    } ranges[] = {
        {kHardcover, 13, 1, 11},
        {kStapled, 11, 0, 10},
    };
    for (const auto& r : ranges) {
        SCOPED_TRACE(r.product.cover);
        BookDocument* document = Open(r.product);
        ASSERT_NE(document, nullptr);
        MultiPageView* overview = Overview(r.product, document);
        ASSERT_NE(overview, nullptr);
        EXPECT_EQ(overview->GetThumbnailCount(), r.count);
        EXPECT_EQ(overview->GetFirstMovable(), r.first);
        EXPECT_EQ(overview->GetLastMovable(), r.last);
        Close(document);
    }
}

TEST_F(PageOverviewTest, WithoutBookNothingHappens)
{
    MultiFacingView overview(1, false, nullptr);
    wxBitmap bitmap(340, 200, 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        overview.OnDraw(&dc);
    }
    const wxImage picture = bitmap.ConvertToImage();
    for (int i = 0; i < 340 * 200 * 3; ++i)
        ASSERT_EQ(picture.GetData()[i], 255) << "drawn at byte " << i;
    EXPECT_EQ(overview.GetVirtualSize(wxSize(340, 200)), wxSize(340, 200));
    EXPECT_EQ(overview.GetThumbnailCount(), 0);
    SendOverviewMouse(overview, wxEVT_LEFT_DOWN, {50, 50});
    EXPECT_FALSE(overview.IsDragging());
    SendOverviewMouse(overview, wxEVT_LEFT_DCLICK, {50, 50});
    EXPECT_EQ(documents_.Window().Count("EditPage"), 0u);
}

TEST_F(PageOverviewTest, DragReordersSpreadsInOneStep)
{
    BookDocument* document = Open(kHardcover);
    ASSERT_NE(document, nullptr);
    MultiPageView* overview = Overview(kHardcover, document);
    ASSERT_NE(overview, nullptr);
    PaintOverview(*overview, 340, 600);
    wxCommandProcessor* processor = document->GetCommandProcessor();
    FacingPages* moved = document->GetBook()->GetRoot()->GetSpread(1);

    // Released outside the movable range (the bound first spread): nothing.
    SendOverviewMouse(*overview, wxEVT_LEFT_DOWN, Centre(overview->GetThumbnailRect(1)));
    EXPECT_TRUE(overview->IsDragging());
    SendOverviewMouse(*overview, wxEVT_MOTION, Centre(overview->GetThumbnailRect(0)));
    SendOverviewMouse(*overview, wxEVT_LEFT_UP, Centre(overview->GetThumbnailRect(0)));
    EXPECT_FALSE(overview->IsDragging());
    EXPECT_EQ(processor->GetCommands().GetCount(), 0u);

    // A press on a bound spread starts no drag.
    SendOverviewMouse(*overview, wxEVT_LEFT_DOWN, Centre(overview->GetThumbnailRect(0)));
    EXPECT_FALSE(overview->IsDragging());
    SendOverviewMouse(*overview, wxEVT_LEFT_UP, Centre(overview->GetThumbnailRect(0)));

    SendOverviewMouse(*overview, wxEVT_LEFT_DOWN, Centre(overview->GetThumbnailRect(1)));
    SendOverviewMouse(*overview, wxEVT_MOTION, Centre(overview->GetThumbnailRect(2)));
    SendOverviewMouse(*overview, wxEVT_MOTION, Centre(overview->GetThumbnailRect(3)));
    SendOverviewMouse(*overview, wxEVT_LEFT_UP, Centre(overview->GetThumbnailRect(3)));
    ASSERT_EQ(processor->GetCommands().GetCount(), 1u);
    EXPECT_EQ(processor->GetCurrentCommand()->GetName(), "Doppelseiten umsortieren");
    EXPECT_NE(document->GetBook()->GetRoot()->GetSpread(1), moved);
    Close(document);
}

// A double click asks the main window to edit the page whose index the
// editor view shows as the thumbnail's own spread or month.
TEST_F(PageOverviewTest, DoubleClickEditsTheThumbnailsOwnSpread)
{
    const struct {
        StoredProduct product;
        int thumbnail;
        bool spreads; // the thumbnail stands for a spread, else a page
    } cases[] = {
        {kHardcover, 0, true},
        {kHardcover, 4, true},
        {kStapled, 4, true},
        {{kProductCalendar, "Wandkalender A3", "Standard", "Deckblatt", 12}, 5, false},
        {{kProductCalendar, "Tischkalender", "Standard", "Aufsteller", 12}, 3, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.product.layout) + " / " + c.product.cover);
        BookDocument* document = Open(c.product);
        ASSERT_NE(document, nullptr);
        MultiPageView* overview = Overview(c.product, document);
        ASSERT_NE(overview, nullptr);
        PaintOverview(*overview, 340, 900);
        documents_.Window().Clear();
        SendOverviewMouse(*overview, wxEVT_LEFT_DCLICK, Centre(overview->GetThumbnailRect(c.thumbnail)));
        const std::vector<wxString>& calls = documents_.Window().Calls();
        ASSERT_EQ(calls.size(), 1u);
        long page = -1;
        ASSERT_TRUE(calls[0].StartsWith("EditPage ") && calls[0].Mid(9).ToLong(&page)) << calls[0];

        BookView* editor = RegisteredWorkMode(c.product.type)->CreateEditorView(document);
        ASSERT_NE(editor, nullptr);
        editor->SetPage(unsigned(page));
        auto* inner = dynamic_cast<EditorView*>(dynamic_cast<MetaView*>(editor)->GetSecondChild());
        ASSERT_NE(inner, nullptr);
        BookRoot* root = document->GetBook()->GetRoot();
        PrintableArea* expected = c.spreads ? static_cast<PrintableArea*>(root->GetSpread(c.thumbnail))
                                            : root->GetPage(c.thumbnail);
        EXPECT_EQ(inner->GetCurrentNode(), expected) << "page " << page;

        // Captions and gaps open nothing.
        documents_.Window().Clear();
        const wxRect rect = overview->GetThumbnailRect(overview->GetThumbnailCount() - 1);
        SendOverviewMouse(*overview, wxEVT_LEFT_DCLICK, {rect.x + 5, rect.y + rect.height + 200});
        SendOverviewMouse(*overview, wxEVT_LEFT_DCLICK, {5, 5});
        EXPECT_TRUE(documents_.Window().Calls().empty());
        Close(document);
    }
}

TEST_F(PageOverviewTest, OnlyTheVisibleBandIsRendered)
{
    const StoredProduct big = {kProductPhotoBook, "A4 hoch", "", "Hardcover", 98};
    BookDocument* document = Open(big);
    ASSERT_NE(document, nullptr);
    ASSERT_EQ(document->GetBook()->GetRoot()->GetSpreadCount(), 50u);
    auto* overview = new CaptionCountingView;
    overview->SetDocument(document);
    overview->OnCreate(document, 0);
    std::set<int> rendered;
    overview->SetRenderHook([&](int i) { rendered.insert(i); });

    // Thumbnails of 100 x 70 in rows of 90 pixels; a band of 400 from 700
    // down touches rows 7 to 12.
    const int height = overview->GetVirtualSize(wxSize(340, 400)).y;
    ASSERT_EQ(height, 17 * 90);
    // A paint of part of the screen (a thumbnail that arrived, a scroll bar
    // fading in over the canvas) renders and captions only the cells of that
    // part: thumbnail 25 at (120, 730) with its caption row, or a strip at
    // the right edge of the band, which only the third column reaches.
    const struct {
        wxRect clip;
        std::set<int> cells;
        int captions;
    } parts[] = {
        {wxRect(120, 730, 100, 90), {25}, 1},
        {wxRect(320, 700, 20, 400), {23, 26, 29, 32, 35, 38}, 5},
    };
    for (const auto& part : parts) {
        rendered.clear();
        overview->captions = 0;
        PaintOverview(*overview, 340, 400, 700, *wxWHITE, part.clip);
        EXPECT_EQ(rendered, part.cells);
        EXPECT_EQ(overview->captions, part.captions);
    }
    overview->captions = 0;
    overview->GetThumbnailCache().Clear();
    rendered.clear();
    PaintOverview(*overview, 340, 400, 700);
    const std::set<int> visible = Range(21, 38);
    EXPECT_EQ(rendered, visible);
    // The captions of the band's rows only, not the book's 50, and not those
    // of the last row, whose caption row (1160 to 1179) lies below the band.
    const int captioned = 15;
    EXPECT_EQ(overview->captions, captioned);

    // A repaint draws the kept pictures.
    rendered.clear();
    const wxImage shown = PaintOverview(*overview, 340, 400, 700);
    EXPECT_TRUE(rendered.empty());

    // While a save writes the book: the kept pictures and the captions,
    // nothing rendered; where nothing was kept, captions only.
    overview->captions = 0;
    {
        BookBusyScope busy;
        const wxImage during = PaintOverview(*overview, 340, 400, 700);
        EXPECT_EQ(FirstDifference(during, shown, {}), wxPoint(-1, -1));
        EXPECT_EQ(overview->captions, captioned);
        PaintOverview(*overview, 340, 400, 0);
        EXPECT_TRUE(rendered.empty());
    }
    // The update at the end of the save drops what was kept.
    PaintOverview(*overview, 340, 400, 700);
    EXPECT_EQ(rendered, visible);
    Close(document);
}

// Each thumbnail is rendered once and then drawn from its kept picture; a
// command renders again only the thumbnails of the areas it changed (the
// processor's notice names them), and the others keep their pixels.
TEST_F(PageOverviewTest, AnEditRedrawsOnlyTheThumbnailsItChanged)
{
    BookDocument* document = Open(kHardcover);
    ASSERT_NE(document, nullptr);
    MultiPageView* overview = Overview(kHardcover, document);
    ASSERT_NE(overview, nullptr);
    std::set<int> rendered;
    overview->SetRenderHook([&](int i) { rendered.insert(i); });
    const int count = overview->GetThumbnailCount();
    ASSERT_EQ(count, 13);

    // 13 thumbnails of 100 x 70 in five rows: all of them on 340 x 600.
    wxImage before = PaintOverview(*overview, 340, 600);
    EXPECT_EQ(rendered, Range(0, count - 1));
    rendered.clear();
    EXPECT_EQ(FirstDifference(PaintOverview(*overview, 340, 600), before, {}), wxPoint(-1, -1));
    EXPECT_TRUE(rendered.empty());

    wxCommandProcessor* processor = document->GetCommandProcessor();
    BookRoot* root = document->GetBook()->GetRoot();
    ElementContainer* page = root->GetSpread(4)->GetLeftPage();
    ASSERT_NE(page, nullptr);
    ElementSelection selection;
    const struct {
        const char* what;
        std::function<void()> edit;
        std::set<int> redrawn;
    } steps[] = {
        {"a page's background colour",
         [&] { processor->Submit(new BackgroundCommand(document, page, *wxRED), true); },
         {4}},
        {"a new box on that page",
         [&] {
             processor->Submit(new CreateCommand(document,
                                                 std::make_unique<ImageElement>(root, 300, 300,
                                                                                900, 700),
                                                 page),
                               true);
         },
         {4}},
        {"the box undone", [&] { processor->Undo(); }, {4}},
        {"the box redone", [&] { processor->Redo(); }, {4}},
        {"the selection only",
         [&] { processor->Submit(new SelectionCommand(&selection, true), true); },
         {}},
        // Page numbers move with the spreads: every place from the first to
        // the last changed.
        {"spread 5 put before spread 2",
         [&] { processor->Submit(new ReorderCommand(document, 5, 2), true); },
         Range(2, 5)},
        {"an update that names nothing", [&] { document->UpdateAllViews(); }, Range(0, count - 1)},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        rendered.clear();
        step.edit();
        const wxImage after = PaintOverview(*overview, 340, 600);
        EXPECT_EQ(rendered, step.redrawn);
        std::vector<wxRect> redrawn;
        for (int i : step.redrawn)
            redrawn.push_back(overview->GetThumbnailRect(i));
        EXPECT_EQ(FirstDifference(after, before, redrawn), wxPoint(-1, -1));
        before = after;
    }
    // The red page shows in spread 4's thumbnail, which moved to place 5.
    const wxRect moved = overview->GetThumbnailRect(5);
    const wxPoint leftHalf(moved.x + moved.width / 4, moved.y + moved.height / 4);
    EXPECT_EQ(wxColour(before.GetRed(leftHalf.x, leftHalf.y), before.GetGreen(leftHalf.x, leftHalf.y),
                       before.GetBlue(leftHalf.x, leftHalf.y)),
              *wxRED);

    // Another thumbnail size or canvas colour: every picture anew.
    rendered.clear();
    PaintOverview(*overview, 400, 700);
    EXPECT_EQ(rendered, Range(0, count - 1));
    rendered.clear();
    PaintOverview(*overview, 400, 700, 0, wxColour(236, 236, 232));
    EXPECT_EQ(rendered, Range(0, count - 1));
    Close(document);
}

// The kept pictures stay within their bound. A book whose thumbnails do not
// fit keeps them smaller, drawn enlarged; one that does not fit even so is
// scrolled through without thrashing: the screen being painted stays, and
// the pass keeps the pictures it stored first instead of dropping, one
// after the other, those the next pass needs first.
TEST_F(PageOverviewTest, KeptThumbnailsStayWithinTheirBound)
{
    BookDocument* document = Open(kHardcover);
    ASSERT_NE(document, nullptr);
    MultiPageView* overview = Overview(kHardcover, document);
    ASSERT_NE(overview, nullptr);
    std::set<int> rendered;
    overview->SetRenderHook([&](int i) { rendered.insert(i); });
    ThumbnailCache& kept = overview->GetThumbnailCache();
    // Thumbnails of 100 x 70, 13 of them, one row of three per 90 pixels.
    const uint64_t full = ThumbnailCache::BytesOf(wxSize(100, 70));

    // Room for four at full size: all 13 kept, smaller.
    kept.SetBound(4 * full);
    const wxImage first = PaintOverview(*overview, 340, 600);
    EXPECT_EQ(rendered, Range(0, 12));
    EXPECT_EQ(kept.GetCount(), 13);
    EXPECT_LE(kept.GetBytes(), kept.GetBound());
    const wxSize smaller = kept.KeptSize(wxSize(100, 70), 13);
    EXPECT_LT(smaller.x, 100);
    EXPECT_GE(smaller.x, 50);
    rendered.clear();
    const wxImage again = PaintOverview(*overview, 340, 600);
    EXPECT_TRUE(rendered.empty());
    // Drawn enlarged to the thumbnail, from the kept picture.
    EXPECT_EQ(FirstDifference(again, first, {}), wxPoint(-1, -1));

    // Room for eight at half size: a row at a time from top to bottom.
    kept.Clear();
    kept.SetBound(2 * full);
    auto scroll = [&]() {
        rendered.clear();
        for (int top = 0; top < 5 * 90; top += 90) {
            PaintOverview(*overview, 340, 90, top);
            EXPECT_LE(kept.GetBytes(), kept.GetBound());
        }
    };
    scroll();
    EXPECT_EQ(rendered, Range(0, 12));
    EXPECT_GE(kept.GetCount(), 7);
    // The screen painted last stays.
    rendered.clear();
    PaintOverview(*overview, 340, 90, 4 * 90);
    EXPECT_TRUE(rendered.empty());
    // The next pass finds the first row kept, and more: dropping the
    // longest unused would have left it none.
    scroll();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(rendered.count(i), 0u) << i;
    EXPECT_LE(rendered.size(), 13u - 5u);

    // A bound no picture fits keeps none: every paint renders, and shows
    // what it rendered.
    kept.SetBound(0);
    EXPECT_EQ(kept.GetCount(), 0);
    rendered.clear();
    const wxImage unkept = PaintOverview(*overview, 340, 180, 270);
    EXPECT_EQ(rendered, Range(9, 12));
    const wxRect thumbnail = overview->GetThumbnailRect(9);
    int drawn = 0;
    for (int x = thumbnail.x; x < thumbnail.GetRight(); ++x)
        drawn += unkept.GetRed(x, thumbnail.y - 270 + thumbnail.height / 2) < 200 ? 1 : 0;
    EXPECT_GT(drawn, 0) << "the spread's fold and edges";
    Close(document);
}

// On a display scaled by two the thumbnails are rendered and kept in the
// display's pixels and go to it 1:1, as sharp as the display allows; the
// layout and the hit test stay in the window's logical pixels, where the
// mouse positions are.
TEST_F(PageOverviewTest, ADoubledDisplayGetsThumbnailsInItsOwnPixels)
{
    BookDocument* document = Open(kHardcover);
    ASSERT_NE(document, nullptr);
    MultiPageView* overview = Overview(kHardcover, document);
    ASSERT_NE(overview, nullptr);
    // The window's picture on a display scaled by two (GDK_SCALE=2).
    wxBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateWithDIPSize(wxSize(340, 600), 2.0, 24));
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(wxBrush(wxColour(90, 90, 90)));
        dc.Clear();
        overview->OnDraw(&dc);
    }
    const wxImage painted = bitmap.ConvertToImage();
    ASSERT_EQ(painted.GetSize(), wxSize(680, 1200));

    const wxRect rect = overview->GetThumbnailRect(4);
    EXPECT_EQ(rect.GetSize(), wxSize(100, 70));
    EXPECT_EQ(overview->GetThumbnailPixels(4), wxSize(200, 140));
    const ThumbnailCache::Picture* kept = overview->GetThumbnailCache().Find(
        4, overview->GetThumbnailNode(4), wxSize(200, 140), wxColour(90, 90, 90));
    ASSERT_NE(kept, nullptr);
    EXPECT_FALSE(kept->IsKeptSmaller());
    EXPECT_GT(kept->pixels.x, 150);
    // The spread's white pages where the thumbnail lies in the display's
    // pixels, the background in the gap beside it.
    const wxPoint centre = Centre(rect);
    const wxPoint leftPage(rect.x + rect.width / 4, centre.y);
    EXPECT_EQ(painted.GetRed(2 * leftPage.x, 2 * leftPage.y), 255);
    EXPECT_EQ(painted.GetRed(2 * rect.x - 4, 2 * centre.y), 90);
    EXPECT_EQ(overview->HitTest(centre), 4);
    Close(document);
}

// Photos are made on the workers, not in the paint: a paint draws the
// thumbnails whose photos are at hand and asks for the others, the screen's
// first; each is rendered once when its photos arrive, the thumbnails after
// the screen too, so the overview fills without being scrolled. What they
// show is what a render of photos at hand shows. An update forgets the
// asks; a view closed while its workers run leaves nothing behind them.
TEST_F(PageOverviewTest, PhotosAreMadeOnWorkersAndDrawnWhenTheyArrive)
{
    BookDocument* document = Open(kHardcover);
    ASSERT_NE(document, nullptr);
    Book* book = document->GetBook();
    BookRoot* root = book->GetRoot();
    for (unsigned i = 0; i < root->GetPageCount(); ++i) {
        const std::string name = "foto-" + std::to_string(i) + ".jpg";
        const wxString file = wxString::FromUTF8(
            dir_.Write(name, fixtures::MakePhotoJpeg(400, 300, uint32_t(i + 1))));
        auto box = std::make_unique<ImageElement>(root, 150, 200, 1000, 750);
        box->GetReference().SetSource(MakeRef<RotatedImageProxy>(book->CreateImageProxy(file, file)));
        root->GetPage(i)->AddElement(std::move(box));
    }
    auto* overview = new CaptionCountingView;
    overview->SetDocument(document);
    overview->OnCreate(document, 0);
    const int count = overview->GetThumbnailCount();
    ASSERT_EQ(count, 13);
    std::multiset<int> rendered;
    overview->SetRenderHook([&](int i) { rendered.insert(i); });
    auto noneWaits = [&] {
        for (int i = 0; i < count; ++i)
            if (overview->IsWaiting(i))
                return false;
        return true;
    };

    // Two rows of thumbnails on 340 x 180: 0 (the cover, no photo box) to 5.
    PaintOverview(*overview, 340, 180);
    EXPECT_LE(rendered.size(), 1u);
    for (int i = 1; i <= 5; ++i)
        EXPECT_TRUE(overview->IsWaiting(i)) << i;
    ASSERT_TRUE(PumpEventsUntil(noneWaits));
    std::multiset<int> all;
    for (int i = 0; i < count; ++i)
        all.insert(i);
    EXPECT_EQ(rendered, all);
    rendered.clear();
    const wxImage filled = PaintOverview(*overview, 340, 600);
    EXPECT_TRUE(rendered.empty());
    // The photos show: the first inner spread has coloured pixels, where
    // the page, its outline and the captions are grey.
    const wxRect spread = overview->GetThumbnailRect(1);
    int coloured = 0;
    for (int y = spread.y; y < spread.GetBottom(); ++y)
        for (int x = spread.x; x < spread.GetRight(); ++x)
            coloured += filled.GetRed(x, y) != filled.GetGreen(x, y) ||
                        filled.GetGreen(x, y) != filled.GetBlue(x, y);
    EXPECT_GT(coloured, 100);

    // A second overview finds the photos made: it renders them in its paint.
    {
        auto* again = new CaptionCountingView;
        again->SetDocument(document);
        again->OnCreate(document, 0);
        std::multiset<int> renderedAgain;
        again->SetRenderHook([&](int i) { renderedAgain.insert(i); });
        const wxImage direct = PaintOverview(*again, 340, 600);
        EXPECT_EQ(renderedAgain, all);
        EXPECT_EQ(FirstDifference(direct, filled, {}), wxPoint(-1, -1));
        delete again;
    }

    // Another size asks anew; an update forgets the asks, and the next paint
    // asks again.
    PaintOverview(*overview, 400, 180);
    EXPECT_TRUE(overview->IsWaiting(1));
    document->UpdateAllViews();
    EXPECT_TRUE(noneWaits());
    rendered.clear();
    PaintOverview(*overview, 400, 180);
    ASSERT_TRUE(PumpEventsUntil(noneWaits));
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(rendered.count(i), 1u) << i;

    // Photos made while their answers wait are rendered by the next paint,
    // which the canvas may clip to another thumbnail's cell (the one whose
    // answer it draws): each stays asked until its own answer, which
    // redraws its cell from the kept picture.
    PaintOverview(*overview, 460, 180);
    overview->WaitForWorkers();
    rendered.clear();
    PaintOverview(*overview, 460, 180);
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(rendered.count(i), 1u) << i;
        EXPECT_TRUE(overview->IsWaiting(i)) << i;
    }
    ASSERT_TRUE(PumpEventsUntil(noneWaits));

    // Closed while its workers run: they are waited for.
    document->UpdateAllViews();
    PaintOverview(*overview, 340, 180);
    Close(document);
}

// For review: the overview of a 40-page photo book made from the demo book,
// at the width of the designer's page area, saved as
// "page-overview-demo.png" in the build folder.
TEST(PageOverviewDemoTest, FortyPagePhotoBook)
{
    const wxString folder = VELLORA_DEMO_BOOKS_DIR "/";
    Book* book = LoadPrivateBookFile(folder + "Fotobuch A4 Hardcover.vl", folder);
    ASSERT_NE(book, nullptr) << GetBookFileError().utf8_string();
    BookRoot* root = book->GetRoot();
    while (root->GetPageCount() < 40) {
        std::unique_ptr<BookPage> page = book->CreatePage();
        ASSERT_TRUE(root->AddPage(page.get()));
        page.release(); // the root holds it now
    }
    auto* document = new BookDocument; // goes with its last view
    document->SetBook(book);
    BookView* overview = RegisteredWorkMode(kProductPhotoBook)->CreateOverviewView(document);
    ASSERT_NE(overview, nullptr);
    auto* pages = dynamic_cast<MultiPageView*>(overview);
    ASSERT_NE(pages, nullptr);
    const wxSize size = overview->GetVirtualSize(wxSize(960, 700));
    wxBitmap bitmap(size.x, size.y, 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(wxBrush(wxColour(236, 236, 232)));
        dc.Clear();
        overview->OnDraw(&dc);
        // The photos come from the workers; then the canvas is painted again.
        EXPECT_TRUE(PumpEventsUntil([&] {
            for (int i = 0; i < pages->GetThumbnailCount(); ++i)
                if (pages->IsWaiting(i))
                    return false;
            return true;
        }));
        dc.Clear();
        overview->OnDraw(&dc);
    }
    EXPECT_EQ(pages->GetThumbnailCount(), 21);
    EXPECT_TRUE(bitmap.ConvertToImage().SaveFile(
        wxString(VELLORA_TEST_OUTPUT_DIR "/page-overview-demo.png"), wxBITMAP_TYPE_PNG));
    delete overview;
}

} // namespace
