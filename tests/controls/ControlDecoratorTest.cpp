/*
 * Checks windows that draw a frame around a content window and keep room for it through a sizer.
 * Cases either lay a decorator out and read the rectangles of its content, title and bitmap
 * panels, or paint it over a surround colour in a memory bitmap and compare pixels with the skin's
 * colours. The fixture supplies the skin, the style and a hidden frame that owns the decorators.
 * Layout cases hand over the content before they measure, and measure again after a label change.
 * The last case shows a real dialog and reads the screen instead.
 */
#include "controls/BitmapPanel.h"
#include "controls/ControlDecorator1.h"
#include "controls/ControlDecorator2.h"
#include "controls/ControlDecorator3.h"
#include "controls/ControlDecorator4.h"
#include "controls/ControlDecorator5.h"
#include "resources/ResourceStore.h"
#include "tests/controls/SkinFixture.h"
#include "tests/support/EventPump.h"
#include "tests/support/WindowManagerProbe.h"

#include <wx/dcgraph.h>
#include <wx/dcmemory.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <functional>

namespace {

using skinfix::ColourOf;
using skinfix::Near;
using skinfix::PixelAt;

// Both the DC's backdrop and, through SetUp, the colour of the parent frame, so a pixel outside
// the drawn shape reads the same whether it was left alone or filled from the parent.
const wxColour kSurround(5, 200, 210);
const wxSize kContentSize(100, 50);

// What decorator->Draw paints on an anti-aliasing DC over kSurround.
wxImage DrawToImage(ControlDecorator* decorator, const wxSize& size)
{
    wxBitmap bitmap(size.x, size.y, 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(wxBrush(kSurround));
        dc.Clear();
        // Declared after the memory DC and so destroyed before it: its drawing is complete before
        // the bitmap is released and read.
        wxGCDC gdc(dc);
        decorator->Draw(gdc, wxRect(wxPoint(0, 0), size));
    }
    return bitmap.ConvertToImage();
}

class DecoratorTest : public SkinTest {
protected:
    void SetUp() override
    {
        SkinTest::SetUp();
        LoadSkin();
        frame_ = new wxFrame(nullptr, wxID_ANY, L"decorators", wxPoint(0, 0), wxSize(500, 400));
        frame_->SetBackgroundColour(kSurround);
        // A named face and size keep the label widths from following the desktop's default font.
        frame_->SetFont(wxFontInfo(10).FaceName(L"DejaVu Sans"));
    }
    void TearDown() override
    {
        frame_->Destroy();
        SkinTest::TearDown();
    }

    // A content panel of a fixed minimum size, handed to the decorator.
    wxWindow* AddFixedContent(ControlDecorator* decorator)
    {
        // The content is made as a child of the decorator and gets its minimum size before it is
        // handed over, so the sizer's minimum already counts it.
        auto* content = new CustomPanel(style_.get(), decorator);
        content->SetMinSize(kContentSize);
        decorator->SetContent(content);
        return content;
    }

    // Left, top, right and bottom room the decorator keeps around its content.
    struct Room {
        int left, top, right, bottom;
    };
    static Room MeasureRoom(ControlDecorator* decorator)
    {
        // At exactly the sizer's minimum there is no slack to share out, so the gaps around the
        // content are the spacers alone.
        const wxSize min = decorator->GetSizer()->GetMinSize();
        decorator->SetSize(min);
        decorator->Layout();
        const wxRect content = decorator->GetContent()->GetRect();
        // GetRight and GetBottom give the last pixel inside, hence the - 1. With 11 pixels on
        // either side of a content 100 wide, the minimum is 122 and the right edge 110: 122 - 110
        // - 1 = 11.
        return {content.x, content.y, min.x - content.GetRight() - 1,
                min.y - content.GetBottom() - 1};
    }

    wxFrame* frame_ = nullptr;
};

// A suite name of its own keeps the case that reads the real screen apart from those that paint
// into memory.
class DecoratorScreenTest : public DecoratorTest {};

TEST_F(DecoratorTest, SpacersFollowTheFrameParameters)
{
    struct Case {
        const char* name;
        // The constructors take different arguments, so a case carries a function that builds its
        // decorator.
        std::function<ControlDecorator*(GuiStyle*, wxWindow*)> make;
        const wchar_t* label;
        int side, top, bottom;
    };
    // For ControlDecorator1 a label adds the title height of 26 to the top alone: 27 + 26 = 53 and
    // 11 + 26 = 37. ControlDecorator3 keeps its title room with or without a label: the top is 39
    // more than the side in both cases (11 + 39 = 50, 3 + 39 = 42) and the bottom 13 more.
    const Case cases[] = {
        {"default dialog frame", [](GuiStyle* s, wxWindow* p) {
             return new ControlDecorator1(16, 26, 2, 16, 8, s, p); }, L"", 27, 27, 27},
        {"default dialog frame, titled", [](GuiStyle* s, wxWindow* p) {
             return new ControlDecorator1(16, 26, 2, 16, 8, s, p); }, L"Titel", 27, 53, 27},
        {"default group frame", [](GuiStyle* s, wxWindow* p) {
             return new ControlDecorator1(8, 26, 2, 0, 8, s, p); }, L"", 11, 11, 11},
        {"default group frame, titled", [](GuiStyle* s, wxWindow* p) {
             return new ControlDecorator1(8, 26, 2, 0, 8, s, p); }, L"Gruppe", 11, 37, 11},
        {"variant-1 dialog frame", [](GuiStyle* s, wxWindow* p) {
             return new ControlDecorator3(26, 2, 4, 4, s, p); }, L"Titel", 11, 50, 24},
        {"variant-1 group frame", [](GuiStyle* s, wxWindow* p) {
             return new ControlDecorator3(26, 2, 0, 0, s, p); }, L"", 3, 42, 16},
        {"plate", [](GuiStyle* s, wxWindow* p) {
             return new ControlDecorator2(6, 9, s, p); }, L"", 6, 9, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ControlDecorator* decorator = c.make(style_.get(), frame_);
        AddFixedContent(decorator);
        decorator->SetLabel(c.label);
        const Room room = MeasureRoom(decorator);
        EXPECT_EQ(room.left, c.side);
        EXPECT_EQ(room.right, c.side);
        EXPECT_EQ(room.top, c.top);
        EXPECT_EQ(room.bottom, c.bottom);
        // The best size has to match the sizer's minimum, or a surrounding sizer would give the
        // frame too little or too much room.
        EXPECT_EQ(decorator->GetBestSize(), decorator->GetSizer()->GetMinSize());
        decorator->Destroy();
    }
}

TEST_F(DecoratorTest, EmptyLabelShrinksTheTopSpacerBack)
{
    auto* decorator = new ControlDecorator1(8, 26, 2, 0, 8, style_.get(), frame_);
    AddFixedContent(decorator);
    EXPECT_EQ(MeasureRoom(decorator).top, 11);
    decorator->SetLabel(L"Gruppe");
    // MeasureRoom applies the sizer's new minimum each time, so the 26 pixels that come and go
    // with the label show in the top gap and not as slack.
    EXPECT_EQ(MeasureRoom(decorator).top, 37);
    decorator->SetLabel(L"");
    EXPECT_EQ(MeasureRoom(decorator).top, 11);
    EXPECT_EQ(decorator->GetLabel(), L"");
}

TEST_F(DecoratorTest, DialogFrameDrawsBordersTitleAndInside)
{
    auto* decorator = new ControlDecorator1(16, 26, 2, 16, 8, style_.get(), frame_);
    // The decorator's colours come from the skin, although its parent frame has kSurround as
    // background.
    EXPECT_EQ(decorator->GetBackgroundColour(), ColourOf("dialogBackground"));
    EXPECT_EQ(decorator->GetForegroundColour(), ColourOf("dialogText"));
    const wxSize size(300, 200);

    wxImage image = DrawToImage(decorator, size);
    EXPECT_EQ(PixelAt(image, 5, 100), kSurround);             // outside the margin
    // The frame lies 16 pixels inside the window: row 16 hits the outer border and row 18 the
    // inner one.
    EXPECT_TRUE(Near(PixelAt(image, 150, 16), ColourOf("dialogOuterBorder")));
    EXPECT_TRUE(Near(PixelAt(image, 150, 18), ColourOf("dialogInnerBorder")));
    EXPECT_TRUE(Near(PixelAt(image, 150, 100), ColourOf("dialogBackground")));

    decorator->SetLabel(L"Titel");
    image = DrawToImage(decorator, size);
    // x = 250 lies right of the short title text, so the bar's own fill is read.
    EXPECT_TRUE(Near(PixelAt(image, 250, 30), ColourOf("dialogTitleBackground")));
    // Without a label the inner border was hit on row 18 = 17 + 1; the title pushes it down by its
    // height, to 44.
    EXPECT_TRUE(Near(PixelAt(image, 150, 17 + 26 + 1), ColourOf("dialogInnerBorder")));
    EXPECT_TRUE(Near(PixelAt(image, 150, 120), ColourOf("dialogBackground")));
    // The title text, in its colour, inside the bar from (16 + 20, 16 + 6)
    // onwards; nothing of it above the bar.
    auto titlePixels = [&](int top, int bottom) {
        // Counts the pixels near the title colour in columns 20 to 119. The tolerance of 30 takes
        // in some of the blended edge pixels of the glyphs.
        int count = 0;
        for (int y = top; y < bottom; ++y) {
            for (int x = 20; x < 120; ++x)
                count += Near(PixelAt(image, x, y), ColourOf("dialogTitleText"), 30);
        }
        return count;
    };
    // A low threshold proves that text was drawn without depending on exact glyph shapes.
    EXPECT_GT(titlePixels(22, 43), 10);
    EXPECT_EQ(titlePixels(0, 16), 0);
}

TEST_F(DecoratorTest, CorvaneTabIsAThirdOfTheFrameOrTheLabelPlusHalfTheTitle)
{
    auto* decorator = new ControlDecorator3(26, 2, 4, 4, style_.get(), frame_);
    const wxSize size(300, 150);
    // 300 - 8 = 292, a third of which is 97 in whole numbers.
    const int frameWidth = size.x - 2 * 4;
    const int row = 4 + 26 - 2; // near the tab's bottom, below the label

    auto tabWidthFromPixels = [&](const wxImage& image) {
        // Walks right from the frame's left edge until the tab's fill ends. For a tab 97 wide the
        // last full pixel is 4 + 97 = 101, the walk stops at 102, and 102 - 4 - 1 gives 97 again.
        int x = 4;
        while (x < size.x && Near(PixelAt(image, x, row), ColourOf("dialogTitleBackground"), 60))
            ++x;
        // On this row the slant lies 1.5 pixels beyond the tab's width: the
        // last full pixel is x0 + tabWidth.
        return x - 4 - 1;
    };

    decorator->SetLabel(L"Kurz");
    // A label of 30 plus half the title height, 13, makes 43, which is less than 97, so the third
    // of the frame wins.
    EXPECT_EQ(ControlDecorator3::TabWidth(frameWidth, 30, 26), frameWidth / 3);
    EXPECT_NEAR(tabWidthFromPixels(DrawToImage(decorator, size)), frameWidth / 3, 1);

    const wxString label = L"Eine ziemlich lange Überschrift";
    decorator->SetLabel(label);
    int labelWidth = 0, labelHeight = 0;
    {
        // Four pixels a side are enough, since text is measured here and not drawn. The same kind
        // of DC as in DrawToImage is used, because another kind may measure the label differently.
        wxBitmap bitmap(4, 4, 24);
        wxMemoryDC dc(bitmap);
        wxGCDC gdc(dc);
        gdc.SetFont(decorator->GetFont());
        gdc.GetTextExtent(label, &labelWidth, &labelHeight);
    }
    // With a narrower label the third of the frame could win again and the check below would not
    // reach the other rule, so the case stops here.
    ASSERT_GT(labelWidth, frameWidth / 3);
    // 13 is half of the title height 26.
    EXPECT_NEAR(tabWidthFromPixels(DrawToImage(decorator, size)), labelWidth + 13, 1);

    // The border's right part runs along the top.
    const wxImage image = DrawToImage(decorator, size);
    // Right of the tab there is just the thin border line near the top; a few rows below it, on
    // row 12, nothing is painted.
    EXPECT_TRUE(Near(PixelAt(image, size.x - 10, 5), ColourOf("dialogOuterBorder"), 30));
    EXPECT_EQ(PixelAt(image, size.x - 10, 12), kSurround);
}

TEST_F(DecoratorTest, BitmapFrameKeepsTheLeftBitmapOnTheBottomBitmap)
{
    const wxBitmap& top = ResourceStore::GetBitmap(L"dialog-top");
    const wxBitmap& bottom = ResourceStore::GetBitmap(L"dialog-bottom");
    const wxBitmap& left = ResourceStore::GetBitmap(L"dialog-left");
    auto* decorator = new ControlDecorator5(top, bottom, left, 4, style_.get(), frame_);
    // The left panel comes into being with the content, so it is null until AddFixedContent has
    // run.
    EXPECT_EQ(decorator->GetLeftPanel(), nullptr);
    AddFixedContent(decorator);
    ASSERT_NE(decorator->GetLeftPanel(), nullptr);
    EXPECT_EQ(decorator->GetLeftPanel()->GetSize(), wxSize(8, 40));

    // The three heights make the bottom edge move up and down. The left panel is compared with the
    // bottom panel rather than with fixed coordinates, and SetSize alone has to bring the parts
    // into place.
    for (const wxSize size : {wxSize(300, 200), wxSize(250, 320), wxSize(400, 120)}) {
        SCOPED_TRACE(size.y);
        decorator->SetSize(size);
        const wxRect leftRect = decorator->GetLeftPanel()->GetRect();
        const wxRect bottomRect = decorator->GetBottomPanel()->GetRect();
        // GetBottom is the last row inside the rectangle, so + 1 is the first row below it: the
        // panels touch without gap or overlap.
        EXPECT_EQ(leftRect.GetBottom() + 1, bottomRect.GetTop());
        EXPECT_EQ(leftRect.x, 0);
        EXPECT_EQ(decorator->GetTopPanel()->GetRect().GetTopLeft(), wxPoint(0, 0));
        // The content starts at x = 4 although the left panel is 8 pixels wide, so that panel does
        // not push it aside.
        EXPECT_EQ(decorator->GetContent()->GetPosition(), wxPoint(4, 12 + 4));
    }
}

TEST_F(DecoratorTest, PlateWithSquareFlagsIsRoundedOnlyAtTheBottom)
{
    auto* decorator = new ControlDecorator2(4, 4, style_.get(), frame_);
    const wxColour plate(100, 0, 100);
    decorator->SetBackgroundColour(plate);
    const wxSize size(100, 60);

    wxImage image = DrawToImage(decorator, size);
    // Cut corners are compared exactly, because the surround must be untouched there; filled
    // places go through Near, which allows for small colour differences from drawing.
    EXPECT_EQ(PixelAt(image, 0, 0), kSurround);
    EXPECT_EQ(PixelAt(image, 99, 0), kSurround);
    EXPECT_TRUE(Near(PixelAt(image, 50, 30), plate));

    // The flags are plain fields that the next Draw picks up. Each squares one top corner and
    // leaves the two bottom ones round.
    decorator->squareTopLeft = true;
    decorator->squareTopRight = true;
    image = DrawToImage(decorator, size);
    EXPECT_TRUE(Near(PixelAt(image, 0, 0), plate));
    EXPECT_TRUE(Near(PixelAt(image, 99, 0), plate));
    EXPECT_EQ(PixelAt(image, 0, 59), kSurround);
    EXPECT_EQ(PixelAt(image, 99, 59), kSurround);
}

TEST_F(DecoratorTest, TitledPlateColoursPlateAndTitleTogether)
{
    auto* decorator = new ControlDecorator4(6, 6, style_.get(), frame_);
    AddFixedContent(decorator);
    decorator->SetLabel(L"Seiten");
    EXPECT_EQ(decorator->GetTitle()->GetLabel(), L"Seiten");
    EXPECT_EQ(decorator->GetTitle()->GetName(), L"staticText");
    EXPECT_EQ(decorator->GetTitle()->GetFont().GetWeight(), wxFONTWEIGHT_BOLD);

    const wxColour plate(120, 30, 60);
    // Here the foreground colour paints the plate, while ControlDecorator2 takes its background
    // colour for that. The title's background has to follow, or the text would stand in a box of
    // another colour; the text colour stays the skin's.
    decorator->SetForegroundColour(plate);
    EXPECT_EQ(decorator->GetForegroundColour(), plate);
    EXPECT_EQ(decorator->GetTitle()->GetBackgroundColour(), plate);
    EXPECT_EQ(decorator->GetTitle()->GetForegroundColour(), ColourOf("dialogText"));

    const wxImage image = DrawToImage(decorator, wxSize(120, 80));
    EXPECT_TRUE(Near(PixelAt(image, 60, 76), plate));
    EXPECT_EQ(PixelAt(image, 0, 0), kSurround);

    // The title stands between the top margin and the content.
    decorator->SetSize(decorator->GetSizer()->GetMinSize());
    decorator->Layout();
    EXPECT_EQ(decorator->GetTitle()->GetPosition().y, 6);
    EXPECT_EQ(decorator->GetContent()->GetPosition().y,
              6 + decorator->GetTitle()->GetSize().y);
}

TEST_F(DecoratorTest, WithoutSkinColoursTheFramesFillNothing)
{
    // SetUp has already loaded a skin, so the surroundings are taken down and built again without
    // one. SkinTest::SetUp is called directly because the fixture's own SetUp would load the skin
    // again, and frame_ is filled anew because TearDown runs once more at the end.
    TearDown();
    SkinTest::SetUp();
    skinfix::SkinOptions options;
    options.withSkin = false;
    LoadSkin(options);
    frame_ = new wxFrame(nullptr, wxID_ANY, L"bare");

    auto* first = new ControlDecorator1(16, 26, 2, 16, 8, style_.get(), frame_);
    first->SetLabel(L"Titel");
    auto* third = new ControlDecorator3(26, 2, 4, 4, style_.get(), frame_);
    third->SetLabel(L"Titel");
    for (ControlDecorator* decorator : {static_cast<ControlDecorator*>(first),
                                        static_cast<ControlDecorator*>(third)}) {
        const wxImage image = DrawToImage(decorator, wxSize(200, 120));
        // The points include rows where the skinned dialog frame has its outer border (16) and its
        // title bar (30), the inside and the margin. With no colours loaded they must all still
        // show the backdrop.
        for (const wxPoint p : {wxPoint(100, 16), wxPoint(100, 30), wxPoint(100, 60),
                                wxPoint(10, 10), wxPoint(100, 5)})
            EXPECT_EQ(PixelAt(image, p.x, p.y), kSurround) << p.x << ", " << p.y;
    }

    // The bitmap frame shows the store's placeholders.
    auto* fifth = new ControlDecorator5(ResourceStore::GetBitmap(L"dialog-top"),
                                        ResourceStore::GetBitmap(L"dialog-bottom"),
                                        ResourceStore::GetBitmap(L"dialog-left"), 4, style_.get(),
                                        frame_);
    AddFixedContent(fifth);
    // With the skin loaded the same panel measures 8 x 40.
    EXPECT_EQ(fifth->GetLeftPanel()->GetSize(), wxSize(32, 32));
}

} // namespace

TEST_F(DecoratorTest, TheRoundedFrameOutlinesTheWindowItFills)
{
    auto* decorator = new ControlDecorator1(16, 26, 2, 16, 8, style_.get(), frame_);
    const wxRegion outline = decorator->GetOutline(wxSize(300, 200));
    // The frame lies 16 pixels inside the window, its corners rounded with
    // the radius of its outer border, 17.
    struct Case {
        wxPoint at;
        bool inside;
    };
    // In a 300 x 200 window the frame covers x 16 to 283 and y 16 to 183, so (15, 100) and (150,
    // 184) are just outside. On its top row the rounding leaves out x = 28 and lets in x = 29;
    // (270, 183) is the mirror image, since 299 - 29 = 270 and 199 - 16 = 183.
    const Case kCases[] = {
        {{150, 100}, true},  {{16, 100}, true},   {{15, 100}, false}, {{150, 184}, false},
        {{150, 183}, true},  {{16, 16}, false},   {{28, 16}, false},  {{29, 16}, true},
        {{283, 183}, false}, {{270, 183}, true},  {{16, 33}, true},   {{0, 0}, false},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(c.inside, outline.Contains(c.at) == wxInRegion) << c.at.x << "," << c.at.y;
    // Too small a window for the frame: no outline, the window stays whole.
    EXPECT_TRUE(decorator->GetOutline(wxSize(30, 30)).IsEmpty());
}

// The spelling dialog and the imprint stood in a light square around their
// rounded panel: the borderless dialog's own colour, shown in its corners
// and around the frame's margin. Now what lies below shows there.
TEST_F(DecoratorScreenTest, ADialogFramedByTheRoundedFrameShowsNoSquareAroundIt)
{
    // Black below a light dialog: if the dialog's own colour came through, it would stand out
    // clearly.
    frame_->SetBackgroundColour(*wxBLACK);
    frame_->Show();
    auto* dialog = new wxDialog(frame_, wxID_ANY, L"Impressum", wxPoint(40, 40), wxDefaultSize,
                                wxBORDER_NONE);
    dialog->SetBackgroundColour(wxColour(0xf3, 0xef, 0xe6));
    auto* decorator = new ControlDecorator1(16, 26, 2, 16, 8, style_.get(), dialog);
    AddFixedContent(decorator);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(decorator, 1, wxEXPAND);
    dialog->SetSizer(sizer);
    // The same size as in the outline case, so the frame's edges lie at the same coordinates.
    dialog->SetClientSize(300, 200);
    dialog->Show();
    WindowManagerProbe screen;
    ASSERT_TRUE(screen.IsOpen());
    // Read where the dialog is at each look: without a window manager it
    // reaches its place some time after it is shown.
    const auto pixel = [&](int x, int y) {
        const wxRect at(dialog->GetScreenPosition(), dialog->GetSize());
        return PixelAt(screen.CaptureScreen(at), x, y);
    };
    // Painted once the inside shows the frame's colour.
    ASSERT_TRUE(DispatchEventsUntil(
        [&] { return Near(pixel(150, 100), ColourOf("dialogBackground"), 2); }));
    // (1, 1) and (298, 198) are window corners, (16, 16) lies within the frame's rectangle but
    // outside its rounded corner, and (8, 100) is in the margin beside the frame. The check asks
    // that the dialog's colour is absent, not which colour is there instead.
    for (const wxPoint corner : {wxPoint(1, 1), wxPoint(16, 16), wxPoint(298, 198), wxPoint(8, 100)})
        EXPECT_FALSE(Near(pixel(corner.x, corner.y), dialog->GetBackgroundColour(), 8))
            << corner.x << "," << corner.y;
    dialog->Destroy();
}
