/*
 * Checks shape outlines at two levels: the Bezier curves a shape computes for a rectangle, and the
 * vertices it then sends to a sink. A collecting sink stands in for a renderer and keeps the
 * vertices in arrival order, so the tests can compare start, end and joins. Expected coordinates
 * are worked out by hand from small rectangles, with y growing downwards. Later tests cover empty
 * rectangles, rounding to integer points and the subdivision of a single curve.
 */
#include "render/EllipseShape.h"
#include "render/FlowerShape.h"
#include "render/HeartShape.h"
#include "render/RectangleShape.h"
#include "render/StarShape.h"
#include "render/VertexSink.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

struct OutlineVertex {
    double x;
    double y;
    unsigned command;
};

class CollectingSink : public VertexSink {
public:
    void AddVertex(double x, double y, unsigned command) override
    {
        vertices.push_back(OutlineVertex{x, y, command});
    }
    std::vector<OutlineVertex> vertices;
};

// A new sink is made per call, so vertices from one shape or rectangle never mix with those of
// another.
std::vector<OutlineVertex> OutlineOf(const Shape& shape, const wxRect& rect)
{
    CollectingSink sink;
    shape.GenerateOutline(sink, rect);
    return sink.vertices;
}

// Points come in drawing order: start, first control, second control, end. EXPECT rather than
// ASSERT lets one run report each wrong coordinate.
void ExpectCurve(const CubicBezier& c, double x1, double y1, double x2, double y2, double x3,
                 double y3, double x4, double y4)
{
    EXPECT_DOUBLE_EQ(x1, c.startX);
    EXPECT_DOUBLE_EQ(y1, c.startY);
    EXPECT_DOUBLE_EQ(x2, c.control1X);
    EXPECT_DOUBLE_EQ(y2, c.control1Y);
    EXPECT_DOUBLE_EQ(x3, c.control2X);
    EXPECT_DOUBLE_EQ(y3, c.control2Y);
    EXPECT_DOUBLE_EQ(x4, c.endX);
    EXPECT_DOUBLE_EQ(y4, c.endY);
}

// Every outline is one move-to followed by line-tos, each curve ending exactly
// where the next one starts.
void ExpectWellFormed(const std::vector<OutlineVertex>& outline)
{
    // Stops here on an empty outline, because front() below needs an element.
    ASSERT_FALSE(outline.empty());
    EXPECT_EQ(VertexSink::kMoveTo, outline.front().command);
    for (size_t i = 1; i < outline.size(); ++i)
        EXPECT_EQ(VertexSink::kLineTo, outline[i].command) << "vertex " << i;
}

} // namespace

TEST(ShapeOutlineTest, Ellipse)
{
    const wxRect rect(0, 0, 100, 50);
    const std::vector<CubicBezier> curves = EllipseShape::GetCurves(rect);
    ASSERT_EQ(4u, curves.size());
    // a = round(100 * 0.223857625) = 22, b = round(50 * 0.223857625) = 11.
    ExpectCurve(curves[0], 0, 25, 0, 11, 22, 0, 50, 0);
    // The far sides mirror the rounded offsets: 100 - 22 = 78 and 50 - 11 = 39.
    ExpectCurve(curves[1], 50, 0, 78, 0, 100, 11, 100, 25);
    ExpectCurve(curves[2], 100, 25, 100, 39, 78, 50, 50, 50);
    ExpectCurve(curves[3], 50, 50, 22, 50, 0, 39, 0, 25);

    const std::vector<OutlineVertex> outline = OutlineOf(EllipseShape(), rect);
    ExpectWellFormed(outline);
    EXPECT_DOUBLE_EQ(0, outline.front().x);
    EXPECT_DOUBLE_EQ(25, outline.front().y);
    // The ellipse returns to its starting point, so the last vertex repeats the first.
    EXPECT_DOUBLE_EQ(0, outline.back().x);
    EXPECT_DOUBLE_EQ(25, outline.back().y);
}

TEST(ShapeOutlineTest, EllipseWithOddWidthUsesTheIntegerHalf)
{
    const std::vector<CubicBezier> curves = EllipseShape::GetCurves(wxRect(10, 0, 101, 51));
    EXPECT_DOUBLE_EQ(60, curves[0].endX);   // 10 + 101 / 2, not 60.5
    EXPECT_DOUBLE_EQ(25, curves[0].startY); // 0 + 51 / 2
    EXPECT_DOUBLE_EQ(60, curves[2].endX);
    // Only the middle is halved with integers. The bottom edge keeps the full height, 51, not
    // twice the truncated 25.
    EXPECT_DOUBLE_EQ(51, curves[2].endY);
}

TEST(ShapeOutlineTest, Star)
{
    const std::vector<OutlineVertex> outline = OutlineOf(StarShape(), wxRect(0, 0, 100, 100));
    // Five tips alternate with five inner points, and the first tip is not repeated at the end.
    // The indexing below also relies on this count.
    ASSERT_EQ(10u, outline.size());
    ExpectWellFormed(outline);
    EXPECT_DOUBLE_EQ(50, outline[0].x); // top tip
    EXPECT_DOUBLE_EQ(0, outline[0].y);
    // Inner point at -pi/2 + pi/5:
    // (50 + round(50 cos(-0.3 pi) 0.5), 50 + round(50 sin(-0.3 pi) 0.5)).
    EXPECT_DOUBLE_EQ(65, outline[1].x);
    // The offset is rounded before the centre is added: 50 sin(-0.3 pi) 0.5 is about -20.2, which
    // becomes -20 and gives 30.
    EXPECT_DOUBLE_EQ(30, outline[1].y);
    // Next tip, clockwise on screen: (50 + round(50 cos(-0.1 pi)), 50 + round(50 sin(-0.1 pi))).
    EXPECT_DOUBLE_EQ(98, outline[2].x);
    EXPECT_DOUBLE_EQ(35, outline[2].y);
    // The bottom inner point lies straight below the centre at half the radius.
    EXPECT_DOUBLE_EQ(50, outline[5].x);
    // Five steps of pi/5 from the top make half a turn, so this is 50 + 25.
    EXPECT_DOUBLE_EQ(75, outline[5].y);
}

TEST(ShapeOutlineTest, RoundedRectangleRadiusFollowsTheShorterSide)
{
    // r = min(600, 60) / 6 = 10, q = 2.5.
    const std::vector<CubicBezier> curves = RectangleShape::GetCurves(wxRect(0, 0, 600, 60));
    ASSERT_EQ(4u, curves.size());
    // q is how far the control points stay from the corner, while the curve starts and ends r away
    // from it.
    ExpectCurve(curves[0], 0, 10, 0, 2.5, 2.5, 0, 10, 0);
    // The top side has no curve of its own: it is the line-to from (10, 0), where the first corner
    // ends, to this start at (590, 0).
    ExpectCurve(curves[1], 590, 0, 597.5, 0, 600, 2.5, 600, 10);
    ExpectCurve(curves[2], 600, 50, 600, 57.5, 597.5, 60, 590, 60);
    ExpectCurve(curves[3], 10, 60, 2.5, 60, 0, 57.5, 0, 50);

    const std::vector<OutlineVertex> outline = OutlineOf(RectangleShape(), wxRect(0, 0, 600, 60));
    ExpectWellFormed(outline);
    EXPECT_DOUBLE_EQ(0, outline.front().x);
    EXPECT_DOUBLE_EQ(10, outline.front().y);
    EXPECT_DOUBLE_EQ(0, outline.back().x);
    // The outline stops at (0, 50), not at its start (0, 10), so the left side is left to whoever
    // closes the polygon.
    EXPECT_DOUBLE_EQ(50, outline.back().y);
}

TEST(ShapeOutlineTest, Flower)
{
    const std::vector<CubicBezier> curves = FlowerShape::GetCurves(wxRect(0, 0, 100, 100));
    ASSERT_EQ(6u, curves.size());
    EXPECT_DOUBLE_EQ(30, curves[0].startX);
    // The expected value is written to five decimals, hence a tolerance instead of an exact
    // comparison.
    EXPECT_NEAR(18.30127, curves[0].startY, 1e-5);
    // The first petal's control points lie above the rectangle.
    EXPECT_NEAR(-4.57531, curves[0].control1Y, 1e-5);
    EXPECT_NEAR(-4.57531, curves[0].control2Y, 1e-5);
    // The control points sit straight above the petal's ends, at x = 30 and x = 70, symmetric
    // about the centre at 50.
    EXPECT_DOUBLE_EQ(30, curves[0].control1X);
    EXPECT_DOUBLE_EQ(70, curves[0].control2X);
    EXPECT_DOUBLE_EQ(70, curves[0].endX);
    // The second petal ends at the right-hand point.
    EXPECT_DOUBLE_EQ(90, curves[1].endX);
    EXPECT_DOUBLE_EQ(50, curves[1].endY);
    // The petals close on the first point.
    EXPECT_DOUBLE_EQ(curves[0].startX, curves[5].endX);
    EXPECT_DOUBLE_EQ(curves[0].startY, curves[5].endY);

    const std::vector<OutlineVertex> outline = OutlineOf(FlowerShape(), wxRect(0, 0, 100, 100));
    ExpectWellFormed(outline);
    EXPECT_DOUBLE_EQ(curves[0].startY, outline.front().y);
}

TEST(ShapeOutlineTest, Heart)
{
    // u = 10, v = 10.
    const std::vector<CubicBezier> curves = HeartShape::GetCurves(wxRect(0, 0, 80, 60));
    ASSERT_EQ(4u, curves.size());
    // The four points are evenly spaced on one line, each step (-10, -10), so this side of the
    // heart is straight.
    ExpectCurve(curves[0], 40, 60, 30, 50, 20, 40, 10, 30);
    ExpectCurve(curves[1], 10, 30, -10, 10, 20, -10, 40, 10); // left lobe to the notch
    // Mirrors the left lobe about x = 40: control x values 20 and -10 become 80 - 20 = 60 and 80 +
    // 10 = 90, outside the rectangle.
    ExpectCurve(curves[2], 40, 10, 60, -10, 90, 10, 70, 30);
    ExpectCurve(curves[3], 70, 30, 60, 40, 50, 50, 40, 60);

    const std::vector<OutlineVertex> outline = OutlineOf(HeartShape(), wxRect(0, 0, 80, 60));
    ExpectWellFormed(outline);
    EXPECT_DOUBLE_EQ(40, outline.front().x);
    EXPECT_DOUBLE_EQ(60, outline.front().y);
}

TEST(ShapeOutlineTest, CurvesRepeatTheJoinPoint)
{
    // Each segment is fed with its start point, so the end of one curve appears
    // again as the start of the next.
    const std::vector<OutlineVertex> outline = OutlineOf(HeartShape(), wxRect(0, 0, 80, 60));
    int notch = 0;
    for (const OutlineVertex& v : outline) {
        if (v.x == 40 && v.y == 10)
            ++notch;
    }
    // One hit is the end of the left lobe, the other the start of the right one. Dropping
    // duplicate vertices would give 1.
    EXPECT_EQ(2, notch);
}

TEST(ShapeOutlineTest, ZeroAreaGivesNoOutline)
{
    // Array elements are built directly from the temporaries; a vector's initializer list would
    // have to copy the unique_ptrs, which does not compile.
    const std::unique_ptr<Shape> shapes[] = {
        std::make_unique<EllipseShape>(), std::make_unique<FlowerShape>(),
        std::make_unique<HeartShape>(),   std::make_unique<RectangleShape>(),
        std::make_unique<StarShape>(),
    };
    for (const auto& shape : shapes) {
        SCOPED_TRACE(shape->GetName().utf8_str().data());
        // Zero width, zero height and a negative width must behave alike.
        for (const wxRect rect : {wxRect(5, 5, 0, 40), wxRect(5, 5, 40, 0), wxRect(0, 0, -3, 10)}) {
            EXPECT_TRUE(OutlineOf(*shape, rect).empty());
            // The result is dereferenced, so an empty outline has to be an empty list, not a null
            // pointer.
            EXPECT_TRUE(shape->GetOutline(rect)->empty());
            EXPECT_TRUE(shape->GetRealOutline(rect)->empty());
        }
    }
}

namespace {

// Emits fixed vertices, to check how GetOutline rounds.
class FixedOutlineShape : public AGGPolygonShape {
public:
    FixedOutlineShape() : AGGPolygonShape("fixed") {}
    void GenerateOutline(VertexSink& sink, const wxRect& /*rect*/) const override
    {
        sink.AddVertex(-2.5, 2.5, VertexSink::kMoveTo);
        sink.AddVertex(1.49, -1.5, VertexSink::kLineTo);
        sink.AddVertex(0.5, -0.49, VertexSink::kLineTo);
    }
};

} // namespace

TEST(ShapeOutlineTest, GetOutlineRoundsHalvesAwayFromZero)
{
    const FixedOutlineShape shape;
    const std::unique_ptr<PointList> points = shape.GetOutline(wxRect(0, 0, 1, 1));
    std::vector<wxPoint> got;
    for (const wxPoint* p : *points)
        got.push_back(*p);
    // Negative halves tell the rounding rules apart: floor(v + 0.5) would turn -2.5 into -2 and
    // -1.5 into -1. Rounding halves to even would make the first point (-2, 2).
    EXPECT_EQ((std::vector<wxPoint>{{-3, 3}, {1, -2}, {1, 0}}), got);

    const std::unique_ptr<RealPointList> real = shape.GetRealOutline(wxRect(0, 0, 1, 1));
    ASSERT_EQ(3u, real->size());
    // The real outline keeps the fractions that GetOutline rounds off.
    EXPECT_EQ(wxRealPoint(-2.5, 2.5), *real->front());
}

TEST(ShapeOutlineTest, CubicBezierFeedsStartThenSubdivisionToTheEnd)
{
    const CubicBezier curve(0, 0, 0, 100, 100, 100, 100, 0);
    CollectingSink sink;
    // With false the start point arrives as a line-to, which lets a curve continue an outline
    // already begun.
    curve.FeedTo(sink, false);
    ASSERT_GT(sink.vertices.size(), 4u);
    EXPECT_EQ(VertexSink::kLineTo, sink.vertices.front().command);
    EXPECT_DOUBLE_EQ(0, sink.vertices.front().x);
    EXPECT_DOUBLE_EQ(100, sink.vertices.back().x);
    EXPECT_DOUBLE_EQ(0, sink.vertices.back().y);
    // The start point is sent once, not again by the subdivision.
    EXPECT_FALSE(sink.vertices[1].x == 0 && sink.vertices[1].y == 0);
    // The curve's top lies at 3/4 of the control height.
    double top = 0;
    for (const OutlineVertex& v : sink.vertices)
        top = std::max(top, v.y);
    // At the midpoint y is 3/8 * 100 + 3/8 * 100 = 75. The tolerance allows for vertices that fall
    // slightly beside the top.
    EXPECT_NEAR(75, top, 0.5);
}
