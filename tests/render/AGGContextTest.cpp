// The anti-aliased drawing context, checked by the pixels it leaves.

#include "render/AGGContext.h"
#include "render/AGGFonts.h"
#include "render/AGGRenderer.h"
#include "render/DCContext.h"
#include "render/Gradient.h"
#include "render/Graphic.h"
#include "render/Shape.h"
#include "render/TransformedImageProxy.h"
#include "render/VertexSink.h"

#include "tests/support/FontFixtures.h"
#include "tests/render/ImageMemoryFixture.h"
#include "tests/render/PictureProxy.h"
#include "tests/support/ImageFixtures.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <ostream>
#include <memory>
#include <string>
#include <vector>

namespace {

using fixtures::SameData;

wxImage FilledImage(int width, int height, unsigned char r, unsigned char g, unsigned char b)
{
    // The false skips clearing the pixels; the loop below writes each of the width * height
    // triples anyway.
    wxImage image(width, height, false);
    unsigned char* data = image.GetData();
    for (int i = 0; i < width * height; ++i) {
        data[i * 3] = r;
        data[i * 3 + 1] = g;
        data[i * 3 + 2] = b;
    }
    return image;
}

// A pixel as plain ints, so that expectations can compare all three channels at once.
struct RGB {
    int r, g, b;
    bool operator==(const RGB& o) const { return r == o.r && g == o.g && b == o.b; }
    bool operator!=(const RGB& o) const { return !(*this == o); }
};

// GoogleTest finds this operator for its failure messages, which then show a colour as (r,g,b)
// instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const RGB& c)
{
    return out << "(" << c.r << "," << c.g << "," << c.b << ")";
}

// x and y must lie inside the image.
RGB At(const wxImage& image, int x, int y)
{
    return {image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)};
}

const RGB kBlackRGB{0, 0, 0};
const RGB kWhiteRGB{255, 255, 255};

TEST(AGGContextTest, HalfOpacityFollowsTheIntegerBlend)
{
    // Master alpha 127; coverage (255 * 127 + 255) >> 8 = 127; blend alpha
    // 255 * 128 >> 8 = 127; channel 0 + (255 * 127 >> 8) = 126.
    struct Case {
        int opacity;
        int expected;
    };
    // At opacity 100 the result is the exact colour: the blend would give 255 * 255 >> 8 = 254, so
    // full alpha has to be a plain copy. Opacity 0 leaves the background as it was.
    const Case kCases[] = {{50, 126}, {100, 255}, {0, 0}};
    for (const Case& c : kCases) {
        wxImage image = FilledImage(20, 20, 0, 0, 0);
        AGGContext context(&image, wxRect(0, 0, 20, 20));
        context.SetOpacity(c.opacity);
        context.SetBrush(*wxWHITE);
        context.DrawRectangle(wxRect(0, 0, 20, 20));
        EXPECT_EQ(At(image, 10, 10), (RGB{c.expected, c.expected, c.expected}))
            << "opacity " << c.opacity;
    }
}

TEST(AGGContextTest, InvalidColoursSwitchFillAndOutlineOff)
{
    struct Case {
        wxColour fill;
        wxColour pen;
        RGB inside;
        RGB onEdge; // a pixel the 4-wide outline covers, outside the rectangle
    };
    // A default-constructed wxColour is invalid and stands for "none"; the four rows cover each
    // combination of fill and outline.
    const Case kCases[] = {
        {wxColour(), wxColour(), kWhiteRGB, kWhiteRGB},
        {*wxRED, wxColour(), RGB{255, 0, 0}, kWhiteRGB},
        {wxColour(), *wxBLUE, kWhiteRGB, RGB{0, 0, 255}},
        {*wxRED, *wxBLUE, RGB{255, 0, 0}, RGB{0, 0, 255}},
    };
    for (const Case& c : kCases) {
        wxImage image = FilledImage(40, 40, 255, 255, 255);
        AGGContext context(&image, wxRect(0, 0, 40, 40));
        context.SetBrush(c.fill);
        // The outline is centred on the rectangle's edge and reaches about two units to either
        // side. Around the left edge at x = 10 it therefore covers column 9, which the fill does
        // not touch, while the middle at (20, 20) shows the fill alone.
        context.SetPen(c.pen, 4, wxJOIN_ROUND, wxCAP_ROUND);
        context.DrawRectangle(wxRect(10, 10, 20, 20));
        EXPECT_EQ(At(image, 20, 20), c.inside);
        EXPECT_EQ(At(image, 9, 20), c.onEdge);
        EXPECT_EQ(At(image, 2, 2), kWhiteRGB);
    }
}

TEST(AGGContextTest, SelfIntersectingStarHasAFilledCentre)
{
    // A pentagram drawn point to point: its centre winds twice, so the
    // non-zero rule fills it (even-odd would leave it empty).
    wxImage image = FilledImage(100, 100, 255, 255, 255);
    AGGContext context(&image, wxRect(0, 0, 100, 100));
    std::vector<wxPoint> points;
    for (int i = 0; i < 5; ++i) {
        // Steps of 144 degrees visit every second corner of a regular pentagon, starting at the
        // top: the first two points are (50, 5) and (76, 86). Joined in this order the edges cross
        // each other and enclose the centre twice.
        const double a = -M_PI / 2 + i * 4 * M_PI / 5;
        points.emplace_back(int(std::lround(50 + 45 * std::cos(a))),
                            int(std::lround(50 + 45 * std::sin(a))));
    }
    context.SetBrush(*wxBLACK);
    context.DrawPolygon(points.data(), int(points.size()));
    EXPECT_EQ(At(image, 50, 52), kBlackRGB);
    EXPECT_EQ(At(image, 2, 2), kWhiteRGB);
}

TEST(AGGContextTest, PointsLandOnTheMappedPixelAndStayInsideTheArea)
{
    wxImage image = FilledImage(10, 10, 0, 0, 0);
    AGGContext context(&image, wxRect(0, 0, 10, 10));
    context.SetPen(*wxGREEN, 1, wxJOIN_MITER, wxCAP_BUTT);
    context.Translate(2, 3);
    context.DrawPoint(wxPoint(1, 1));
    EXPECT_EQ(At(image, 3, 4), (RGB{0, 255, 0}));
    // Far outside, and just past the right and bottom edges: nothing.
    const wxImage before = image.Copy();
    // With the shift by (2, 3) still in force, (8, 0) maps to (10, 3) and (0, 7) to (2, 10), each
    // one past the last index 9 of the area.
    const wxPoint outside[] = {{-100, -100}, {8, 0}, {0, 7}, {1000000, 1000000}};
    context.DrawPoints(outside, 4);
    // The comparison needs the deep copy made above, because a plain wxImage assignment would
    // share the pixel data with the image being drawn on.
    EXPECT_TRUE(SameData(before, image));
}

TEST(AGGContextTest, PointsWriteWithoutBlendingAndIgnoreOpacity)
{
    wxImage image = FilledImage(4, 4, 200, 200, 200);
    AGGContext context(&image, wxRect(0, 0, 4, 4));
    // A point blended at opacity 10 would stay close to the grey of 200; finding exactly (1, 2, 3)
    // shows that the pen colour is written as it is.
    context.SetOpacity(10);
    context.SetPen(wxColour(1, 2, 3), 1, wxJOIN_MITER, wxCAP_BUTT);
    context.DrawPoint(wxPoint(1, 1));
    EXPECT_EQ(At(image, 1, 1), (RGB{1, 2, 3}));
}

TEST(AGGContextTest, AnAreaOutsideTheImageIsClamped)
{
    struct Case {
        wxRect area;
        wxSize size;    // what the context reports
        wxPoint marked; // the image pixel a full-area fill reaches, or (-1,-1)
    };
    // The reported size is that of the area's overlap with the 50 x 50 image: an area from 40 to
    // 140 keeps 10 pixels each way. 10 + INT_MAX does not fit in a 32-bit int, so the end must be
    // computed without wrapping around. INT_MIN + INT_MAX is -1, which puts that area wholly left
    // of and above the image, and nothing remains.
    const Case kCases[] = {
        {{-10, -10, 1000, 1000}, {50, 50}, {0, 0}},
        {{40, 40, 100, 100}, {10, 10}, {45, 45}},
        {{100, 100, 10, 10}, {0, 0}, {-1, -1}},
        {{0, 0, 0, 0}, {0, 0}, {-1, -1}},
        // Extents whose end does not fit in 32 bits.
        {{10, 10, INT_MAX, INT_MAX}, {40, 40}, {15, 15}},
        {{INT_MIN, INT_MIN, INT_MAX, INT_MAX}, {0, 0}, {-1, -1}},
    };
    for (const Case& c : kCases) {
        wxImage image = FilledImage(50, 50, 0, 0, 0);
        AGGContext context(&image, c.area);
        EXPECT_EQ(context.GetSize(), c.size);
        context.SetBrush(*wxWHITE);
        context.SetPen(*wxWHITE, 3, wxJOIN_MITER, wxCAP_BUTT);
        // The rectangle, the point and the image are drawn in the area's own coordinates, and the
        // rectangle and the image are far larger than any area left after clamping. A context that
        // trusted the requested area could write outside the pixel buffer here.
        context.DrawRectangle(wxRect(-50, -50, 2000, 2000));
        context.Clear(*wxRED);
        context.DrawPoint(wxPoint(0, 0));
        context.DrawImage(wxPoint(-5, -5), FilledImage(300, 300, 9, 9, 9));
        // The image drawn last covers the whole area with (9, 9, 9), so a marked pixel only has to
        // differ from black. For an empty area the middle of the image is sampled instead and must
        // be untouched.
        if (c.marked.x >= 0)
            EXPECT_NE(At(image, c.marked.x, c.marked.y), kBlackRGB);
        else
            EXPECT_EQ(At(image, 25, 25), kBlackRGB);
    }
}

TEST(AGGContextTest, ClearIgnoresMatrixClipAndOpacity)
{
    wxImage image = FilledImage(10, 10, 0, 0, 0);
    AGGContext context(&image, wxRect(0, 0, 10, 10));
    context.Translate(5, 5);
    // After the shift this clip covers only the pixel (5, 5), so both corners sampled below lie
    // outside it and would stay black if Clear respected it.
    context.SetClippingRect(wxRect(0, 0, 1, 1));
    context.SetOpacity(10);
    context.Clear(wxColour(10, 20, 30));
    EXPECT_EQ(At(image, 0, 0), (RGB{10, 20, 30}));
    EXPECT_EQ(At(image, 9, 9), (RGB{10, 20, 30}));
}

TEST(AGGContextTest, ClippingAfterARotationUsesTheBoxOfTheMappedCorners)
{
    wxImage image = FilledImage(100, 100, 0, 0, 0);
    AGGContext context(&image, wxRect(0, 0, 100, 100));
    context.Rotate(M_PI / 4, wxPoint(50, 50));
    // Corners (40, 40) and (60, 50) map to (35.9, 50) and (57.1, 42.9).
    context.SetClippingRect(wxRect(40, 40, 20, 10));
    // The clip was mapped when it was set and is kept in image pixels, so resetting the matrix
    // does not move it. The fill of the whole image then makes its extent visible.
    context.ResetMatrix();
    context.SetBrush(*wxWHITE);
    context.DrawRectangle(wxRect(0, 0, 100, 100));
    // The box spans x 35.9 to 57.1 and y 42.9 to 50. Columns 33 and 59 fall to its left and right,
    // rows 41 and 52 above and below it. Only the two opposite corners count: the other two would
    // map to (50, 35.9) and (42.9, 57.1) and stretch the box over rows 41 and 52 as well.
    EXPECT_EQ(At(image, 45, 46), kWhiteRGB);
    EXPECT_EQ(At(image, 37, 46), kWhiteRGB);
    EXPECT_EQ(At(image, 33, 46), kBlackRGB);
    EXPECT_EQ(At(image, 59, 46), kBlackRGB);
    EXPECT_EQ(At(image, 45, 41), kBlackRGB);
    EXPECT_EQ(At(image, 45, 52), kBlackRGB);
    context.ResetClipping();
    context.DrawRectangle(wxRect(0, 0, 100, 100));
    EXPECT_EQ(At(image, 5, 5), kWhiteRGB);
}

TEST(AGGContextTest, MatrixStack)
{
    wxImage image = FilledImage(20, 20, 0, 0, 0);
    AGGContext context(&image, wxRect(0, 0, 20, 20));
    context.SetPen(*wxWHITE, 1, wxJOIN_MITER, wxCAP_BUTT);
    context.Translate(5, 5);
    // A pop without a matching push must be harmless: the shift by (5, 5) still holds for the
    // point below.
    context.PopMatrix(); // nothing saved: the matrix stays
    context.DrawPoint(wxPoint(0, 0));
    EXPECT_EQ(At(image, 5, 5), kWhiteRGB);

    context.PushMatrix();
    context.ResetMatrix(); // keeps the saved matrix
    context.DrawPoint(wxPoint(1, 1));
    EXPECT_EQ(At(image, 1, 1), kWhiteRGB);
    context.PopMatrix();
    // The pop restores the shift by (5, 5) although the matrix was reset after the push, so (2, 2)
    // lands on (7, 7).
    context.DrawPoint(wxPoint(2, 2));
    EXPECT_EQ(At(image, 7, 7), kWhiteRGB);
}

TEST(AGGContextTest, MatrixOperationsActBeforeTheCurrentMapping)
{
    wxImage image = FilledImage(50, 50, 0, 0, 0);
    AGGContext context(&image, wxRect(0, 0, 50, 50));
    context.SetPen(*wxWHITE, 1, wxJOIN_MITER, wxCAP_BUTT);
    context.Translate(10, 0);
    // Scale applies to the point before the earlier shift does. In the opposite order the shift
    // would be scaled too, and the point below would land on (28, 15).
    context.Scale(2, 3);
    context.DrawPoint(wxPoint(4, 5)); // (10 + 2 * 4, 3 * 5)
    EXPECT_EQ(At(image, 18, 15), kWhiteRGB);
    context.ResetMatrix();
    // A quarter turn counter-clockwise on screen about (20, 20): (30, 20)
    // goes up to (20, 10).
    context.Rotate(M_PI / 2, wxPoint(20, 20));
    context.DrawPoint(wxPoint(30, 20));
    EXPECT_EQ(At(image, 20, 10), kWhiteRGB);
}

TEST(AGGContextTest, GetRotationAfterResetAndRotate)
{
    // The same answer on both drawing contexts.
    wxImage image = FilledImage(4, 4, 0, 0, 0);
    AGGContext agg(&image, wxRect(0, 0, 4, 4));
    wxBitmap bitmap(4, 4, 24);
    // The bitmap is declared first, so the device context selecting it is destroyed before it.
    wxMemoryDC dc(bitmap);
    DCContext dcContext(&dc);
    RenderContext* contexts[] = {&agg, &dcContext};
    // The angles reach into all four quadrants and nearly up to a full turn. GetRotation has to
    // answer in the range from 0 to 2 pi: an arctangent result between -pi and pi would report 4.0
    // as about -2.28 and fail.
    const double kAngles[] = {0.0, 0.1, M_PI / 4, M_PI / 2, 2.0, M_PI, 4.0, 3 * M_PI / 2, 6.2};
    for (RenderContext* context : contexts) {
        for (double a : kAngles) {
            context->ResetMatrix();
            context->Translate(3, 4);
            // Drops the shift just made, so the rotation starts from a clean matrix. The rotation
            // is about (7, -2) but queried at (1, 1), because the angle must not depend on the
            // point asked for.
            context->ResetMatrix();
            context->Rotate(a, wxPoint(7, -2));
            EXPECT_NEAR(context->GetRotation(wxPoint(1, 1)), a, 1e-9)
                << a << (context == &agg ? " anti-aliased" : " device context");
        }
    }
}

// A frame shape that records what the context asks of it.
class RecordingShape : public Shape {
public:
    // The flag picks one of two kinds: true for a shape that draws itself, false for one that
    // supplies an outline. DrawsItself and IsOutlineShape are therefore always opposites.
    RecordingShape(bool drawsItself) : Shape(wxS("recording")), drawsItself_(drawsItself) {}
    bool DrawsItself() const override { return drawsItself_; }
    bool IsOutlineShape() const override { return !drawsItself_; }
    bool IsColored() const override { return false; }
    bool IsOnTop() const override { return false; }
    // Fill and DrawBorder leave the image alone and only log their arguments, so a changed pixel
    // in a test comes from the context itself.
    void Fill(wxImage&, const wxRect& rect, double penWidth, const wxColour& colour, int alpha,
              ShapeMatrix matrix) override
    {
        Record("Fill", rect, penWidth, colour, alpha, matrix);
    }
    void DrawBorder(wxImage&, const wxRect& rect, double penWidth, const wxColour& colour,
                    int alpha, ShapeMatrix matrix) override
    {
        Record("DrawBorder", rect, penWidth, colour, alpha, matrix);
    }
    // The left half of rect opaque, the rest transparent.
    void RenderMask(wxImage& image, const wxRect& rect) override
    {
        calls.push_back("RenderMask " + RectText(rect));
        if (!image.HasAlpha())
            image.SetAlpha();
        // SetAlpha without arguments allocates the plane but does not give it defined values, so
        // it is zeroed here, one byte per pixel, before the opaque part is set.
        std::memset(image.GetAlpha(), 0, size_t(image.GetWidth()) * image.GetHeight());
        // The half is counted from column 0 of the image, not from rect.x, and stops at the
        // image's width. A rect 40 wide makes columns 0 to 19 opaque.
        for (int y = 0; y < image.GetHeight(); ++y)
            for (int x = 0; x < rect.width / 2 && x < image.GetWidth(); ++x)
                image.SetAlpha(x, y, 255);
    }
    void GenerateOutline(VertexSink& sink, const wxRect& rect) const override
    {
        calls.push_back("GenerateOutline " + RectText(rect));
        // A right triangle through the top left, top right and bottom left corners. The closing
        // edge is left to whoever fills it. For a rect 0,0,40,40 a point is inside while x + y is
        // below 40.
        sink.AddVertex(rect.x, rect.y, VertexSink::kMoveTo);
        sink.AddVertex(rect.x + rect.width, rect.y, VertexSink::kLineTo);
        sink.AddVertex(rect.x, rect.y + rect.height, VertexSink::kLineTo);
    }

    static std::string RectText(const wxRect& r)
    {
        return std::to_string(r.x) + "," + std::to_string(r.y) + "," + std::to_string(r.width) +
               "," + std::to_string(r.height);
    }

    // Mutable because GenerateOutline is const and still has to log its call.
    mutable std::vector<std::string> calls;

private:
    // Builds one text per call, such as "Fill 1,2,30,40 w3 #FF0000 a127 t7,9". m[4] and m[5] are
    // the matrix's shift in x and y; the casts to int drop any fraction of the pen width and the
    // shift, so tests should use whole numbers.
    void Record(const char* name, const wxRect& rect, double penWidth, const wxColour& colour,
                int alpha, const ShapeMatrix& m)
    {
        calls.push_back(std::string(name) + " " + RectText(rect) + " w" +
                        std::to_string(int(penWidth)) + " " +
                        colour.GetAsString(wxC2S_HTML_SYNTAX).ToStdString() + " a" +
                        std::to_string(alpha) + " t" + std::to_string(int(m[4])) + "," +
                        std::to_string(int(m[5])));
    }
    bool drawsItself_;
};

// Logs the calls to a graphic in the same text format as RecordingShape, but with only the x part
// of the shift.
class RecordingGraphic : public Graphic {
public:
    RecordingGraphic() : Graphic(wxS("graphic")) {}
    void Draw(wxImage&, const wxRect& rect, int alpha, ShapeMatrix m) override
    {
        calls.push_back("Draw " + RecordingShape::RectText(rect) + " a" + std::to_string(alpha) +
                        " t" + std::to_string(int(m[4])));
    }
    void DrawTinted(wxImage&, const wxRect& rect, double penWidth, const wxColour& colour,
                    int alpha, ShapeMatrix m) override
    {
        calls.push_back("DrawTinted " + RecordingShape::RectText(rect) + " w" +
                        std::to_string(int(penWidth)) + " " +
                        colour.GetAsString(wxC2S_HTML_SYNTAX).ToStdString() + " a" +
                        std::to_string(alpha) + " t" + std::to_string(int(m[4])));
    }
    std::vector<std::string> calls;
};

TEST(AGGContextTest, ShapesThatDrawThemselvesGetPenOpacityAndMatrix)
{
    wxImage image = FilledImage(50, 50, 255, 255, 255);
    AGGContext context(&image, wxRect(0, 0, 50, 50));
    context.SetPen(*wxRED, 3, wxJOIN_MITER, wxCAP_BUTT);
    context.SetBrush(*wxBLUE);
    context.SetOpacity(50);
    context.Translate(7, 9);
    RecordingShape shape(true);
    context.FillShape(&shape, wxRect(1, 2, 30, 40));
    context.DrawShapeBorder(&shape, wxRect(1, 2, 30, 40));
    // Both calls receive the pen's width and red, even the fill, and the blue brush is not used.
    // Opacity 50 arrives as 255 * 50 / 100 = 127 after dropping the fraction. The rect is passed
    // on unmapped; the shift travels in the matrix.
    const std::vector<std::string> expected = {"Fill 1,2,30,40 w3 #FF0000 a127 t7,9",
                                               "DrawBorder 1,2,30,40 w3 #FF0000 a127 t7,9"};
    EXPECT_EQ(shape.calls, expected);
    EXPECT_EQ(At(image, 20, 20), kWhiteRGB) << "the context itself draws nothing";
}

TEST(AGGContextTest, OutlineShapesAreDrawnAsPolygons)
{
    wxImage image = FilledImage(50, 50, 255, 255, 255);
    AGGContext context(&image, wxRect(0, 0, 50, 50));
    context.SetBrush(*wxBLACK);
    RecordingShape shape(false);
    context.FillShape(&shape, wxRect(0, 0, 40, 40));
    // The context has to ask an outline shape for its outline and fill that itself, so no "Fill"
    // entry may appear. This is an ASSERT because the pixel checks below mean little without that
    // call.
    ASSERT_EQ(shape.calls, std::vector<std::string>{"GenerateOutline 0,0,40,40"});
    EXPECT_EQ(At(image, 5, 5), kBlackRGB);   // inside the triangle
    EXPECT_EQ(At(image, 35, 35), kWhiteRGB); // beyond its diagonal
    // The outline is not kept from the fill: the border asks the shape for it again, which makes
    // the second entry.
    context.DrawShapeBorder(&shape, wxRect(0, 0, 40, 40));
    EXPECT_EQ(shape.calls.size(), 2u);
}

TEST(AGGContextTest, GraphicsGetOpacityMatrixAndForTintingThePen)
{
    wxImage image = FilledImage(10, 10, 255, 255, 255);
    AGGContext context(&image, wxRect(0, 0, 10, 10));
    context.SetPen(*wxGREEN, 2, wxJOIN_MITER, wxCAP_BUTT);
    context.Translate(4, 0);
    RecordingGraphic graphic;
    // Drawn before any SetOpacity call, so the alpha of 255 here is the default. A plain Draw gets
    // no pen values; only the tinted call passes the pen's width and colour.
    context.DrawGraphic(&graphic, wxRect(0, 0, 5, 6));
    context.SetOpacity(100);
    context.DrawGraphicTinted(&graphic, wxRect(1, 1, 5, 6));
    const std::vector<std::string> expected = {"Draw 0,0,5,6 a255 t4",
                                               "DrawTinted 1,1,5,6 w2 #00FF00 a255 t4"};
    EXPECT_EQ(graphic.calls, expected);
}

TEST(AGGContextTest, LeftFadeFollowsTheHalfCosine)
{
    // A white 100 x 100 picture on black: a pixel shows alpha a as a - 1
    // (255 copies), so the columns give the alpha values back exactly.
    const int kAlpha[] = {1, 13, 37, 69, 107, 147, 185, 218, 241, 253};
    wxImage target = FilledImage(120, 120, 0, 0, 0);
    AGGRenderer renderer(&target, wxRect(0, 0, 120, 120));
    const Gradient left(wxS("l"), Gradient::kLeft);
    renderer.DrawImage(FilledImage(100, 100, 255, 255, 255), 0, 0, nullptr, &left);
    for (int x = 0; x < 10; ++x)
        EXPECT_EQ(target.GetRed(x, 50), kAlpha[x] - 1) << "column " << x;
    // From column 10 to the right edge the picture is fully opaque.
    for (int x : {10, 50, 99})
        EXPECT_EQ(target.GetRed(x, 50), 255) << "column " << x;
    // A left fade must not touch the top and bottom edges.
    for (int y : {0, 99})
        EXPECT_EQ(target.GetRed(50, y), 255) << "row " << y;
    EXPECT_EQ(target.GetRed(105, 50), 0) << "nothing beyond the picture";
}

TEST(AGGContextTest, FadeTableRisesAlongAHalfCosine)
{
    const uint8_t* table = GetFadeTable();
    // Entry i is 255 * (1 - cos(pi * i / 255)) / 2 with the fraction dropped: entry 32 comes to
    // 9.8 and is stored as 9, entry 64 to 37.6 and is stored as 37.
    const std::pair<int, int> kEntries[] = {{0, 0}, {7, 0}, {32, 9}, {64, 37},
                                            {128, 128}, {192, 218}, {255, 255}};
    for (const auto& e : kEntries)
        EXPECT_EQ(table[e.first], e.second) << e.first;
}

TEST(AGGContextTest, ImagesAndShapesFadeWithOpacity)
{
    wxImage image = FilledImage(40, 40, 255, 255, 255);
    AGGContext context(&image, wxRect(0, 0, 40, 40));
    context.SetOpacity(50);
    context.DrawImage(wxPoint(0, 0), FilledImage(20, 20, 0, 0, 0));
    // Black at alpha 127 over white: (0 - 255) * 127 >> 8 rounds down to -127, and 255 - 127 =
    // 128. The shape below goes through the polygon fill instead and has to arrive at the same
    // grey.
    EXPECT_EQ(At(image, 10, 10), (RGB{128, 128, 128}));
    RecordingShape shape(false);
    context.SetBrush(*wxBLACK);
    context.FillShape(&shape, wxRect(20, 0, 20, 20));
    // The shape's triangle begins at x = 20, beside the picture, so this pixel has been blended
    // only once.
    EXPECT_EQ(At(image, 22, 2), (RGB{128, 128, 128}));
}

TEST(AGGContextTest, ImagesWithAlphaBlendByTheirPlane)
{
    wxImage picture = FilledImage(10, 10, 0, 0, 0);
    picture.SetAlpha();
    // Clears the 10 x 10 bytes of the new alpha plane; the loop then makes columns 5 to 9 opaque.
    std::memset(picture.GetAlpha(), 0, 100);
    for (int y = 0; y < 10; ++y)
        for (int x = 5; x < 10; ++x)
            picture.SetAlpha(x, y, 255);
    wxImage image = FilledImage(10, 10, 255, 255, 255);
    AGGContext context(&image, wxRect(0, 0, 10, 10));
    context.DrawImage(wxPoint(0, 0), picture);
    EXPECT_EQ(At(image, 1, 5), kWhiteRGB);
    EXPECT_EQ(At(image, 8, 5), kBlackRGB);
}

// ---- Image proxies -----------------------------------------------------------

class AGGContextProxyTest : public ImageMemoryTest {
protected:
    // A transformed proxy over a plain picture; the caller releases it.
    static TransformedImageProxy* MakeProxy(const wxImage& picture)
    {
        // The proxy is reference-counted, which is why the tests end with DecRef and not with
        // delete.
        return new TransformedImageProxy(RefPtr<ImageProxy>::Adopt(new PictureProxy(picture)));
    }
};

TEST_F(AGGContextProxyTest, PictureWithoutAlphaIsCutByAnOutlineShape)
{
    TransformedImageProxy* proxy = MakeProxy(FilledImage(100, 100, 0, 0, 0));
    RecordingShape shape(false);
    proxy->SetShape(&shape);
    wxImage image = FilledImage(60, 60, 255, 255, 255);
    AGGContext context(&image, wxRect(0, 0, 60, 60));
    // The outline is requested for the last rect, the box on the page, not for the picture's own
    // 100 x 100. Relative to that box, (12, 14) is (2, 4) and inside the triangle, while (45, 45)
    // is (35, 35) and beyond the diagonal.
    context.DrawImageProxy(proxy, wxRect(0, 0, 100, 100), wxRect(10, 10, 39, 39));
    EXPECT_EQ(shape.calls, std::vector<std::string>{"GenerateOutline 10,10,39,39"});
    EXPECT_EQ(At(image, 12, 14), kBlackRGB);  // inside the triangle
    EXPECT_EQ(At(image, 45, 45), kWhiteRGB);  // beyond its diagonal
    proxy->DecRef();
}

TEST_F(AGGContextProxyTest, PictureWithAlphaIsBlendedAndNotCutAgain)
{
    TransformedImageProxy* proxy = MakeProxy(FilledImage(100, 100, 0, 0, 0));
    RecordingShape shape(true);
    proxy->SetShape(&shape);
    wxImage image = FilledImage(60, 60, 255, 255, 255);
    AGGContext context(&image, wxRect(0, 0, 60, 60));
    context.DrawImageProxy(proxy, wxRect(0, 0, 100, 100), wxRect(0, 0, 40, 40));
    // A single call means the shape went into the picture's alpha as a mask and the context did
    // not cut the result a second time by asking for a fill or an outline.
    ASSERT_EQ(shape.calls.size(), 1u);
    // rfind with position 0 tests for a prefix, which leaves the rect of the mask open.
    EXPECT_EQ(shape.calls[0].rfind("RenderMask", 0), 0u) << "only the proxy asked for the mask";
    // The mask keeps the left half of the 40-wide box, so column 5 shows the picture and column 35
    // the white background.
    EXPECT_EQ(At(image, 5, 20), kBlackRGB);
    EXPECT_EQ(At(image, 35, 20), kWhiteRGB) << "transparent half";
    proxy->DecRef();
}

TEST_F(AGGContextProxyTest, LeftGradientThroughTheProxy)
{
    // The same values as when the renderer draws the picture directly: picture and box are both
    // 100 wide, so the columns compare one to one.
    const int kAlpha[] = {1, 13, 37, 69, 107, 147, 185, 218, 241, 253};
    TransformedImageProxy* proxy = MakeProxy(FilledImage(100, 100, 255, 255, 255));
    Gradient left(wxS("l"), Gradient::kLeft);
    proxy->SetGradient(&left);
    wxImage image = FilledImage(120, 120, 0, 0, 0);
    AGGContext context(&image, wxRect(0, 0, 120, 120));
    context.DrawImageProxy(proxy, wxRect(0, 0, 100, 100), wxRect(0, 0, 100, 100));
    for (int x = 0; x < 10; ++x)
        EXPECT_EQ(image.GetRed(x, 50), kAlpha[x] - 1) << "column " << x;
    EXPECT_EQ(image.GetRed(10, 50), 255);
    EXPECT_EQ(image.GetRed(99, 50), 255);
    EXPECT_EQ(image.GetRed(50, 0), 255);
    EXPECT_EQ(image.GetRed(50, 99), 255);
    proxy->DecRef();
}

// On a display that doubles the window's units the page is drawn enlarged
// by two: a picture fetched at the box's size and enlarged with the page
// blurs its edges; fetched at the display's size it is as sharp as there.
TEST_F(AGGContextProxyTest, ADeviceScaleFetchesThePictureAtTheImagesResolution)
{
    // Black columns 0 to 39, white from 40: the edge falls between the
    // box's units 3 and 4, pixels 7 and 8 of the doubled image.
    wxImage picture = FilledImage(100, 100, 255, 255, 255);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 40; ++x)
            picture.SetRGB(x, y, 0, 0, 0);
    struct Case {
        double deviceScale;
        bool sharp;
    };
    const Case kCases[] = {{2.0, true}, {1.0, false}};
    for (const Case& c : kCases) {
        TransformedImageProxy* proxy = MakeProxy(picture);
        // The grey background differs from both picture colours, so a pixel the picture fails to
        // cover cannot pass for one of them.
        wxImage image = FilledImage(20, 20, 128, 128, 128);
        AGGContext context(&image, wxRect(0, 0, 20, 20));
        context.Scale(2, 2);
        // At 2 the 10-unit box is fetched 20 pixels wide, five picture columns to a pixel: pixel 7
        // takes columns 35 to 39 and pixel 8 columns 40 to 44, so the edge falls exactly between
        // them. At 1 it is fetched 10 wide and enlarged while drawing, which mixes black and white
        // around the edge. The page scale of 2 is the same in both cases.
        context.SetDeviceScale(c.deviceScale);
        context.DrawImageProxy(proxy, wxRect(0, 0, 100, 100), wxRect(0, 0, 10, 10));
        EXPECT_EQ(At(image, 7, 5) == kBlackRGB && At(image, 8, 5) == kWhiteRGB, c.sharp)
            << c.deviceScale << ": " << int(image.GetRed(7, 5)) << " " << int(image.GetRed(8, 5));
        // Either way the picture covers the box and nothing beyond it.
        EXPECT_EQ(At(image, 0, 0), kBlackRGB);
        EXPECT_EQ(At(image, 19, 19), kWhiteRGB);
        proxy->DecRef();
    }
}

TEST_F(AGGContextProxyTest, NoProxyDrawsNothing)
{
    wxImage image = FilledImage(10, 10, 255, 255, 255);
    AGGContext context(&image, wxRect(0, 0, 10, 10));
    // A null proxy is allowed and must leave each pixel as it was.
    context.DrawImageProxy(nullptr, wxRect(0, 0, 10, 10), wxRect(0, 0, 10, 10));
    EXPECT_TRUE(SameData(image, FilledImage(10, 10, 255, 255, 255)));
}

// ---- Text ------------------------------------------------------------------

class AGGContextTextTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The loaded fonts are shared by all contexts, so they are reset before each test as well
        // as after it; fonts left behind by other tests cannot change the results.
        ResetAGGFontsForTesting();
        // The names given here are those the tests later pass to SetFont. If a font file cannot be
        // loaded, the ASSERT keeps the test body from running.
        ASSERT_TRUE(LoadAGGFontFile(DejaVuPath("DejaVuSans.ttf"), 0, wxS("sans"), false, false));
        ASSERT_TRUE(
            LoadAGGFontFile(DejaVuPath("DejaVuSerif-Bold.ttf"), 0, wxS("serif"), false, false));
    }
    void TearDown() override { ResetAGGFontsForTesting(); }
};

TEST_F(AGGContextTextTest, TextIgnoresOpacityAndAnInvalidColourDrawsNothing)
{
    wxImage image = FilledImage(120, 40, 255, 255, 255);
    AGGContext context(&image, wxRect(0, 0, 120, 40));
    context.SetFont(wxS("sans"), 20, 90, 400, false);
    // Text takes its colour from the brush, so an invalid brush colour switches it off.
    context.SetBrush(wxColour());
    context.DrawText(wxPoint(2, 2), wxS("HHHH"));
    EXPECT_TRUE(SameData(image, FilledImage(120, 40, 255, 255, 255)));

    context.SetOpacity(50);
    context.SetBrush(*wxBLACK);
    context.DrawText(wxPoint(2, 2), wxS("HHHH"));
    // Glyph edges are anti-aliased, so single pixels may be any grey. The darkest one counts: the
    // solid stems of the letters reach 0, whereas at half opacity they would stop near 128.
    int darkest = 255;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 120; ++x)
            darkest = std::min(darkest, int(image.GetRed(x, y)));
    EXPECT_EQ(darkest, 0) << "text is drawn fully opaque";
}

TEST_F(AGGContextTextTest, PartialExtentsHaveAnEntryForAMissingGlyph)
{
    wxImage image = FilledImage(10, 10, 255, 255, 255);
    AGGContext context(&image, wxRect(0, 0, 10, 10));
    context.SetFont(wxS("sans"), 12, 90, 400, false);
    // A character the font has no glyph for, placed between known ones to show that measuring goes
    // on after it.
    const wxString text = wxString(wxS("Ab")) + wxUniChar(0x10FFFD) + wxS("c");
    wxArrayInt widths;
    context.GetPartialTextExtents(text, widths);
    ASSERT_EQ(widths.size(), 4u);
    // The entries are running totals, each the width up to and including its character. The
    // missing glyph adds nothing, so its entry repeats the one before, but it must be present to
    // keep entries and characters in step.
    EXPECT_GT(widths[1], widths[0]);
    EXPECT_EQ(widths[2], widths[1]);
    EXPECT_GT(widths[3], widths[2]);
    int width = 0;
    int height = 0;
    context.GetTextExtent(text, &width, &height);
    // The total width has to agree with the last running total.
    EXPECT_EQ(width, widths[3]);
    EXPECT_GT(height, 12);
}

TEST_F(AGGContextTextTest, InterleavedContextsKeepTheirOwnFonts)
{
    // The reference picture, drawn while no other context exists in this test.
    wxImage alone = FilledImage(200, 60, 255, 255, 255);
    {
        AGGContext context(&alone, wxRect(0, 0, 200, 60));
        context.SetFont(wxS("sans"), 14, 90, 400, false);
        context.SetBrush(*wxBLACK);
        context.DrawText(wxPoint(3, 3), wxS("Preview"));
    }

    wxImage first = FilledImage(200, 60, 255, 255, 255);
    wxImage second = FilledImage(200, 60, 255, 255, 255);
    AGGContext a(&first, wxRect(0, 0, 200, 60));
    AGGContext b(&second, wxRect(0, 0, 200, 60));
    a.SetFont(wxS("sans"), 14, 90, 400, false);
    a.SetBrush(*wxBLACK);
    int widthBefore = 0;
    a.GetTextExtent(wxS("Preview"), &widthBefore, nullptr);
    // The other context selects its own face and size in between.
    b.SetFont(wxS("serif"), 30, 90, 700, false);
    b.SetBrush(*wxBLACK);
    b.DrawText(wxPoint(0, 0), wxS("Label"));
    int widthAfter = 0;
    a.GetTextExtent(wxS("Preview"), &widthAfter, nullptr);
    EXPECT_EQ(widthAfter, widthBefore);
    // The measured size is not wanted, hence the null outputs. The call makes b the last context
    // to use its font just before a draws again.
    b.GetTextExtent(wxS("x"), nullptr, nullptr);
    a.DrawText(wxPoint(3, 3), wxS("Preview"));
    // Equal pixels show that a drew with its own face, size and colour throughout.
    EXPECT_TRUE(SameData(first, alone));
}

TEST_F(AGGContextTextTest, AnUnknownFaceFallsBackToTheDefaultNotToTheLastSelected)
{
    wxImage image = FilledImage(10, 10, 255, 255, 255);
    AGGContext big(&image, wxRect(0, 0, 10, 10));
    big.SetFont(wxS("serif"), 60, 90, 400, false);
    int bigHeight = 0;
    // Measuring makes the 60-point serif face the last one used, which is the state the fallback
    // must not pick up.
    big.GetTextExtent(wxS("x"), nullptr, &bigHeight);

    AGGContext unknown(&image, wxRect(0, 0, 10, 10));
    unknown.SetFont(wxS("no such face"), 12, 90, 400, false);
    int width = 0;
    int height = 0;
    unknown.GetTextExtent(wxS("Hello"), &width, &height);
    EXPECT_GT(width, 0);
    EXPECT_GT(height, 0);
    // 12 points is a fifth of 60, so half the big height leaves ample room for differences between
    // the faces and still catches the wrong size.
    EXPECT_LT(height, bigHeight / 2) << "drew in the other context's 60-point face";
}

} // namespace
