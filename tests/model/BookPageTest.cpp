// Page geometry (size, margins, paddings, snapping) and what a page draws
// besides its elements: the snap grid, the padding guides with the barcode
// notch, the barcode and the page number.

#include "model/BookPage.h"

#include "model/BookNodeVisitor.h"
#include "model/CalendarBackDecorator.h"
#include "model/GraphicsElement.h"
#include "model/ImageElement.h"
#include "model/PostcardBackDecorator.h"
#include "model/TextElement.h"
#include "render/AGGContext.h"
#include "tests/model/PageTestRoot.h"
#include "tests/support/RecordingRenderContext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

std::string Str(const Margins& m)
{
    return std::to_string(m.left) + "," + std::to_string(m.top) + "," + std::to_string(m.right)
        + "," + std::to_string(m.bottom);
}

PageLayoutFields LayoutWithBarcode(bool drawBarcode)
{
    PageLayoutFields fields = TestPageLayoutFields();
    fields.drawBarcode = drawBarcode;
    return fields;
}

// Layout 1000 x 1400 (bleed 20, snap 10); cover pages 1100 x 1500 (bleed
// 30, snap 15).
TEST(BookPageTest, SizeAndMarginsByKindArrangementAndRootFlags)
{
    struct Case {
        CoverType cover;
        int kind;
        bool fullPage;
        bool fullCover;
        const char* margins;
        const char* snap;
        wxSize size;
    };
    const wxSize content(1000, 1400);
    const wxSize cover(1100, 1500);
    const Case kCases[] = {
        {kCoverHard, kPageLeft, false, false, "20,20,0,20", "10,10,0,10", content},
        {kCoverHard, kPageLast, false, false, "20,20,0,20", "10,10,0,10", content},
        {kCoverHard, kPageRight, false, false, "0,20,20,20", "0,10,10,10", content},
        {kCoverHard, kPageFirst, false, false, "0,20,20,20", "0,10,10,10", content},
        {kCoverHard, 0, false, false, "0,20,20,20", "0,10,10,10", content},
        {kCoverHard, kPageBackCover, false, false, "30,30,0,30", "15,15,0,15", cover},
        {kCoverHard, kPageFrontCover, false, false, "0,30,30,30", "0,15,15,15", cover},
        {kCoverVertical, kPageLeft, false, false, "20,20,20,0", "10,10,10,0", content},
        {kCoverVertical, kPageRight, false, false, "20,0,20,20", "10,0,10,10", content},
        {kCoverDuplex, kPageBackCover, false, false, "30,30,30,0", "15,15,15,0", cover},
        {kCoverDuplex, kPageFrontCover, false, false, "30,0,30,30", "15,0,15,15", cover},
        // Full margins: the page flag for content pages, the cover flag for
        // cover pages, never the other way round.
        {kCoverHard, kPageLeft, true, false, "20,20,20,20", "10,10,10,10", content},
        {kCoverHard, kPageLeft, false, true, "20,20,0,20", "10,10,0,10", content},
        {kCoverHard, kPageFrontCover, true, false, "0,30,30,30", "0,15,15,15", cover},
        {kCoverHard, kPageFrontCover, false, true, "30,30,30,30", "15,15,15,15", cover},
        {kCoverVertical, kPageRight, true, false, "20,20,20,20", "10,10,10,10", content},
    };
    for (const Case& c : kCases) {
        PageTestRoot root(TestPageLayoutFields(), TestCoverFields(c.cover));
        root.fullPageMargins = c.fullPage;
        root.fullCoverMargins = c.fullCover;
        BookPage page(&root);
        page.SetPageKind(c.kind);
        const std::string label = "cover type " + std::to_string(c.cover) + " kind "
            + std::to_string(c.kind) + (c.fullPage ? " full page" : "")
            + (c.fullCover ? " full cover" : "");
        EXPECT_EQ(Str(page.GetMargins()), c.margins) << label;
        EXPECT_EQ(Str(page.GetSnapMargins()), c.snap) << label;
        EXPECT_EQ(page.GetSize(), c.size) << label;
        // The background covers the page and its bleed.
        EXPECT_EQ(page.GetBackgroundElement()->GetSize(), page.GetOuterSize()) << label;
    }
}

// Normal paddings inside 1, outside 2, top 3, bottom 4; cover paddings 11,
// 12, 13, 14.
TEST(BookPageTest, PaddingsByKindAndArrangement)
{
    struct Case {
        CoverType cover;
        int kind;
        bool firstPagesUseCoverPadding;
        const char* paddings;
        int rangeMask;
    };
    const Case kCases[] = {
        {kCoverHard, 0, false, "0,0,0,0", 0},
        {kCoverHard, kPageLeft, false, "2,3,1,4", 4},
        {kCoverHard, kPageLast, false, "2,3,1,4", 2},
        {kCoverHard, kPageRight, false, "1,3,2,4", 8},
        {kCoverHard, kPageFirst, false, "1,3,2,4", 1},
        {kCoverHard, kPageFrontCover, false, "11,13,12,14", 16},
        {kCoverHard, kPageBackCover, false, "12,13,11,14", 32},
        // The root may ask the first and last page for the cover paddings.
        {kCoverHard, kPageFirst, true, "11,13,12,14", 1},
        {kCoverHard, kPageLast, true, "12,13,11,14", 2},
        {kCoverHard, kPageLeft, true, "2,3,1,4", 4},
        // One above the other: bottom, outside or inside, top, the other.
        {kCoverVertical, kPageLeft, false, "4,2,3,1", 4},
        {kCoverVertical, kPageRight, false, "4,1,3,2", 8},
        {kCoverDuplex, kPageBackCover, false, "14,12,13,11", 32},
        {kCoverDuplex, kPageFrontCover, false, "14,11,13,12", 16},
        // Numbers that are no kind.
        {kCoverHard, 7, false, "0,0,0,0", 0},
        {kCoverHard, -1, false, "0,0,0,0", 0},
    };
    for (const Case& c : kCases) {
        PageTestRoot root(TestPageLayoutFields(), TestCoverFields(c.cover));
        root.firstPagesUseCoverPadding = c.firstPagesUseCoverPadding;
        BookPage page(&root);
        page.SetPageKind(c.kind);
        const std::string label = "cover type " + std::to_string(c.cover) + " kind "
            + std::to_string(c.kind);
        EXPECT_EQ(Str(page.GetPaddings()), c.paddings) << label;
        EXPECT_EQ(page.GetRangeMask(), c.rangeMask) << label;
        EXPECT_EQ(page.GetPageKind(), c.kind) << label;
    }
}

TEST(BookPageTest, SettingTheSameKindAgainDoesNotRecompute)
{
    PageTestRoot root;
    BookPage page(&root);
    page.SetPageKind(kPageFirst);
    EXPECT_EQ(Str(page.GetPaddings()), "1,3,2,4");
    root.firstPagesUseCoverPadding = true;
    page.SetPageKind(kPageFirst);
    EXPECT_EQ(Str(page.GetPaddings()), "1,3,2,4");
    page.SetPageKind(kPageRight);
    page.SetPageKind(kPageFirst);
    EXPECT_EQ(Str(page.GetPaddings()), "11,13,12,14");
}

TEST(BookPageTest, BackgroundsOnCoverPagesOnlyWhenTheCoverAllows)
{
    CoverFields without = TestCoverFields();
    without.background = false;
    PageTestRoot allowing;
    PageTestRoot refusing(TestPageLayoutFields(), without);
    for (int kind = 0; kind <= kPageBackCover; ++kind) {
        BookPage a(&allowing);
        BookPage r(&refusing);
        a.SetPageKind(kind);
        r.SetPageKind(kind);
        const bool cover = kind == kPageFrontCover || kind == kPageBackCover;
        EXPECT_TRUE(a.AllowsBackground()) << kind;
        EXPECT_EQ(r.AllowsBackground(), !cover) << kind;
    }
}

TEST(BookPageTest, SnapPointPullsToTheGridFromTheFold)
{
    struct Case {
        int kind;
        wxPoint point;
        wxPoint snapped;
    };
    // 300 dpi, 1 cm grid (118.11 layout pixels), half a centimetre of
    // tolerance. Content pages are 1000 wide, cover pages 1100.
    const Case kCases[] = {
        {kPageRight, {130, 130}, {118, 118}},  // 1.10 cm: down to 1 cm
        {kPageRight, {200, 300}, {236, 354}},  // 1.69 cm, 2.54 cm: up
        {kPageRight, {0, 0}, {0, 0}},
        {kPageRight, {-30, -100}, {0, -118}},  // the bleed keeps its sign
        {kPageFirst, {130, 1390}, {118, 1417}},
        {kPageLeft, {870, 130}, {882, 118}},   // 1.10 cm from the right edge
        {kPageLast, {1030, 10}, {1000, 0}},    // in the bleed beyond the fold
        {kPageBackCover, {970, 130}, {982, 118}},
        {kPageFrontCover, {970, 130}, {945, 118}},
    };
    for (const Case& c : kCases) {
        PageTestRoot root;
        root.SwitchGridOn();
        BookPage page(&root);
        page.SetPageKind(c.kind);
        wxPoint p = c.point;
        page.SnapPoint(p);
        EXPECT_EQ(p, c.snapped) << "kind " << c.kind << " at " << c.point.x << "," << c.point.y;
    }

    // Grid off, or no tolerance, or a format without resolution: unchanged.
    PageTestRoot off;
    PageTestRoot noTolerance;
    noTolerance.SetGridSpacing(1 / 2.54);
    PageLayoutFields noDpi = TestPageLayoutFields();
    noDpi.dpi = 0;
    PageTestRoot zeroDpi(noDpi, TestCoverFields());
    zeroDpi.SwitchGridOn();
    for (PageTestRoot* root : {&off, &noTolerance, &zeroDpi}) {
        BookPage page(root);
        page.SetPageKind(kPageRight);
        wxPoint p(130, 130);
        page.SnapPoint(p);
        EXPECT_EQ(p, wxPoint(130, 130));
    }
}

// Drawing checks place the page at scale 1: its drawn rectangle is its trim
// rectangle in layout pixels.
struct PlacedPage {
    explicit PlacedPage(PageTestRoot& root, int kind) : page(&root)
    {
        page.SetPageKind(kind);
        const wxSize size = page.GetSize();
        page.Place(wxRect(0, 0, size.x, size.y));
    }
    BookPage page;
};

std::vector<RecordingRenderContext::Call> Polygons(const RecordingRenderContext& context)
{
    return context.CallsNamed("DrawPolygon");
}

TEST(BookPageTest, GridInEveryPassFromTheFoldEdge)
{
    struct Case {
        CoverType cover;
        int kind;
        wxRealPoint first; // the first plus's centre
    };
    // Step 118.11 device pixels: 8 columns in 1000, 11 rows in 1400.
    const Case kCases[] = {
        {kCoverHard, kPageRight, {118, 118}},
        {kCoverHard, kPageLeft, {882, 118}},
        {kCoverVertical, kPageRight, {118, 118}},
        {kCoverVertical, kPageLeft, {118, 1282}},
    };
    for (const Case& c : kCases) {
        for (RenderPass pass : kRenderPasses) {
            if (!IsScreenPass(pass))
                continue;
            PageTestRoot root(TestPageLayoutFields(), TestCoverFields(c.cover));
            root.SwitchGridOn();
            PlacedPage placed(root, c.kind);
            RecordingRenderContext context;
            placed.page.Render(context, pass);
            const auto points = context.CallsNamed("DrawPoints");
            ASSERT_EQ(points.size(), 1u) << c.kind << " pass " << int(pass);
            ASSERT_EQ(points[0].points.size(), 5u * 8 * 11);
            EXPECT_EQ(points[0].points[0], c.first) << c.kind;
            EXPECT_EQ(points[0].points[1], wxRealPoint(c.first.x - 1, c.first.y));
        }
    }

    // Grid off, or a page that is not editable: no grid.
    PageTestRoot off;
    PlacedPage plain(off, kPageRight);
    PageTestRoot on;
    on.SwitchGridOn();
    PlacedPage locked(on, kPageRight);
    locked.page.SetEditable(false);
    for (BookPage* page : {&plain.page, &locked.page}) {
        RecordingRenderContext context;
        page->Render(context, RenderPass::kEditor);
        EXPECT_TRUE(context.CallsNamed("DrawPoints").empty());
    }
}

TEST(BookPageTest, PaddingGuidesInTheEditingPassOnly)
{
    for (RenderPass pass : kRenderPasses) {
        PageTestRoot root;
        PlacedPage placed(root, kPageLeft);
        RecordingRenderContext context;
        placed.page.Render(context, pass);
        const auto polygons = Polygons(context);
        if (pass != RenderPass::kEditor) {
            EXPECT_TRUE(polygons.empty()) << int(pass);
            continue;
        }
        ASSERT_EQ(polygons.size(), 1u);
        // Paddings of a left page: outside 2, top 3, inside 1, bottom 4.
        const std::vector<wxRealPoint> expected = {{2, 1396}, {2, 3}, {999, 3}, {999, 1396}};
        EXPECT_EQ(polygons[0].points, expected);
    }
    PageTestRoot root;
    PlacedPage locked(root, kPageLeft);
    locked.page.SetEditable(false);
    RecordingRenderContext context;
    locked.page.Render(context, RenderPass::kEditor);
    EXPECT_TRUE(Polygons(context).empty());
}

TEST(BookPageTest, PaddingGuidesLeaveANotchForTheBarcode)
{
    // Recording metrics: the text line is 12 high. At 300 dpi and scale 1:
    // P = 118, module 4, total width 452, bars 82 high, total height 120.
    // The notch is 452 + 4 wide, its top 120 + 2 above the bottom.
    const std::vector<wxRealPoint> notched = {{2, 1396},    {2, 3},       {999, 3},
                                              {999, 1396},  {728, 1396},  {728, 1278},
                                              {272, 1278},  {272, 1396}};
    struct Case {
        int kind;
        bool drawBarcode;
        size_t corners;
    };
    const Case kCases[] = {
        {kPageLast, true, 8},  {kPageLast, false, 4},      {kPageBackCover, true, 8},
        {kPageLeft, true, 4},  {kPageFirst, true, 4},      {kPageFrontCover, true, 4},
    };
    for (const Case& c : kCases) {
        PageTestRoot root(LayoutWithBarcode(c.drawBarcode), TestCoverFields());
        PlacedPage placed(root, c.kind);
        RecordingRenderContext context;
        placed.page.Render(context, RenderPass::kEditor);
        const auto polygons = Polygons(context);
        ASSERT_EQ(polygons.size(), 1u) << c.kind;
        EXPECT_EQ(polygons[0].points.size(), c.corners) << c.kind;
        if (c.kind == kPageLast && c.drawBarcode) {
            EXPECT_EQ(polygons[0].points, notched);
        }
    }
}

// The texts a page drew, in order.
std::vector<wxString> Texts(const RecordingRenderContext& context)
{
    std::vector<wxString> texts;
    for (const auto& call : context.CallsNamed("DrawText"))
        texts.push_back(call.text);
    return texts;
}

// The barcode digits: every single character drawn after the text line.
wxString Digits(const RecordingRenderContext& context)
{
    const std::vector<wxString> texts = Texts(context);
    wxString digits;
    for (size_t i = 1; i < texts.size(); ++i)
        digits += texts[i];
    return digits;
}

// Every rectangle drawn, with the brush it was filled with.
struct Filled {
    wxRect rect;
    wxColour brush;
};
std::vector<Filled> FilledRects(const RecordingRenderContext& context)
{
    std::vector<Filled> filled;
    wxColour brush;
    for (const auto& call : context.Calls()) {
        if (call.name == "SetBrush")
            brush = call.colour;
        else if (call.name == "DrawRectangle")
            filled.push_back({call.rects[0], brush});
    }
    return filled;
}

// A white box other than the page's own white background.
bool DrewWhiteBox(const RecordingRenderContext& context, const BookPage& page)
{
    for (const Filled& f : FilledRects(context))
        if (f.brush == wxColour(255, 255, 255) && f.rect != page.GetDrawnRect())
            return true;
    return false;
}

TEST(BookPageTest, BarcodeDigitsFromTheBookNumber)
{
    struct Case {
        const char* number;
        int kind;
        const char* digits;
    };
    const Case kCases[] = {
        {"", kPageLast, "2 123456 789010"},
        {"123456789", kPageLast, "2 123456 789010"},   // nine characters: placeholder
        {"12345678901", kPageLast, "2 123456 789010"}, // eleven too
        {"0123456789", kPageLast, "2 012345 678910"},  // part 1
        {"0123456789", kPageBackCover, "2 012345 678927"}, // part 2
    };
    for (const Case& c : kCases) {
        PageTestRoot root;
        root.SetBarcodeNumber(c.number);
        root.SetBarcodeText("Vellora Fotobuch");
        PlacedPage placed(root, c.kind);
        RecordingRenderContext context;
        placed.page.Render(context, RenderPass::kPreview);
        const std::vector<wxString> texts = Texts(context);
        ASSERT_FALSE(texts.empty()) << c.number;
        EXPECT_EQ(texts[0], "Vellora Fotobuch");
        EXPECT_EQ(Digits(context), c.digits) << c.number << " kind " << c.kind;
    }
}

TEST(BookPageTest, WhichPagesCarryTheBarcode)
{
    enum Shows { kNothing, kTextLine, kFull };
    struct Case {
        int kind;
        bool drawBarcode;
        unsigned pages;
        unsigned coverPages;
        bool upsideDown;
        Shows shows;
    };
    const Case kCases[] = {
        {kPageLast, true, 20, 2, false, kFull},
        {kPageBackCover, true, 20, 2, false, kFull},
        {kPageLast, false, 20, 2, false, kTextLine},
        {kPageBackCover, false, 20, 2, false, kTextLine},
        {kPageFirst, false, 1, 2, false, kNothing}, // a lone first page without bars
        {kPageFirst, true, 1, 2, false, kFull},
        {kPageFirst, true, 2, 2, false, kNothing},
        {kPageFrontCover, true, 20, 1, false, kFull},
        {kPageFrontCover, true, 20, 2, false, kNothing},
        {kPageFrontCover, false, 20, 1, false, kNothing},
        {kPageLeft, true, 1, 1, false, kNothing},
        {kPageRight, true, 1, 1, false, kNothing},
        {kPageRight, true, 20, 2, true, kFull}, // upside down
        {kPageRight, false, 20, 2, true, kTextLine},
    };
    for (const Case& c : kCases) {
        PageTestRoot root(LayoutWithBarcode(c.drawBarcode), TestCoverFields());
        root.pageCount = c.pages;
        root.coverPageCount = c.coverPages;
        PlacedPage placed(root, c.kind);
        placed.page.SetUpsideDown(c.upsideDown);
        RecordingRenderContext context;
        placed.page.Render(context, RenderPass::kPreview);
        const std::string label = "kind " + std::to_string(c.kind)
            + (c.drawBarcode ? " bars" : "") + (c.upsideDown ? " upside down" : "");
        const size_t texts = Texts(context).size();
        switch (c.shows) {
        case kNothing:
            EXPECT_EQ(texts, 0u) << label;
            EXPECT_FALSE(DrewWhiteBox(context, placed.page)) << label;
            break;
        case kTextLine: {
            EXPECT_EQ(texts, 1u) << label;
            EXPECT_FALSE(DrewWhiteBox(context, placed.page)) << label;
            // A quarter turn about the inner bottom right corner.
            bool turned = false;
            for (const auto& call : context.CallsNamed("Rotate"))
                turned = turned || std::fabs(call.numbers[0] - M_PI / 2) < 1e-9;
            EXPECT_TRUE(turned) << label;
            break;
        }
        case kFull:
            EXPECT_EQ(texts, 16u) << label; // the text line and 15 digit places
            EXPECT_TRUE(DrewWhiteBox(context, placed.page)) << label;
            break;
        }
    }
}

TEST(BookPageTest, BarcodeBoxGeometry)
{
    struct Case {
        int kind;
        wxRect box;
    };
    // Outer bottom 1420 (content) or 1530 (cover); the box is 452 wide and
    // reaches from 120 above the bottom margin into the bleed. The lone
    // front cover draws with zero margins.
    const Case kCases[] = {
        {kPageLast, wxRect(274, 1280, 452, 139)},
        {kPageBackCover, wxRect(324, 1380, 452, 149)},
        {kPageFrontCover, wxRect(339, 1410, 452, 119)},
    };
    for (const Case& c : kCases) {
        PageTestRoot root;
        root.coverPageCount = 1;
        PlacedPage placed(root, c.kind);
        RecordingRenderContext context;
        placed.page.Render(context, RenderPass::kPreview);
        bool found = false;
        for (const Filled& f : FilledRects(context))
            found = found || (f.brush == wxColour(255, 255, 255) && f.rect == c.box);
        EXPECT_TRUE(found) << "kind " << c.kind;
    }
}

TEST(BookPageTest, PageNumbersOnLeftAndRightPagesOnly)
{
    struct Case {
        int kind;
        bool shown;
        wxPoint at;
    };
    // Font 3 mm = 35 points; recording metrics make "7" 10 x 12. Left page:
    // margin 20 and padding 2 from the outer left edge (-20); right page:
    // ends margin 20 and padding 2 before the outer right edge (1020).
    const Case kCases[] = {
        {kPageLeft, true, {2, 1384}},   {kPageRight, true, {988, 1384}},
        {kPageFirst, false, {}},        {kPageLast, false, {}},
        {kPageFrontCover, false, {}},   {kPageBackCover, false, {}},
    };
    for (const Case& c : kCases) {
        PageTestRoot root(LayoutWithBarcode(false), TestCoverFields());
        root.SetPageNumbers(true);
        PlacedPage placed(root, c.kind);
        RecordingRenderContext context;
        placed.page.Render(context, RenderPass::kPreview);
        std::vector<RecordingRenderContext::Call> numbers;
        for (const auto& call : context.CallsNamed("DrawText"))
            if (call.text == "7")
                numbers.push_back(call);
        if (!c.shown) {
            EXPECT_TRUE(numbers.empty()) << c.kind;
            continue;
        }
        ASSERT_EQ(numbers.size(), 1u) << c.kind;
        EXPECT_EQ(numbers[0].points[0], wxRealPoint(c.at.x, c.at.y)) << c.kind;
        EXPECT_TRUE(DrewWhiteBox(context, placed.page));
    }

    PageTestRoot off;
    PlacedPage placed(off, kPageLeft);
    RecordingRenderContext context;
    placed.page.Render(context, RenderPass::kPreview);
    EXPECT_TRUE(Texts(context).empty());
}

// At a thumbnail's scale the barcode font would be 0 points, which no face
// has: the box and the bars are drawn, no text, and no font of size 0 is
// asked for.
TEST(BookPageTest, TinyPreviewDrawsBarsWithoutText)
{
    struct Case {
        double scale;
        int kind;
        bool bars;
    };
    // At 0.04 the barcode font is 15 / 19 = 0 points while the bars are 3
    // pixels high; at 0.01 the page number's 3 mm are 0.35 points.
    const Case kCases[] = {{0.04, kPageLast, true}, {0.01, kPageLeft, false}};
    for (const Case& c : kCases) {
        PageTestRoot root;
        root.SetPageNumbers(true);
        BookPage page(&root);
        page.SetPageKind(c.kind);
        page.Place(wxRect(0, 0, int(1000 * c.scale), int(1400 * c.scale)));
        ASSERT_DOUBLE_EQ(page.GetScale(), c.scale);
        RecordingRenderContext context;
        page.Render(context, RenderPass::kPreview);
        EXPECT_TRUE(Texts(context).empty()) << c.kind;
        for (const auto& call : context.CallsNamed("SetFont"))
            EXPECT_GE(call.numbers[0], 1) << c.kind;
        if (c.bars) {
            EXPECT_TRUE(DrewWhiteBox(context, page));
            int bars = 0;
            for (const Filled& f : FilledRects(context))
                bars += f.brush == wxColour(0, 0, 0) && f.rect.height == 3 ? 1 : 0;
            EXPECT_GT(bars, 20); // one per dark module
        }
    }
}

wxColour Pixel(const wxImage& image, int x, int y)
{
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

TEST(BookPageTest, BarcodeBoxReachesIntoTheBleed)
{
    PageTestRoot root(LayoutWithBarcode(true), TestCoverFields());
    BookPage page(&root);
    page.SetPageKind(kPageLast);
    page.SetBackgroundColour(wxColour(200, 0, 0));
    // Half scale, the trim at (20, 20): the outer rectangle is 530 x 740.
    page.Place(wxRect(20, 20, 500, 700));
    wxImage image(600, 800);
    AGGContext context(&image, wxRect(0, 0, 600, 800));
    context.Clear(wxColour(0, 200, 0));
    page.Render(context, RenderPass::kOutput);

    EXPECT_EQ(Pixel(image, 270, 100), wxColour(200, 0, 0)); // the page
    EXPECT_EQ(Pixel(image, 100, 725), wxColour(0, 200, 0)); // the bleed beside
    // The white box: above the trim edge (720) and below it in the bleed.
    EXPECT_EQ(Pixel(image, 160, 718), wxColour(255, 255, 255));
    EXPECT_EQ(Pixel(image, 160, 725), wxColour(255, 255, 255));
}

// A format without sizes and a page not yet placed: everything answers and
// draws without dividing by zero.
TEST(BookPageTest, ZeroSizedPagesAndKindZero)
{
    PageLayoutFields empty;
    CoverFields emptyCover;
    PageTestRoot root(empty, emptyCover);
    root.SwitchGridOn();
    root.SetPageNumbers(true);
    for (int kind : {0, int(kPageLast), int(kPageLeft), int(kPageFrontCover)}) {
        BookPage page(&root);
        page.SetPageKind(kind);
        EXPECT_EQ(page.GetSize(), wxSize(0, 0));
        EXPECT_EQ(Str(page.GetPaddings()), "0,0,0,0");
        EXPECT_EQ(page.GetOuterSize(), wxSize(0, 0));
        wxPoint p(5, 5);
        page.SnapPoint(p);
        EXPECT_EQ(p, wxPoint(5, 5));
        page.Place(wxRect(0, 0, 100, 100));
        RecordingRenderContext context;
        for (RenderPass pass : kRenderPasses)
            EXPECT_TRUE(page.Render(context, pass));
    }
}

// Records a walk as text: "<" and ">" for the page's begin and end (checked
// to name the walked page), T, I, G for the boxes and B for the background.
class PageWalk : public BookNodeVisitor {
public:
    explicit PageWalk(const BookPage* page) : page_(page) {}
    void VisitPageBegin(BookPage* page) override { walk += page == page_ ? "<" : "<?"; }
    void VisitPageEnd(BookPage* page) override { walk += page == page_ ? ">" : "?>"; }
    void VisitBackground(ImageElement*) override { walk += 'B'; }
    void VisitText(TextElement*) override { walk += 'T'; }
    void VisitImage(ImageElement*) override { walk += 'I'; }
    void VisitGraphics(GraphicsElement*) override { walk += 'G'; }
    std::string walk;

private:
    const BookPage* page_;
};

TEST(BookPageTest, VisitorsSeeThePageAroundItsBoxesAndBackground)
{
    struct Case {
        const char* name;
        int kind;
        const char* boxes; // T, I, G in list order
        bool backSide;     // made a fixed back side after its boxes were added
        const char* walk;
    };
    const Case kCases[] = {
        {"empty content page", kPageLeft, "", false, "<B>"},
        {"content page", kPageRight, "TIGI", false, "<TIGIB>"},
        {"first page", kPageFirst, "G", false, "<GB>"},
        {"calendar back side", kPageBackCover, "T", true, "<TB>"},
        {"postcard back side", kPageBackCover, "", true, "<B>"},
    };
    PageTestRoot root;
    for (const Case& c : kCases) {
        BookPage page(&root);
        page.SetPageKind(c.kind);
        for (const char* box = c.boxes; *box; ++box) {
            std::unique_ptr<Element> element;
            if (*box == 'T')
                element = std::make_unique<TextElement>(&root, 0, 0, 10, 10);
            else if (*box == 'I')
                element = std::make_unique<ImageElement>(&root, 0, 0, 10, 10);
            else
                element = std::make_unique<GraphicsElement>(&root, 0, 0, 10, 10);
            ASSERT_NE(page.AddElement(std::move(element)), nullptr) << c.name;
        }
        if (c.backSide) {
            page.SetEditable(false);
            if (std::string(c.name).rfind("calendar", 0) == 0)
                page.SetBackDecorator(std::make_unique<CalendarBackDecorator>(&page));
            else
                page.SetBackDecorator(std::make_unique<PostcardBackDecorator>(&page));
        }
        PageWalk walk(&page);
        page.Accept(walk);
        EXPECT_EQ(walk.walk, c.walk) << c.name;
    }
}

bool IsDark(const wxColour& c)
{
    return c.Red() + c.Green() + c.Blue() < 384;
}

// Whether some pixel of the 3 x 3 square around (x, y) is dark: a one-pixel
// line may be spread over two anti-aliased pixels.
bool DarkNear(const wxImage& image, int x, int y)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (IsDark(Pixel(image, x + dx, y + dy)))
                return true;
    return false;
}

// A back side fills in nothing of the page: boxes that lie on a fixed back
// side (from a book file, or laid out before the page became the back) are
// drawn over it.
TEST(BookPageTest, BoxesAreDrawnOverTheBackSide)
{
    // The back cover is 1100 x 1500 at scale 1. The calendar's box: left edge
    // x = 370, y 1148 to 1299; right edge x = 728. The postcard's dividing
    // line: x = 550, y 118 to 1312.
    struct Case {
        const char* name;
        std::function<std::unique_ptr<SimpleDecorator>(BookPage*)> makeBack;
        wxRect box;
        wxPoint covered;   // on the back side's drawing, under the box
        wxPoint uncovered; // on the back side's drawing, beside the box
    };
    const Case kCases[] = {
        {"calendar",
         [](BookPage* page) { return std::make_unique<CalendarBackDecorator>(page); },
         wxRect(300, 1100, 200, 300), wxPoint(370, 1200), wxPoint(728, 1200)},
        {"postcard",
         [](BookPage* page) { return std::make_unique<PostcardBackDecorator>(page); },
         wxRect(450, 300, 200, 200), wxPoint(550, 400), wxPoint(550, 800)},
    };
    const wxColour paper(255, 253, 245);
    const wxColour fill(30, 140, 60);
    PageTestRoot root;
    for (const Case& c : kCases) {
        PlacedPage placed(root, kPageBackCover);
        BookPage& page = placed.page;
        ASSERT_EQ(page.GetDrawnRect(), wxRect(0, 0, 1100, 1500));
        page.SetBackgroundColour(paper);
        auto box = std::make_unique<TextElement>(&root, c.box.x, c.box.y, c.box.width,
                                                 c.box.height);
        box->SetBackgroundColour(fill);
        page.AddElement(std::move(box));
        page.SetEditable(false);
        page.SetBackDecorator(c.makeBack(&page));
        page.Place(page.GetDrawnRect()); // places the new box

        for (RenderPass pass : {RenderPass::kEditor, RenderPass::kPreview, RenderPass::kOutput}) {
            wxImage image(1100, 1500);
            AGGContext context(&image, wxRect(0, 0, 1100, 1500));
            context.Clear(wxColour(255, 255, 255));
            ASSERT_TRUE(page.Render(context, pass));
            EXPECT_TRUE(DarkNear(image, c.uncovered.x, c.uncovered.y)) << c.name << int(pass);
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    EXPECT_EQ(Pixel(image, c.covered.x + dx, c.covered.y + dy), fill)
                        << c.name << " pass " << int(pass);
            // The rest of the box's inside shows the box, not the paper.
            EXPECT_EQ(Pixel(image, c.box.x + 5, c.box.y + 5), fill) << c.name << int(pass);
        }
    }
}

} // namespace
