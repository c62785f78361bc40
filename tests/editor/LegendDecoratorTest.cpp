// Caption bands: their height, where they put the page area, the turn of
// upside-down views, and which captions they draw where.
#include "editor/CoverNavigation.h"
#include "editor/FacingCoverLegend.h"
#include "editor/HorizontalLegendDecorator.h"
#include "editor/PhysicalNavigation.h"
#include "editor/SingleCoverLegend.h"
#include "editor/VerticalLegendDecorator.h"
#include "model/Book.h"
#include "model/BookRoot.h"
#include "model/FacingPages.h"
#include "tests/editor/ViewTestRoot.h"
#include "tests/support/RecordingRenderContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// Places caption bands around a cover view and compares the recorded drawing calls with the
// expected fills and texts. An injected sample height replaces the font measurement, so band
// heights and positions can be stated in exact pixels. A CoverBand links book, navigation, legend
// and decorator; Place has to come before Render, because placing measures the band and fixes the
// area that the expected positions are taken from. The sample height is shared by the whole test
// program, so a test that needs a fixed band holds an InjectedExtent while it runs.
int sampleHeight = 16;

// A plain function, since the decorator takes a function pointer; it reads the height at the
// moment of the call, so a test can change the sample while the source stays installed.
wxSize InjectedSampleExtent()
{
    return wxSize(80, sampleHeight);
}

// Installs the injected sample extent for the life of the object.
struct InjectedExtent {
    explicit InjectedExtent(int height)
    {
        sampleHeight = height;
        LegendDecorator::SetSampleExtentSource(&InjectedSampleExtent);
    }
    // Resets the source to null instead of restoring an earlier one, so two of these must not be
    // nested: the inner one would end the injection for the outer.
    ~InjectedExtent() { LegendDecorator::SetSampleExtentSource(nullptr); }
};

// The texts drawn, with where they were drawn.
struct DrawnText {
    std::string text;
    wxPoint at;
    bool operator==(const DrawnText& o) const { return text == o.text && at == o.at; }
};

// Lets gtest print a readable text and position when two lists differ.
std::ostream& operator<<(std::ostream& out, const DrawnText& t)
{
    return out << '"' << t.text << "\" at " << t.at.x << "," << t.at.y;
}

std::vector<DrawnText> TextsOf(const RecordingRenderContext& context)
{
    std::vector<DrawnText> texts;
    // Positions are cut to whole pixels and texts become UTF-8, so they compare directly with the
    // umlauts in the expected literals.
    for (const RecordingRenderContext::Call& call : context.CallsNamed("DrawText"))
        texts.push_back({call.text.utf8_string(), wxPoint(int(call.points[0].x), int(call.points[0].y))});
    return texts;
}

// A cover spread with spine under a caption band of the given kind; its
// pages draw the blue line of their paddings unless told otherwise.
struct CoverBand {
    // Upside down, the view is the second cover page alone instead of the whole cover spread. The
    // decorator is declared last and so destroyed first, while the navigation and the book its
    // legend and inner area point into still exist.
    CoverBand(bool vertical, bool upsideDown, bool blueLine = true)
        : book(MakeViewTestBook({4, 2, true, true, kCoverPages, blueLine ? 40u : 0u}))
    {
        NavigationStrategy* nav;
        if (upsideDown) {
            auto* pages = new PhysicalNavigation(book.get(), true, false, true);
            // Page 0 is never turned, so the navigation has to stand on page 1 before its node is
            // handed to the decorator.
            pages->SetPage(1);
            nav = pages;
        } else {
            nav = new CoverNavigation(book.get());
        }
        navigation.reset(nav);
        auto* legend = new FacingCoverLegend(nav);
        if (vertical)
            decorator = std::make_unique<VerticalLegendDecorator>(legend);
        else
            decorator = std::make_unique<HorizontalLegendDecorator>(legend);
        decorator->SetInner(nav->GetCurrentNode());
        decorator->SetBackgroundColour(wxColour(200, 210, 220));
    }
    std::unique_ptr<Book> book;
    std::unique_ptr<NavigationStrategy> navigation;
    std::unique_ptr<LegendDecorator> decorator;
};

} // namespace

TEST(LegendDecoratorTest, TheBandIsTheSampleHeightAndAQuarter)
{
    // The quarter is cut to whole pixels: 16 gives 20, 13 gives 16 from 16.25, and 3 gives 3 from
    // 3.75.
    struct Case {
        int sample, band;
    };
    for (const Case& c : {Case{16, 20}, Case{13, 16}, Case{3, 3}}) {
        InjectedExtent extent(c.sample);
        for (bool vertical : {false, true}) {
            CoverBand cover(vertical, false);
            // The band has no height until the first Place measures it.
            EXPECT_EQ(0, cover.decorator->GetBandHeight());
            cover.decorator->Place(wxRect(10, 10, 600, 400));
            EXPECT_EQ(c.band, cover.decorator->GetBandHeight());
            const wxRect inner = cover.decorator->GetInner()->GetDrawnRect();
            const wxRect own = cover.decorator->GetDrawnRect();
            EXPECT_EQ(inner.y - c.band, own.y);
            // The horizontal kind has a single band above the page area; the vertical kind adds a
            // second one below it. Both start one band height above the inner area and keep its
            // width.
            EXPECT_EQ(inner.height + (vertical ? 2 : 1) * c.band, own.height);
            EXPECT_EQ(inner.width, own.width);
            EXPECT_TRUE(wxRect(10, 10, 600, 400).Contains(own)) << "sample " << c.sample;
            // Measured once: another sample height changes nothing.
            sampleHeight = 40;
            cover.decorator->Place(wxRect(10, 10, 600, 400));
            EXPECT_EQ(c.band, cover.decorator->GetBandHeight());
            sampleHeight = c.sample;
        }
    }
}

TEST(LegendDecoratorTest, TheRealBandFitsTheDefaultFont)
{
    // Measured on the display with DejaVu Sans only (the binary's font
    // configuration): a line of the default font and a quarter of it.
    CoverBand cover(false, false);
    // No InjectedExtent is alive here, so Place uses the real font, and the height is checked as a
    // range instead of one exact value.
    cover.decorator->Place(wxRect(0, 0, 600, 400));
    EXPECT_GE(cover.decorator->GetBandHeight(), 18);
    EXPECT_LE(cover.decorator->GetBandHeight(), 28);
}

TEST(LegendDecoratorTest, AnUpsideDownViewMirrorsPointsThroughTheCentre)
{
    InjectedExtent extent(16);
    CoverBand turned(false, true);
    ASSERT_TRUE(turned.decorator->IsUpsideDown());
    turned.decorator->Place(wxRect(0, 0, 500, 400));
    const wxRect area = turned.decorator->GetInner()->GetDrawnRect();
    // A point 2 right of and 3 below the top left corner must land 2 left of and 3 above the
    // bottom right one. One pixel of tolerance allows for rounding at the centre.
    const wxPoint mapped = turned.decorator->MapPoint(area.GetTopLeft() + wxPoint(2, 3));
    EXPECT_NEAR(area.GetRight() - 2, mapped.x, 1);
    EXPECT_NEAR(area.GetBottom() - 3, mapped.y, 1);

    CoverBand upright(false, false);
    upright.decorator->Place(wxRect(0, 0, 500, 400));
    // An upright view hands points back unchanged.
    EXPECT_EQ(wxPoint(7, 9), upright.decorator->MapPoint(wxPoint(7, 9)));

    // The page area turns about its centre; the band is drawn afterwards,
    // upright.
    RecordingRenderContext context;
    turned.decorator->Render(context, RenderPass::kPreview);
    const std::vector<std::string> log = context.Log();
    // Takes the first logged call that begins with Rotate and looks for the decorator's centre
    // among its arguments.
    const auto rotate = std::find_if(log.begin(), log.end(),
                                     [](const std::string& s) { return s.rfind("Rotate(", 0) == 0; });
    ASSERT_NE(log.end(), rotate);
    EXPECT_NE(std::string::npos, rotate->find("(" + std::to_string(turned.decorator->GetCentre().x) + "," +
                                              std::to_string(turned.decorator->GetCentre().y) + ")"))
        << *rotate;
    // The turn must be undone when Render returns: no saved matrix is left on the stack and the
    // horizontal scale is 1 again, otherwise later drawing would be turned too.
    EXPECT_TRUE(context.matrixStack.empty());
    EXPECT_EQ(1.0, context.matrix.sx);
}

TEST(LegendDecoratorTest, HorizontalBandDrawsItsCaptionsAndTheHintWhereItFits)
{
    InjectedExtent extent(16);
    // The hint appears in the editor pass only, and only if the width exceeds the left caption
    // plus the hint: 90 + 670 = 760 is still too narrow, 761 is enough.
    struct Case {
        int width;
        RenderPass pass;
        bool hint;
    };
    // Captions are 10 px a character: "Rückseite" 90, the hint 670.
    const Case kCases[] = {
        {1000, RenderPass::kPreview, false},
        {1000, RenderPass::kEditor, true},
        {760, RenderPass::kEditor, false},
        {761, RenderPass::kEditor, true},
    };
    for (const Case& c : kCases) {
        CoverBand cover(false, false);
        cover.decorator->Place(wxRect(0, 0, c.width, c.width));
        const wxRect area = cover.decorator->GetDrawnRect();
        // The expected positions rely on the cover filling the full width, so the width must be
        // what limits it in the square area.
        ASSERT_EQ(c.width, area.width);
        RecordingRenderContext context;
        EXPECT_TRUE(cover.decorator->Render(context, c.pass));

        const auto fills = context.CallsNamed("DrawRectangle");
        ASSERT_FALSE(fills.empty());
        // The band is painted after the page, so its fill is the last rectangle recorded.
        EXPECT_EQ(wxRect(area.x, area.y, area.width, 20), fills.back().rects[0]);
        std::vector<DrawnText> expected{{"Rückseite", area.GetTopLeft()}};
        if (c.hint) {
            // The hint is centred in the band: at width 1000 it starts at (1000 - 670) / 2 = 165
            // from the left edge.
            const int hintWidth = 10 * int(LegendDecorator::Hint().length());
            expected.push_back({LegendDecorator::Hint().utf8_string(),
                                wxPoint(area.x + (area.width - hintWidth) / 2, area.y)});
        }
        // "Vorderseite" has 11 characters, so it starts 110 pixels before the right edge. The list
        // order matters as well: left caption, hint, right caption.
        expected.push_back({"Vorderseite", wxPoint(area.x + area.width - 110, area.y)});
        // "Buchrücken", the centre caption, is never drawn.
        EXPECT_EQ(expected, TextsOf(context)) << "width " << c.width << ", pass " << int(c.pass);
    }
}

// The hint names the blue line; over pages that draw none (a calendar's, a
// canvas's) it pointed nowhere.
TEST(LegendDecoratorTest, TheHintStandsOnlyOverPagesThatDrawTheBlueLine)
{
    InjectedExtent extent(16);
    struct Case {
        bool vertical;
        bool blueLine;
    };
    const Case kCases[] = {{false, true}, {false, false}, {true, true}, {true, false}};
    for (const Case& c : kCases) {
        CoverBand cover(c.vertical, false, c.blueLine);
        // Asked before Place, so the answer comes from the pages and not from the room available.
        EXPECT_EQ(c.blueLine, cover.decorator->ShowsHint());
        // At 1000 pixels the horizontal band has ample room, and the editor pass allows the hint,
        // so a missing hint can only be due to the missing blue line.
        cover.decorator->Place(wxRect(0, 0, 1000, 1000));
        RecordingRenderContext context;
        cover.decorator->Render(context, RenderPass::kEditor);
        const std::vector<DrawnText> texts = TextsOf(context);
        const bool hintDrawn = std::any_of(texts.begin(), texts.end(), [](const DrawnText& t) {
            return t.text == LegendDecorator::Hint().utf8_string();
        });
        EXPECT_EQ(c.blueLine, hintDrawn) << "vertical " << c.vertical << ", line " << c.blueLine;
    }
}

TEST(LegendDecoratorTest, VerticalBandsSwapTheirCaptionsWhenTurned)
{
    InjectedExtent extent(16);
    for (bool turned : {false, true}) {
        CoverBand cover(true, turned);
        cover.decorator->Place(wxRect(0, 0, 400, 800));
        const wxRect area = cover.decorator->GetDrawnRect();
        RecordingRenderContext context;
        cover.decorator->Render(context, RenderPass::kPreview);
        // The lower band is the last 20 pixels of the decorator's area, 20 being the band height
        // for a sample of 16.
        const wxPoint bottom(area.x, area.y + area.height - 20);
        const std::vector<DrawnText> expected = {
            {turned ? "Vorderseite" : "Rückseite", area.GetTopLeft()},
            {turned ? "Rückseite" : "Vorderseite", bottom},
        };
        EXPECT_EQ(expected, TextsOf(context)) << "turned " << turned;
        const auto fills = context.CallsNamed("DrawRectangle");
        // One fill for each band at least; the lower band is painted last.
        ASSERT_GE(fills.size(), 2u);
        EXPECT_EQ(wxRect(area.x, bottom.y, area.width, 20), fills.back().rects[0]);
    }
}

TEST(LegendDecoratorTest, WithoutInnerAreaNothingIsPlacedOrDrawn)
{
    InjectedExtent extent(16);
    for (bool vertical : {false, true}) {
        CoverBand cover(vertical, false);
        // Takes away the node the constructor set. Place and Render must both cope with that: the
        // drawn area stays empty and Render returns false.
        cover.decorator->SetInner(nullptr);
        cover.decorator->Place(wxRect(0, 0, 300, 300));
        RecordingRenderContext context;
        EXPECT_FALSE(cover.decorator->Render(context, RenderPass::kEditor));
        EXPECT_TRUE(context.Calls().empty());
        EXPECT_EQ(wxRect(0, 0, 0, 0), cover.decorator->GetDrawnRect());
    }
}
