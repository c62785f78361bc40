// The drawables over SVG documents: AGGSVGShape, AGGSVGBorderShape and
// AGGSVGGraphic.
#include "render/AGGSVGBorderShape.h"
#include "render/AGGSVGGraphic.h"
#include "render/AGGSVGShape.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// Elements run a, b, c, d, then the x and y translation, so this one moves nothing.
constexpr ShapeMatrix kIdentity = {1, 0, 0, 1, 0, 0};

// EXPECT_TRUE does not stop the test: a document that fails to load is reported together with its
// SVG text, and the null pointer is still returned to the caller.
RefPtr<SVGDocument> Load(const std::string& svg)
{
    RefPtr<SVGDocument> document = LoadSVGDocument(svg.data(), svg.size());
    EXPECT_TRUE(document) << svg;
    return document;
}

// A new wxImage is black, so the white ground has to be written explicitly. The buffer holds three
// bytes per pixel, and the cast makes the multiplication run in size_t rather than int.
wxImage WhiteImage(int width, int height)
{
    wxImage image(width, height);
    std::memset(image.GetData(), 255, size_t(width) * height * 3);
    return image;
}

// How many pixels' worth of black lie on row y between x0 and x1.
double DarkCoverage(const wxImage& image, int y, int x0, int x1)
{
    // Antialiased edge pixels count by their fraction, so a line's width can be measured to less
    // than a pixel: red 128 adds 127 / 255, about 0.5. Only the red channel is read, which is
    // enough for black on white; x1 itself is excluded.
    double sum = 0;
    for (int x = x0; x < x1; ++x)
        sum += (255 - image.GetRed(x, y)) / 255.0;
    return sum;
}

// A red square from 20 to 80 in a 100 × 100 viewBox, with thick strokes of
// its own that outlines must not use.
const char kSquare[] = "<svg viewBox='0 0 100 100'><rect x='20' y='20' width='60' height='60' "
                       "fill='red' stroke='green' stroke-width='10'/></svg>";

} // namespace

TEST(AGGSVGShapeTest, Answers)
{
    AGGSVGShape shape("blume", Load(kSquare));
    EXPECT_TRUE(shape.DrawsItself());
    EXPECT_TRUE(shape.IsOutlineShape());
    EXPECT_FALSE(shape.IsColored());
    EXPECT_FALSE(shape.IsOnTop());
    // A shape that draws itself has no polygon to hand out, yet it still returns an outline
    // object, which is merely empty.
    EXPECT_TRUE(shape.GetOutline(wxRect(0, 0, 10, 10))->empty());
    EXPECT_STREQ(L"AGGSVGShape", shape.GetClassInfo()->GetClassName());
    EXPECT_TRUE(shape.IsKindOf(wxCLASSINFO(Shape)));

    AGGSVGBorderShape border("rahmen", Load(kSquare), Load(kSquare), true, true);
    EXPECT_TRUE(border.DrawsItself());
    EXPECT_FALSE(border.IsOutlineShape());
    EXPECT_TRUE(border.IsColored());
    EXPECT_TRUE(border.IsOnTop());
    EXPECT_TRUE(border.GetRealOutline(wxRect(0, 0, 10, 10))->empty());
    EXPECT_STREQ(L"AGGSVGBorderShape", border.GetClassInfo()->GetClassName());
    // The last two constructor arguments come back as IsColored and IsOnTop; this second instance
    // shows that both follow the arguments and are not fixed.
    AGGSVGBorderShape plain("rahmen", Load(kSquare), Load(kSquare), false, false);
    EXPECT_FALSE(plain.IsColored());
    EXPECT_FALSE(plain.IsOnTop());

    AGGSVGGraphic graphic("clipart", Load(kSquare));
    EXPECT_STREQ(L"AGGSVGGraphic", graphic.GetClassInfo()->GetClassName());
    EXPECT_TRUE(graphic.IsKindOf(wxCLASSINFO(Graphic)));
    EXPECT_EQ("clipart", graphic.GetName());
}

TEST(AGGSVGShapeTest, FillDrawsLinesOfThePenWidth)
{
    AGGSVGShape shape("square", Load(kSquare));
    // The 100-unit viewBox is scaled by 2 and then by 4, while the pen width stays at 4 image
    // pixels. A width that scaled with the document would fail at one size or the other.
    for (int size : {200, 400}) {
        SCOPED_TRACE(size);
        for (bool border : {false, true}) {
            wxImage image = WhiteImage(size, size);
            if (border)
                shape.DrawBorder(image, wxRect(0, 0, size, size), 4, *wxBLACK, 255, kIdentity);
            else
                shape.Fill(image, wxRect(0, 0, size, size), 4, *wxBLACK, 255, kIdentity);
            // The left edge lies at a fifth of the size: 4 pixels of line.
            const int edge = size / 5;
            // At size 200 the edge is at x = 40 and columns 30 to 49 are summed. The square's own
            // 10-unit stroke would be 20 pixels wide there, so a sum of 4 also shows that it was
            // not used.
            EXPECT_NEAR(4.0, DarkCoverage(image, size / 2, edge - 10, edge + 10), 0.05);
            // Outlines only, in the pen colour: the inside stays white.
            EXPECT_EQ(255, image.GetRed(size / 2, size / 2));
            EXPECT_EQ(255, image.GetGreen(size / 2, size / 2));
        }
    }
}

TEST(AGGSVGShapeTest, FillUsesAlphaAndMatrix)
{
    AGGSVGShape shape("square", Load(kSquare));
    wxImage image = WhiteImage(200, 100);
    // The translation acts in image pixels after the document has been fitted to the rectangle:
    // the left edge at x = 20 ends up at 120.
    const ShapeMatrix shifted = {1, 0, 0, 1, 100, 0};
    shape.Fill(image, wxRect(0, 0, 100, 100), 6, *wxBLUE, 128, shifted);
    // The unshifted position must stay white, which shows that the line was moved and not drawn
    // twice.
    EXPECT_EQ(255, image.GetRed(20, 50));
    // Blue at alpha 128 over white.
    EXPECT_NEAR(127, image.GetRed(120, 50), 1);
    // White and blue both have 255 in this channel, so blending leaves it unchanged at any alpha.
    EXPECT_EQ(255, image.GetBlue(120, 50));
}

TEST(AGGSVGShapeTest, MaskOnImageWithoutAlpha)
{
    AGGSVGShape shape("square", Load(kSquare));
    wxImage image(100, 100);
    // A fresh image has no alpha plane; RenderMask has to create one, and what the document does
    // not cover must come out as 0.
    ASSERT_FALSE(image.HasAlpha());
    shape.RenderMask(image, wxRect(0, 0, 100, 100));
    ASSERT_TRUE(image.HasAlpha());
    EXPECT_EQ(0, image.GetAlpha(5, 5));
    EXPECT_EQ(0, image.GetAlpha(95, 50));
    // The mask holds the opacity of the document's painting, not its colour: the opaque red inside
    // gives 255.
    EXPECT_EQ(255, image.GetAlpha(50, 50));
    EXPECT_EQ(255, image.GetAlpha(25, 25));
    // The RGB data is not touched.
    EXPECT_EQ(0, image.GetRed(50, 50));
}

TEST(AGGSVGShapeTest, MaskOnExistingPlaneOnlyBlendsIn)
{
    AGGSVGShape shape("halves",
                      Load("<svg viewBox='0 0 100 100'><rect width='50' height='100'/>"
                           "<rect x='50' width='50' height='50' fill-opacity='0.5'/></svg>"));
    wxImage image(100, 100);
    // Without an argument SetAlpha only allocates the plane, so the memset below gives it a known
    // value. 100 is neither 0 nor 255, which lets clearing, overwriting and blending be told
    // apart.
    image.SetAlpha();
    std::memset(image.GetAlpha(), 100, 100 * 100);
    shape.RenderMask(image, wxRect(0, 0, 100, 100));
    // Opaque coverage lifts the old value to 255 whatever it was before.
    EXPECT_EQ(255, image.GetAlpha(25, 50));
    // Half opacity closes about half of the gap to 255: 155 × 128 / 255 = 77 in integers, so 177
    // is expected.
    EXPECT_NEAR(100 + (255 - 100) * 128 / 255, image.GetAlpha(75, 25), 1);
    // Nothing is painted in the lower right quarter. An existing plane is not cleared first, so
    // the old 100 survives.
    EXPECT_EQ(100, image.GetAlpha(75, 75));
}

TEST(AGGSVGShapeTest, DrawingLeavesSharedCopiesAlone)
{
    AGGSVGShape shape("square", Load(kSquare));
    const wxImage original = WhiteImage(50, 50);
    // wxImage copies share their pixel data until one is unshared. Both drawing calls write into
    // the buffer directly and must detach the copy first, or the original would change as well.
    wxImage copy = original;
    shape.Fill(copy, wxRect(0, 0, 50, 50), 4, *wxBLACK, 255, kIdentity);
    shape.RenderMask(copy, wxRect(0, 0, 50, 50));
    EXPECT_FALSE(original.HasAlpha());
    // The left edge lies at 20 / 100 × 50 = 10, in the middle of the 4 pixel line, so this pixel
    // would show any write to the shared data.
    EXPECT_EQ(255, original.GetRed(10, 25));
    EXPECT_NE(255, copy.GetRed(10, 25));
}

TEST(AGGSVGShapeTest, BorderShapeColouredAndTinted)
{
    const char border[] = "<svg viewBox='0 0 10 10'><rect width='10' height='5' fill='red'/>"
                          "<rect y='5' width='10' height='5' fill='red' fill-opacity='0.5'/></svg>";
    const char interior[] = "<svg viewBox='0 0 10 10'><rect x='5' width='5' height='10'/></svg>";

    // Coloured: its own colours at about half opacity.
    AGGSVGBorderShape coloured("rahmen", Load(border), Load(interior), true, false);
    wxImage own = WhiteImage(10, 10);
    // The pen width of 99 and the blue pen are there to be ignored: a coloured border takes only
    // the alpha from this call.
    coloured.Fill(own, wxRect(0, 0, 10, 10), 99, *wxBLUE, 128, kIdentity);
    // Red over white keeps the red channel at 255; green and blue fall to 255 - 128 = 127.
    EXPECT_EQ(255, own.GetRed(5, 2));
    EXPECT_NEAR(127, own.GetGreen(5, 2), 1);
    EXPECT_NEAR(127, own.GetBlue(5, 2), 1);

    // Not coloured: the pen colour at 128 × each path's own alpha / 255.
    AGGSVGBorderShape tinted("rahmen", Load(border), Load(interior), false, false);
    wxImage tint = WhiteImage(10, 10);
    // The same call on an uncoloured border does use the pen colour. The width is still ignored,
    // because Fill paints the border picture's areas here and no outlines.
    tinted.Fill(tint, wxRect(0, 0, 10, 10), 99, *wxBLUE, 128, kIdentity);
    EXPECT_NEAR(127, tint.GetRed(5, 2), 1);
    EXPECT_EQ(255, tint.GetBlue(5, 2));
    // 128 × 128 / 255 = 64.
    EXPECT_NEAR(255 - 64, tint.GetRed(5, 7), 1);

    // The mask comes from the interior document.
    wxImage masked(10, 10);
    // The border picture covers the full width, so the transparent left half can only come from
    // the interior document, whose rectangle starts at x = 5.
    tinted.RenderMask(masked, wxRect(0, 0, 10, 10));
    EXPECT_EQ(0, masked.GetAlpha(2, 5));
    EXPECT_EQ(255, masked.GetAlpha(7, 5));

    // The border outlines come from the border picture, in the pen colour.
    wxImage outlined = WhiteImage(100, 100);
    // The viewBox is scaled by 10, which puts the right edge at x = 100. Of the 4 pixel line
    // centred there, columns 98 and 99 are inside the image.
    tinted.DrawBorder(outlined, wxRect(0, 0, 100, 100), 4, *wxBLACK, 255, kIdentity);
    // The right edge lies on the image's border: half the line shows.
    EXPECT_NEAR(2.0, DarkCoverage(outlined, 25, 90, 100), 0.05);
    EXPECT_EQ(255, outlined.GetRed(50, 25));
}

TEST(AGGSVGShapeTest, GraphicDrawsOwnColoursAndTinted)
{
    AGGSVGGraphic graphic("clipart", Load(kSquare));
    wxImage own = WhiteImage(100, 100);
    graphic.Draw(own, wxRect(0, 0, 100, 100), 255, kIdentity);
    EXPECT_EQ(255, own.GetRed(50, 50));
    EXPECT_EQ(0, own.GetGreen(50, 50));
    // The document's own green stroke, 10 units wide, on the edge.
    EXPECT_EQ(0, own.GetRed(20, 50));
    // The SVG colour name green stands for 0, 128, 0, hence 128 and not 255.
    EXPECT_EQ(128, own.GetGreen(20, 50));

    wxImage faint = WhiteImage(100, 100);
    // With alpha 0 nothing may be painted; the red fill would have taken green to 0 in the centre.
    graphic.Draw(faint, wxRect(0, 0, 100, 100), 0, kIdentity);
    EXPECT_EQ(255, faint.GetGreen(50, 50));

    wxImage tinted = WhiteImage(100, 100);
    // Tinting replaces the document's fill and stroke by outlines of the given pen width: 2 pixels
    // of black at x = 20 instead of the 10-unit green stroke.
    graphic.DrawTinted(tinted, wxRect(0, 0, 100, 100), 2, *wxBLACK, 255, kIdentity);
    EXPECT_NEAR(2.0, DarkCoverage(tinted, 50, 10, 30), 0.05);
    EXPECT_EQ(255, tinted.GetRed(50, 50));
}

TEST(AGGSVGShapeTest, DrawablesShareTheirDocuments)
{
    // The live count is global to the process, so the checks below compare against its value at
    // the start and not against zero.
    const int32_t live = SVGDocument::GetLiveCount();
    {
        std::unique_ptr<AGGSVGShape> shape;
        {
            // This reference ends with the inner block; from then on the shape's own reference is
            // the only thing that keeps the document alive.
            RefPtr<SVGDocument> document = Load(kSquare);
            shape = std::make_unique<AGGSVGShape>("square", document);
        }
        // The shape keeps its document after the loader let go.
        EXPECT_EQ(live + 1, SVGDocument::GetLiveCount());
        wxImage image(20, 20);
        shape->RenderMask(image, wxRect(0, 0, 20, 20));
        EXPECT_EQ(255, image.GetAlpha(10, 10));
    }
    EXPECT_EQ(live, SVGDocument::GetLiveCount());

    // Loading and dropping many graphics leaves no document behind.
    for (int i = 0; i < 1000; ++i) {
        // Holding the object as a Graphic also covers deletion through the base class, which has
        // to release the document too.
        std::unique_ptr<Graphic> graphic =
            std::make_unique<AGGSVGGraphic>("clipart", Load(kSquare));
        wxImage image(4, 4);
        graphic->Draw(image, wxRect(0, 0, 4, 4), 255, kIdentity);
    }
    EXPECT_EQ(live, SVGDocument::GetLiveCount());

    // Two border shapes may share one document.
    RefPtr<SVGDocument> shared = Load(kSquare);
    {
        AGGSVGBorderShape first("a", shared, shared, false, false);
        // A border shape may be built without an interior document.
        AGGSVGBorderShape second("b", shared, nullptr, false, false);
        // One reference is the local variable, two belong to the first shape, which got the
        // document in both roles, and one to the second.
        EXPECT_EQ(4, shared->GetRefCount());
        wxImage image(10, 10);
        // With no interior there is nothing to mask, and the image is left as it was, without even
        // an alpha plane.
        second.RenderMask(image, wxRect(0, 0, 10, 10));
        EXPECT_FALSE(image.HasAlpha());
    }
    EXPECT_EQ(1, shared->GetRefCount());
}
