// Drawing through a device context: corners, matrix, text, colours,
// clipping and the mask DC, checked by the pixels of a memory DC.

#include "render/DCContext.h"
#include "render/FontRegistry.h"
#include "render/MaskDC.h"
#include "render/MemoryDC.h"

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include <cmath>

namespace {

// A white canvas with a DCContext on it; Pixels() reads it back.
class Canvas {
public:
    // Members are built in declaration order: the DC needs the bitmap and the context needs the
    // DC. Destruction runs the other way, so neither pointer outlives its target. The clear is
    // needed because a new bitmap has no defined content.
    explicit Canvas(int width = 200, int height = 120)
        : bitmap_(width, height, 24), dc_(&bitmap_), context_(std::make_unique<DCContext>(&dc_))
    {
        context_->Clear(*wxWHITE);
    }

    DCContext& Context() { return *context_; }
    wxDC& DC() { return dc_; }

    // The bitmap is taken out of the DC while it is read, as a selected bitmap cannot be relied on
    // for conversion on every platform. Selecting it again lets a test go on drawing and read a
    // second time, as the clipping test does.
    wxImage Pixels()
    {
        dc_.SelectObject(wxNullBitmap);
        wxImage image = bitmap_.ConvertToImage();
        dc_.SelectObject(bitmap_);
        return image;
    }

private:
    wxBitmap bitmap_;
    MemoryDC dc_;
    std::unique_ptr<DCContext> context_;
};

// The comparison is exact, so even a faintly tinted edge pixel counts as drawn.
bool IsWhite(const wxImage& image, int x, int y)
{
    return image.GetRed(x, y) == 255 && image.GetGreen(x, y) == 255 && image.GetBlue(x, y) == 255;
}

// The box of every pixel that is not white; empty when there is none.
wxRect DrawnBox(const wxImage& image)
{
    // The minimums start past the image and the maximums at -1, so the first drawn pixel sets all
    // four. If maxX is still -1 at the end, nothing was drawn. Both ends are inclusive: columns 10
    // to 14 give a width of 14 - 10 + 1 = 5.
    int minX = image.GetWidth(), minY = image.GetHeight(), maxX = -1, maxY = -1;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            if (!IsWhite(image, x, y)) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
    return maxX < 0 ? wxRect() : wxRect(minX, minY, maxX - minX + 1, maxY - minY + 1);
}

// The limits accept slightly blended red but reject a half-covered edge: red mixed evenly with
// white has green and blue near 128.
bool IsRed(const wxImage& image, int x, int y)
{
    return image.GetRed(x, y) > 200 && image.GetGreen(x, y) < 60 && image.GetBlue(x, y) < 60;
}

} // namespace

// Without a pen the far corners are the last pixels inside, 10 + 5 - 1 = 14. With a pen they lie
// one further, at 10 + 5 = 15. The order is top left, top right, bottom right, bottom left.
TEST(DCContext, RectangleCornersDependOnThePen)
{
    wxPoint corners[4];
    DCContext::GetRectangleCorners(wxRect(10, 10, 5, 5), false, corners);
    EXPECT_EQ(corners[0], wxPoint(10, 10));
    EXPECT_EQ(corners[1], wxPoint(14, 10));
    EXPECT_EQ(corners[2], wxPoint(14, 14));
    EXPECT_EQ(corners[3], wxPoint(10, 14));
    DCContext::GetRectangleCorners(wxRect(10, 10, 5, 5), true, corners);
    EXPECT_EQ(corners[0], wxPoint(10, 10));
    EXPECT_EQ(corners[1], wxPoint(15, 10));
    EXPECT_EQ(corners[2], wxPoint(15, 15));
    EXPECT_EQ(corners[3], wxPoint(10, 15));
}

TEST(DCContext, RectangleFillCoversTheCornersPolygon)
{
    {
        Canvas canvas;
        // An invalid colour means no outline, so the fill alone must cover exactly pixels 10 to 14
        // both ways.
        canvas.Context().SetPen(wxColour(), 1, wxJOIN_MITER, wxCAP_BUTT);
        canvas.Context().SetBrush(*wxRED);
        canvas.Context().DrawRectangle(wxRect(10, 10, 5, 5));
        const wxImage pixels = canvas.Pixels();
        EXPECT_EQ(DrawnBox(pixels), wxRect(10, 10, 5, 5));
        EXPECT_TRUE(IsRed(pixels, 10, 10));
        EXPECT_TRUE(IsRed(pixels, 14, 14));
    }
    {
        // A solid pen: the outline stays inside the rectangle's 5 x 5 pixels.
        Canvas canvas;
        canvas.Context().SetPen(*wxBLACK, 1, wxJOIN_MITER, wxCAP_BUTT);
        canvas.Context().SetBrush(*wxRED);
        canvas.Context().DrawRectangle(wxRect(10, 10, 5, 5));
        const wxRect box = DrawnBox(canvas.Pixels());
        // The allowed box runs from 9 to 15 on both axes, one pixel of slack around the rectangle.
        // The width check below also fails if nothing was drawn.
        EXPECT_TRUE(wxRect(9, 9, 7, 7).Contains(box)) << box.x << "," << box.y << " " << box.width;
        EXPECT_GE(box.width, 5);
    }
}

TEST(DCContext, ImagesIgnoreTheMatrixWhilePointsFollowIt)
{
    Canvas canvas;
    DCContext& context = canvas.Context();
    context.Translate(100, 0);
    wxImage blue(4, 4);
    blue.SetRGB(wxRect(0, 0, 4, 4), 0, 0, 255);
    context.DrawImage(wxPoint(0, 0), blue);
    context.SetPen(*wxRED, 1, wxJOIN_MITER, wxCAP_BUTT);
    context.DrawPoint(wxPoint(0, 0));
    const wxImage pixels = canvas.Pixels();
    EXPECT_EQ(pixels.GetBlue(0, 0), 255);
    // White has full blue as well, so a red value of 0 is what proves the image was drawn here.
    EXPECT_EQ(pixels.GetRed(0, 0), 0);
    EXPECT_FALSE(IsWhite(pixels, 100, 0));
    // The image covers columns 0 to 3 and the point moves to column 100, so column 5 stays
    // untouched.
    EXPECT_TRUE(IsWhite(pixels, 5, 0));
    EXPECT_EQ(context.TransformPoint(wxPoint(0, 0)), wxPoint(100, 0));
}

TEST(DCContext, TextTurnsCounterClockwiseWithTheMatrix)
{
    const wxFont font(wxFontInfo(16).FaceName("DejaVu Sans"));
    // The anchor sits low on the canvas because the turned text runs upward from it and must not
    // be cut off.
    const wxPoint at(60, 150);
    wxRect upright, turned;
    for (bool rotate : {false, true}) {
        Canvas canvas(240, 240);
        DCContext& context = canvas.Context();
        context.SetFont(font);
        context.SetBrush(*wxBLACK);
        if (rotate)
            context.Rotate(M_PI / 2, at);
        context.DrawText(at, "Wwwwwwww");
        (rotate ? turned : upright) = DrawnBox(canvas.Pixels());
    }
    // The string is long so that its box is clearly wider than high; without that, swapped
    // proportions would prove nothing about the turn.
    ASSERT_GT(upright.width, upright.height);
    // Turned a quarter counter-clockwise: the text runs upward from `at`,
    // and its top (now its left side) stays at `at`.
    EXPECT_GT(turned.height, turned.width);
    EXPECT_NEAR(turned.height, upright.width, 3);
    EXPECT_NEAR(turned.GetBottom(), at.y, 4);
    // The gap between the anchor and the first ink turns from vertical to horizontal. If upright
    // ink starts at y = 153, 3 below the anchor, turned ink should start near x = 63. The few
    // pixels of tolerance allow for glyphs being rasterised differently when turned.
    EXPECT_NEAR(turned.x, at.x + (upright.y - at.y), 4);
}

TEST(DCContext, FacesComeFromTheFontRegistry)
{
    // The registry is shared state outside the canvas, so the test starts from a reset one. The
    // default font must be set before the context asks for a missing face, because that face is
    // the fallback expected below.
    ResetFontRegistryForTesting();
    SetFontSystem(nullptr);
    ASSERT_FALSE(GetFontFaceNames().IsEmpty());
    ASSERT_TRUE(SetDefaultFont("DejaVu Sans", 12));
    Canvas canvas;
    DCContext& context = canvas.Context();

    context.SetFont("DejaVu Serif", 14, wxFONTSTYLE_ITALIC, wxFONTWEIGHT_BOLD, true);
    wxFont selected = canvas.DC().GetFont();
    ASSERT_TRUE(selected.IsOk());
    EXPECT_TRUE(selected.GetFaceName().IsSameAs("DejaVu Serif", false)) << selected.GetFaceName();
    EXPECT_EQ(selected.GetStyle(), wxFONTSTYLE_ITALIC);
    EXPECT_EQ(selected.GetWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_TRUE(selected.GetUnderlined());

    // A face that is not installed falls back to the default font's face.
    context.SetFont("No Such Face Anywhere", 14, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false);
    selected = canvas.DC().GetFont();
    ASSERT_TRUE(selected.IsOk());
    EXPECT_TRUE(selected.GetFaceName().IsSameAs("DejaVu Sans", false)) << selected.GetFaceName();
    ResetFontRegistryForTesting();
}

TEST(DCContext, BrushColourIsTheTextColour)
{
    Canvas canvas;
    DCContext& context = canvas.Context();
    context.SetBrush(*wxRED);
    EXPECT_EQ(canvas.DC().GetTextForeground(), *wxRED);
    // An invalid colour makes the brush transparent but keeps the last text colour, so the text
    // drawn below must still come out red.
    context.SetBrush(wxColour());
    EXPECT_EQ(canvas.DC().GetTextForeground(), *wxRED);
    EXPECT_EQ(canvas.DC().GetBrush().GetStyle(), wxBRUSHSTYLE_TRANSPARENT);

    context.SetFont(wxFont(wxFontInfo(20).FaceName("DejaVu Sans")));
    context.DrawText(wxPoint(10, 10), "HHHH");
    const wxImage pixels = canvas.Pixels();
    const wxRect box = DrawnBox(pixels);
    ASSERT_FALSE(box.IsEmpty());
    int red = 0;
    for (int y = box.y; y < box.GetBottom(); ++y)
        for (int x = box.x; x < box.GetRight(); ++x)
            red += IsRed(pixels, x, y);
    // Blended glyph edges fail IsRed, so the count is of well-covered stroke pixels and the
    // threshold is kept low.
    EXPECT_GT(red, 20);

    context.SetBrush(wxBrush(*wxBLUE));
    EXPECT_EQ(canvas.DC().GetTextForeground(), *wxBLUE);
}

TEST(DCContext, ClearLeavesTheBackgroundBrush)
{
    Canvas canvas;
    canvas.Context().Clear(wxColour(0, 128, 0));
    canvas.Context().Clear(*wxWHITE);
    // The second clear replaces the green, and its brush stays in the DC as the background.
    EXPECT_EQ(canvas.DC().GetBackground().GetColour(), *wxWHITE);
    const wxImage pixels = canvas.Pixels();
    EXPECT_TRUE(IsWhite(pixels, 0, 0));
    EXPECT_TRUE(IsWhite(pixels, 199, 119));
}

TEST(DCContext, NewMaskDCIsBlackEverywhere)
{
    wxBitmap bitmap(16, 12, 24);
    {
        // Painting white first makes sure that black found later was put there by MaskDC. The
        // blocks end each DC before the next use, since a bitmap may be selected into only one
        // memory DC at a time.
        MemoryDC paint(&bitmap);
        paint.SetBackground(*wxWHITE_BRUSH);
        paint.Clear();
    }
    {
        MaskDC mask(&bitmap);
        EXPECT_EQ(MaskDC::GetMaskColour(), *wxBLACK);
        EXPECT_EQ(MaskDC::GetShapeColour(), *wxWHITE);
    }
    const wxImage pixels = bitmap.ConvertToImage();
    for (int y = 0; y < pixels.GetHeight(); ++y)
        for (int x = 0; x < pixels.GetWidth(); ++x)
            ASSERT_TRUE(pixels.GetRed(x, y) == 0 && pixels.GetGreen(x, y) == 0 && pixels.GetBlue(x, y) == 0)
                << x << "," << y;
}

TEST(DCContext, TwoClippingRectsClipToTheirIntersection)
{
    Canvas canvas;
    DCContext& context = canvas.Context();
    context.SetClippingRect(wxRect(0, 0, 50, 50));
    context.SetClippingRect(wxRect(25, 30, 50, 50));
    context.SetPen(wxColour(), 1, wxJOIN_MITER, wxCAP_BUTT);
    context.SetBrush(*wxRED);
    context.DrawRectangle(wxRect(0, 0, 200, 120));
    // The overlap spans x 25 to 49 and y 30 to 49, which is 25 by 20 pixels. If the second call
    // replaced the first, the box would be 50 by 50.
    EXPECT_EQ(DrawnBox(canvas.Pixels()), wxRect(25, 30, 25, 20));

    context.ResetClipping();
    context.DrawRectangle(wxRect(0, 0, 200, 120));
    EXPECT_EQ(DrawnBox(canvas.Pixels()), wxRect(0, 0, 200, 120));
}

TEST(DCContext, RotationIsReadBackFromTheMatrix)
{
    wxBitmap bitmap(8, 8, 24);
    MemoryDC dc(&bitmap);
    DCContext context(&dc);
    for (double angle : {0.0, 0.1, M_PI / 4, M_PI / 2, 2.0, M_PI, 4.0, 3 * M_PI / 2, 6.2}) {
        // Without the reset the angles would add up from round to round.
        context.ResetMatrix();
        context.Rotate(angle, wxPoint(13, -7));
        // The angle must not depend on the point asked about, which differs from the centre of
        // rotation. It is expected in 0 to 2 pi: 4.0 has to come back as 4.0, not as about -2.283.
        EXPECT_NEAR(context.GetRotation(wxPoint(3, 4)), angle, 1e-9) << angle;
    }
    context.ResetMatrix();
    context.PushMatrix();
    context.Translate(5, 6);
    context.PopMatrix();
    context.PopMatrix(); // nothing saved: unchanged
    // The first pop undoes the translation by (5, 6); the second finds an empty stack and must
    // leave the matrix equal to a default-constructed one.
    EXPECT_EQ(context.GetMatrix(), AffineTransformation());
}

TEST(DCContext, EmptyPointListsDrawNothing)
{
    Canvas canvas;
    DCContext& context = canvas.Context();
    // Pen and brush are both solid black, so any stray drawing from the empty, null or invalid
    // arguments would show on the white canvas.
    context.SetPen(*wxBLACK, 1, wxJOIN_MITER, wxCAP_BUTT);
    context.SetBrush(*wxBLACK);
    PointList none;
    RealPointList noReal;
    context.DrawPolygon(none);
    context.DrawPolygon(noReal);
    context.DrawPolygon(nullptr, 0);
    context.DrawLines(none);
    context.DrawLines(nullptr, 0);
    context.DrawPoints(noReal);
    context.FillShape(nullptr, wxRect(0, 0, 10, 10));
    context.DrawImage(wxPoint(0, 0), wxImage());
    context.DrawImageProxy(nullptr, wxRect(0, 0, 5, 5), wxRect(0, 0, 5, 5));
    EXPECT_TRUE(DrawnBox(canvas.Pixels()).IsEmpty());
}

TEST(MemoryDC, MeasuresWithoutABitmapOfItsOwn)
{
    MemoryDC measuring;
    DCContext context(&measuring);
    context.SetFont(wxFont(wxFontInfo(12).FaceName("DejaVu Sans")));
    int width = 0, height = 0;
    context.GetTextExtent("Hello", &width, &height);
    EXPECT_GT(width, 20);
    EXPECT_GT(height, 8);
    wxArrayInt widths;
    context.GetPartialTextExtents("Hello", widths);
    ASSERT_EQ(widths.size(), 5u);
    // The partial extents are cumulative: entry i is the width of the first i + 1 characters, so
    // the last of the five equals the whole width.
    EXPECT_EQ(widths.back(), width);
    EXPECT_EQ(context.GetSize(), wxSize(8, 8));
}
