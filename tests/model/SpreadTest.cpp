// Spreads: placing two pages side by side, one above the other, or around a
// spine; drawing their backgrounds, contents, placeholders and folds; hit
// testing across the fold.

#include "model/FacingCoverPages.h"
#include "model/FacingHorizontalPages.h"
#include "model/FacingVerticalPages.h"
#include "model/HardcoverRoot.h"
#include "model/ImageElement.h"
#include "model/SoftcoverRoot.h"
#include "model/Spine.h"
#include "tests/model/ProductFixture.h"
#include "tests/support/RecordingRenderContext.h"

#include <gtest/gtest.h>

namespace {

// Turns a rectangle into "x,y,width,height", so an expected value can be written as one literal
// and a failed check shows all four numbers. The third and fourth numbers are sizes, not the right
// and bottom edges.
std::string RectText(const wxRect& r)
{
    return std::to_string(r.x) + "," + std::to_string(r.y) + "," + std::to_string(r.width) + ","
        + std::to_string(r.height);
}

// A content spread of the root with the pages asked for.
std::unique_ptr<FacingPages> MakeSpread(BookRoot* root, bool left, bool right)
{
    // The root chooses the kind of spread, so the same helper serves the horizontal and the
    // vertical tests. The caller owns the result. In the tests it is declared after the root and
    // therefore destroyed before it.
    std::unique_ptr<FacingPages> spread = root->CreateSpread();
    if (left)
        spread->SetLeftPage(MakePage(root, kPageLeft));
    // The setters return the page they replace. A new spread has none to hand back, so the results
    // here and above can be dropped.
    if (right)
        spread->SetRightPage(MakePage(root, kPageRight));
    return spread;
}

// The two diagonals of the placeholder in `half`.
bool HasDiagonals(const RecordingRenderContext& context, const wxRect& half)
{
    // The match is on the exact text of the call, so the end points and their order count.
    // GetRight() and GetBottom() are the last pixel inside the rectangle: for 400,60,400,280 the
    // first line is "DrawLine((400,60),(799,339))".
    const std::string first = "DrawLine((" + std::to_string(half.x) + ","
        + std::to_string(half.y) + "),(" + std::to_string(half.GetRight()) + ","
        + std::to_string(half.GetBottom()) + "))";
    // The second diagonal must also be drawn from top to bottom: for the same half, from (799,60)
    // to (400,339). The same line drawn from its other end would not be found.
    const std::string second = "DrawLine((" + std::to_string(half.GetRight()) + ","
        + std::to_string(half.y) + "),(" + std::to_string(half.x) + ","
        + std::to_string(half.GetBottom()) + "))";
    bool hasFirst = false, hasSecond = false;
    for (const std::string& call : context.Log()) {
        hasFirst = hasFirst || call == first;
        hasSecond = hasSecond || call == second;
    }
    return hasFirst && hasSecond;
}

// Counts how often a colour is selected as the brush, not what is filled with it. The tests give
// each background its own colour, so a count of 1 or 0 tells whether that background took part.
int CountBrush(const RecordingRenderContext& context, const wxColour& colour)
{
    int count = 0;
    for (const auto& call : context.CallsNamed("SetBrush"))
        count += call.colour == colour ? 1 : 0;
    return count;
}

} // namespace

TEST(SpreadTest, HorizontalSpreadFitsAndHalvesThePages)
{
    ProductFixture product(kCoverHard, 1000, 700);
    HardcoverRoot root(product.layout.get(), nullptr, product.cover.get());
    std::unique_ptr<FacingPages> spread = MakeSpread(&root, true, true);
    ASSERT_TRUE(spread->IsKindOf(wxCLASSINFO(FacingHorizontalPages)));

    spread->Place(wxRect(0, 0, 800, 400));
    EXPECT_EQ(wxSize(2000, 700), spread->GetSize());
    // The smaller ratio wins: 800 / 2000 is 0.4 and 400 / 700 is about 0.57. The height becomes
    // 700 * 0.4 = 280, and the 120 pixels left over are split, which gives y 60 in the next three
    // checks.
    EXPECT_DOUBLE_EQ(0.4, spread->GetScale());
    EXPECT_EQ("0,60,800,280", RectText(spread->GetDrawnRect()));
    EXPECT_EQ("0,60,400,280", RectText(spread->GetLeftPage()->GetDrawnRect()));
    EXPECT_EQ("400,60,400,280", RectText(spread->GetRightPage()->GetDrawnRect()));
    // Offsets and extents stay in page units whatever the scale: the second page starts at 1000,
    // although it is drawn from pixel 400.
    EXPECT_EQ(wxPoint(1000, 0), spread->GetSecondPageOffset());
    EXPECT_EQ(wxSize(2000, 700), spread->GetContainerExtent());
    EXPECT_EQ(15, spread->GetRangeMask());
    EXPECT_EQ(Margins(10, 10, 10, 10), spread->GetMargins());
}

TEST(SpreadTest, CoverSpreadSharesOutTheWidthAroundTheSpine)
{
    ProductFixture product(kCoverHard, 1000, 700, 2000, 1000);
    const SpineVariant* variant = product.AddSpine(0, 100);
    HardcoverRoot root(product.layout.get(), nullptr, product.cover.get());
    // The root's add functions take raw pointers, hence the release(). The pages and the spine
    // must be in place before the sizes below are asked for.
    ASSERT_TRUE(root.AddCoverPage(MakePage(&root).release()));
    ASSERT_TRUE(root.AddCoverPage(MakePage(&root).release()));
    ASSERT_TRUE(root.SetSpine(new Spine(&root, variant)));
    auto& cover = static_cast<FacingCoverPages&>(*root.GetCoverSpread());

    // Two cover pages of 2000 and the spine of 100 between them. The second page therefore starts
    // at 2100 and not at 2000.
    EXPECT_EQ(wxSize(4100, 1000), cover.GetSize());
    EXPECT_EQ(wxPoint(2100, 0), cover.GetSecondPageOffset());
    EXPECT_EQ(100, cover.GetSpineSize());
    EXPECT_EQ(48, cover.GetRangeMask());
    // The width decides the scale: 820 / 4100 is 0.2. Each page gets 400 pixels and the spine 20,
    // and the height of 200 is centred in the target's 1000.
    cover.Place(wxRect(0, 0, 820, 1000));
    EXPECT_EQ(20, cover.GetSpineDeviceWidth());
    const wxRect back = cover.GetLeftPage()->GetDrawnRect();
    const wxRect front = cover.GetRightPage()->GetDrawnRect();
    EXPECT_EQ(400, back.width);
    EXPECT_EQ(400, front.width);
    EXPECT_EQ(0, back.x);
    EXPECT_EQ(420, front.x - cover.GetDrawnRect().x);
    // The spine's share is 20, placed one pixel wider so no gap shows.
    const wxRect spine = cover.GetSpine()->GetDrawnRect();
    // With the extra pixel the strip may run from 400 to 400 + 21 - 1 = 420, which is also the
    // first column of the front page. The checks are bounds, so a narrower strip within them
    // passes too.
    EXPECT_GE(spine.x, 400);
    EXPECT_LE(spine.GetRight(), 420);

    // A point inside the spine strip finds the spine.
    const wxPoint inStrip(410, cover.GetDrawnRect().y + 50);
    // The strip takes the columns from 400 up to the front page at 420, so x 410 lies in its
    // middle. The y value starts from the drawn rectangle because the cover is centred vertically;
    // a fixed small y would miss it.
    EXPECT_EQ(cover.GetSpine(), cover.FindPageAt(inStrip));
    EXPECT_EQ(cover.GetRightPage(), cover.FindPageAt(wxPoint(600, inStrip.y)));
    EXPECT_EQ(cover.GetLeftPage(), cover.FindPageAt(wxPoint(100, inStrip.y)));
}

// A cover of type "none" has pages of width 0 and no spine: the widths are
// shared out of nothing, which must give 0 instead of dividing 0 by 0.
TEST(SpreadTest, CoverOfSizeZeroPlacesAndDraws)
{
    ProductFixture product(kCoverNone, 1000, 700, 0, 0);
    HardcoverRoot root(product.layout.get(), nullptr, product.cover.get());
    ASSERT_TRUE(root.AddCoverPage(MakePage(&root).release()));
    ASSERT_TRUE(root.AddCoverPage(MakePage(&root).release()));
    FacingPages* cover = root.GetCoverSpread();
    cover->Place(wxRect(0, 0, 800, 400));
    EXPECT_EQ(0, static_cast<FacingCoverPages*>(cover)->GetSpineDeviceWidth());
    EXPECT_EQ(0, cover->GetLeftPage()->GetDrawnRect().width);
    EXPECT_EQ(0, cover->GetRightPage()->GetDrawnRect().width);
    RecordingRenderContext context;
    for (RenderPass pass : {RenderPass::kEditor, RenderPass::kOutput})
        EXPECT_TRUE(cover->Render(context, pass));
}

TEST(SpreadTest, VerticalSpreadOffsets)
{
    ProductFixture product(kCoverVertical, 1000, 700);
    SoftcoverRoot root(product.layout.get(), nullptr, product.cover.get());
    std::unique_ptr<FacingPages> spread = MakeSpread(&root, false, true);
    ASSERT_TRUE(spread->IsKindOf(wxCLASSINFO(FacingVerticalPages)));
    // The size covers both places although only the right page is set, so a missing page does not
    // shrink the spread.
    EXPECT_EQ(wxSize(1000, 1400), spread->GetSize());
    EXPECT_EQ(wxPoint(0, 700), spread->GetSecondPageOffset());
    // With the right page alone, that page is the container: its own offset is 0 and the
    // container's offset carries the 700. Once the left page is set below, the two values change
    // places. Their sum is the second page's offset in both cases.
    EXPECT_EQ(wxPoint(0, 0), spread->GetRightPageOffset());
    EXPECT_EQ(wxPoint(0, 700), spread->GetContainerOffset());
    EXPECT_EQ(spread->GetRightPage(), spread->GetContainer());
    EXPECT_EQ(wxSize(1000, 700), spread->GetContainerExtent());

    spread->SetLeftPage(MakePage(&root, kPageLeft));
    EXPECT_EQ(wxPoint(0, 700), spread->GetRightPageOffset());
    EXPECT_EQ(wxPoint(0, 0), spread->GetContainerOffset());
    spread->Place(wxRect(0, 0, 400, 800));
    // 1000 x 1400 at scale 0.4 is 400 x 560, centred in the 800 high target.
    EXPECT_EQ("0,120,400,280", RectText(spread->GetLeftPage()->GetDrawnRect()));
    // The lower page follows directly on the upper one: 120 + 280 = 400.
    EXPECT_EQ("0,400,400,280", RectText(spread->GetRightPage()->GetDrawnRect()));
}

TEST(SpreadTest, SettersHandTheReplacedPageBack)
{
    ProductFixture product;
    HardcoverRoot root(product.layout.get(), nullptr, product.cover.get());
    std::unique_ptr<FacingPages> spread = MakeSpread(&root, true, false);
    ElementContainer* first = spread->GetLeftPage();
    EXPECT_EQ(spread.get(), first->GetSpread());
    EXPECT_EQ(1, spread->GetPageCount());
    // One page is enough here for the spread to count as complete; with none, further down, it no
    // longer does.
    EXPECT_TRUE(spread->IsComplete());

    // Ownership moves to `previous`, which keeps `first` valid for the comparison. The page's link
    // to its spread must be cleared as well, or it would point to a spread that no longer holds
    // it.
    std::unique_ptr<ElementContainer> previous = spread->SetLeftPage(nullptr);
    EXPECT_EQ(first, previous.get());
    EXPECT_EQ(nullptr, previous->GetSpread());
    EXPECT_EQ(0, spread->GetPageCount());
    EXPECT_FALSE(spread->IsComplete());
    EXPECT_EQ(nullptr, spread->GetContainer());
    EXPECT_EQ(wxSize(0, 0), spread->GetContainerExtent());
}

TEST(SpreadTest, SpreadBackgroundReplacesTheCoverPagesOwnBackgrounds)
{
    ProductFixture product(kCoverHard, 1000, 700, 2000, 1000);
    const SpineVariant* variant = product.AddSpine(0, 100);
    HardcoverRoot root(product.layout.get(), nullptr, product.cover.get());
    ASSERT_TRUE(root.AddCoverPage(MakePage(&root).release()));
    ASSERT_TRUE(root.AddCoverPage(MakePage(&root).release()));
    ASSERT_TRUE(root.SetSpine(new Spine(&root, variant)));
    FacingPages* cover = root.GetCoverSpread();
    const wxColour front(200, 0, 0), back(0, 0, 200), across(0, 150, 0);
    root.GetCoverPage(0)->SetBackgroundColour(front);
    root.GetCoverPage(1)->SetBackgroundColour(back);
    // Setting the colour alone changes nothing: the first rendering must not use it. Only
    // SetSpreadBackground() below switches from the pages' backgrounds to the spread's.
    cover->SetBackgroundColour(across);
    cover->Place(wxRect(0, 0, 820, 400));

    RecordingRenderContext separate;
    cover->Render(separate, RenderPass::kEditor);
    EXPECT_EQ(1, CountBrush(separate, front));
    EXPECT_EQ(1, CountBrush(separate, back));
    EXPECT_EQ(0, CountBrush(separate, across));

    cover->SetSpreadBackground(true);
    // A new context for each rendering keeps the counts apart, so calls recorded for the first
    // drawing cannot be mistaken for calls of the second.
    RecordingRenderContext together;
    cover->Render(together, RenderPass::kEditor);
    EXPECT_EQ(0, CountBrush(together, front));
    EXPECT_EQ(0, CountBrush(together, back));
    EXPECT_EQ(1, CountBrush(together, across));

    // Rendered alone afterwards, each page has its flags back.
    for (BookPage* page : {root.GetCoverPage(0), root.GetCoverPage(1)}) {
        EXPECT_TRUE(page->GetDrawBackground());
        EXPECT_TRUE(page->GetDrawContent());
    }
    // Checks the effect as well as the flags: a page drawn without its spread must paint its own
    // background again, even though the spread background is still on.
    RecordingRenderContext alone;
    root.GetCoverPage(0)->Render(alone, RenderPass::kEditor);
    EXPECT_EQ(1, CountBrush(alone, front));
}

TEST(SpreadTest, MissingPageShowsThePlaceholderAndClipsTheOtherPage)
{
    ProductFixture product(kCoverHard, 1000, 700);
    HardcoverRoot root(product.layout.get(), nullptr, product.cover.get());
    std::unique_ptr<FacingPages> spread = MakeSpread(&root, true, false);
    // A box of the left page reaching over the fold.
    spread->GetLeftPage()->AddElement(std::make_unique<ImageElement>(&root, 800, 100, 600, 300));
    // At scale 0.4 the box spans the pixels from 320 to 560, well past the fold at 400. Without
    // clipping it would be drawn over the placeholder.
    spread->Place(wxRect(0, 0, 800, 400));
    const wxRect left(0, 60, 400, 280), right(400, 60, 400, 280);

    for (RenderPass pass : kRenderPasses) {
        SCOPED_TRACE(int(pass));
        RecordingRenderContext context;
        spread->Render(context, pass);
        // The diagonals are a screen aid and must not appear in the other passes. The half that
        // has its page never shows them.
        EXPECT_EQ(IsScreenPass(pass), HasDiagonals(context, right));
        EXPECT_FALSE(HasDiagonals(context, left));
        // Everything the left page clips to stays in its half.
        bool clipped = false;
        for (const auto& call : context.CallsNamed("SetClippingRect")) {
            EXPECT_LE(call.rects[0].GetRight(), left.GetRight()) << call.ToString();
            clipped = clipped || call.rects[0] == left;
        }
        // The loop alone would pass if nothing were clipped at all. This demands at least one clip
        // to exactly the left half.
        EXPECT_TRUE(clipped);
    }
}

TEST(SpreadTest, FoldLineOnlyOnScreenWithBothPages)
{
    ProductFixture product(kCoverHard, 1000, 700);
    HardcoverRoot root(product.layout.get(), nullptr, product.cover.get());
    std::unique_ptr<FacingPages> spread = MakeSpread(&root, true, true);
    spread->Place(wxRect(0, 0, 800, 400));
    // The fold stands at the first column of the right page, 400, and spans the drawn height: from
    // 60 to 60 + 280 - 1 = 339.
    const std::string fold = "DrawLine((400,60),(400,339))";
    for (RenderPass pass : {RenderPass::kEditor, RenderPass::kPreview, RenderPass::kOutput}) {
        RecordingRenderContext context;
        spread->Render(context, pass);
        // The named copy gives the search and its end iterator the same vector.
        const std::vector<std::string> log = context.Log();
        EXPECT_EQ(IsScreenPass(pass), std::find(log.begin(), log.end(), fold) != log.end())
            << int(pass);
    }
}

TEST(SpreadTest, HitTestPrefersTheRightPagesBox)
{
    ProductFixture product(kCoverHard, 1000, 700);
    HardcoverRoot root(product.layout.get(), nullptr, product.cover.get());
    std::unique_ptr<FacingPages> spread = MakeSpread(&root, true, true);
    // The left box reaches from x 800 to 1400 of the left page, 400 into
    // the right page; the right box covers 0..200 of the right page.
    Element* across = spread->GetLeftPage()->AddElement(
        std::make_unique<ImageElement>(&root, 800, 100, 600, 300));
    Element* onRight = spread->GetRightPage()->AddElement(
        std::make_unique<ImageElement>(&root, 0, 100, 200, 300));
    // The target has the spread's own size, so the scale is 1 and the points below can be read as
    // page units. The right page starts at x 1000: 1100 is its 100, inside the box on it, and 1300
    // is its 300, beyond that box.
    spread->Place(wxRect(0, 0, 2000, 700));

    struct Case {
        wxPoint point;
        VisibleBookNode* expected;
    };
    const Case cases[] = {
        {{1100, 200}, onRight},                  // both boxes: the right page's
        {{1300, 200}, across},                   // only the left box reaches here
        {{900, 200}, across},                    // the left box on its own page
        {{1700, 200}, spread->GetRightPage()},   // no box: the page
        {{100, 600}, spread->GetLeftPage()},     // no box: the page
        {{100, 800}, nullptr},                   // outside
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.expected, spread->HitTest(c.point)) << c.point.x << "," << c.point.y;
    }
    // FindPageAt() looks at pages only. At 1100 it gives the right page, where HitTest() gives the
    // box lying on it.
    EXPECT_EQ(spread->GetRightPage(), spread->FindPageAt(wxPoint(1100, 200)));
    EXPECT_EQ(spread->GetLeftPage(), spread->FindPageAt(wxPoint(900, 200)));
}

TEST(SpreadTest, RunTimeClassNames)
{
    // The lookup goes by text through wxWidgets' run-time class table, so it depends on the exact
    // name each class is registered under.
    const wxClassInfo* facing = wxClassInfo::FindClass("FacingPages");
    ASSERT_NE(nullptr, facing);
    EXPECT_STREQ(L"FacingPages", facing->GetClassName());
    EXPECT_TRUE(facing->IsKindOf(wxCLASSINFO(PrintableArea)));

    ProductFixture horizontal(kCoverHard), vertical(kCoverDuplex);
    HardcoverRoot hard(horizontal.layout.get(), nullptr, horizontal.cover.get());
    SoftcoverRoot duplex(vertical.layout.get(), nullptr, vertical.cover.get());
    struct Case {
        FacingPages* spread;
        const char* name;
    };
    // These two spreads belong to the test, while the cover spread stays with its root. The cases
    // hold plain pointers, so `h`, `v` and both roots must outlive the loop.
    std::unique_ptr<FacingPages> h = hard.CreateSpread(), v = duplex.CreateSpread();
    const Case cases[] = {
        {h.get(), "FacingHorizontalPages"},
        {v.get(), "FacingVerticalPages"},
        {hard.GetCoverSpread(), "FacingCoverPages"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(wxString(c.name), c.spread->GetClassInfo()->GetClassName());
        EXPECT_TRUE(c.spread->IsKindOf(facing)) << c.name;
        // Stricter than the check before it: FacingPages must be the direct base in the class
        // table, not just some ancestor.
        EXPECT_EQ(wxClassInfo::FindClass(c.name)->GetBaseClass1(), facing) << c.name;
    }
}
