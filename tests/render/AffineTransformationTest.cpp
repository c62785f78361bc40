// The device-context drawing's matrix and the element transform: each step
// against hand-computed matrices, and the order in which steps act.

#include "render/AffineTransformation.h"
#include "render/ElementTransform.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The arguments follow the constructor's order. A point maps to x' = m00 x + m01 y + tx and y' =
// m10 x + m11 y + ty. The tolerance absorbs rounding such as the cosine of M_PI / 2, which is not
// exactly 0.
void ExpectMatrix(const AffineTransformation& m, double m00, double m01, double m10, double m11,
                  double tx, double ty)
{
    EXPECT_NEAR(m.m00, m00, 1e-12);
    EXPECT_NEAR(m.m01, m01, 1e-12);
    EXPECT_NEAR(m.m10, m10, 1e-12);
    EXPECT_NEAR(m.m11, m11, 1e-12);
    EXPECT_NEAR(m.tx, tx, 1e-12);
    EXPECT_NEAR(m.ty, ty, 1e-12);
}

// Six different values, so that a swapped or transposed element changes a result. The steps modify
// the object they are called on, which is why the tests work on copies.
const AffineTransformation kSampleTransform(1, 2, 3, 4, 5, 6);

} // namespace

TEST(AffineTransformation, EachStepAgainstHandComputedMatrices)
{
    // The offset passes through the existing matrix: tx = 5 + 1 × 1 - 1 × 2 and ty = 6 + 1 × 3 - 1
    // × 4.
    ExpectMatrix(AffineTransformation(kSampleTransform).Translate(1, -1), 1, 2, 3, 4, 5 + 1 - 2, 6 + 3 - 4);
    ExpectMatrix(AffineTransformation(kSampleTransform).Scale(2, 10), 2, 20, 6, 40, 5, 6);
    // Each column takes in a multiple of the other: m00 = 1 + 3 × 2 = 7 and m01 = 2 × 1 + 2 = 4.
    ExpectMatrix(AffineTransformation(kSampleTransform).Shear(2, 3), 7, 4, 15, 10, 5, 6);
    // A quarter turn: m00' = m00 c - m01 s, m01' = m00 s + m01 c, ...
    ExpectMatrix(AffineTransformation(kSampleTransform).Rotate(M_PI / 2), -2, 1, -4, 3, 5, 6);
    // The argument is applied first, so its offset is mapped by the sample: tx = 5 + 1 × 10 + 2 ×
    // 20 = 55.
    ExpectMatrix(AffineTransformation(kSampleTransform).Concatenate(AffineTransformation(2, 0, 0, 3, 10, 20)),
                 2, 6, 6, 12, 55, 116);
}

TEST(AffineTransformation, ANewStepActsBeforeTheExistingMapping)
{
    // Translate, then Scale: user points are scaled first.
    const AffineTransformation m = AffineTransformation().Translate(10, 0).Scale(2, 2);
    const wxRealPoint p = m.Map(1, 1);
    EXPECT_DOUBLE_EQ(p.x, 12);
    EXPECT_DOUBLE_EQ(p.y, 2);

    // The same rule with general matrices: inner takes (3, -4) to (4.5, -27), and the sample takes
    // that to (-44.5, -88.5).
    const AffineTransformation inner(0.5, 1, -2, 3, 7, -9);
    const AffineTransformation combined = AffineTransformation(kSampleTransform).Concatenate(inner);
    const wxRealPoint viaInner = inner.Map(3, -4);
    const wxRealPoint expected = kSampleTransform.Map(viaInner.x, viaInner.y);
    const wxRealPoint actual = combined.Map(3, -4);
    EXPECT_NEAR(actual.x, expected.x, 1e-9);
    EXPECT_NEAR(actual.y, expected.y, 1e-9);
}

TEST(AffineTransformation, PositiveRotationTurnsCounterClockwiseOnScreen)
{
    const wxRealPoint p = AffineTransformation().Rotate(M_PI / 2).Map(1, 0);
    EXPECT_NEAR(p.x, 0, 1e-12);
    EXPECT_NEAR(p.y, -1, 1e-12); // up, on a screen whose y grows downward
}

TEST(ElementTransform, AnglesAreNormalisedToWholeDegrees)
{
    struct Case {
        int degrees;
        int stored;
    };
    // The extremes cannot simply be negated or shifted by a full turn without overflow. INT32_MIN
    // leaves a remainder of -128, which becomes 232 after adding 360.
    const Case kCases[] = {{0, 0}, {-90, 270}, {720, 0}, {359, 359}, {360, 0}, {-1, 359},
                           {-720, 0}, {450, 90}, {INT32_MIN, 232}, {INT32_MAX, 127}};
    for (const Case& c : kCases) {
        ElementTransform t;
        t.SetAngle(c.degrees);
        EXPECT_EQ(t.GetAngle(), c.stored) << c.degrees;
        EXPECT_NEAR(t.GetSine(), std::sin(c.stored * M_PI / 180), 1e-12) << c.degrees;
        EXPECT_NEAR(t.GetCosine(), std::cos(c.stored * M_PI / 180), 1e-12) << c.degrees;
    }
    ElementTransform t;
    t.SetAngleFromVector(0, 1);
    EXPECT_EQ(t.GetAngle(), 90);
    t.SetAngleFromVector(-1, -1);
    EXPECT_EQ(t.GetAngle(), 225); // -135 normalised
}

TEST(ElementTransform, MapAndUnmapAreInverse)
{
    ElementTransform t;
    t.SetAngle(90);
    // The turn goes the same way as a positive AffineTransformation::Rotate: a point on the right
    // moves up.
    EXPECT_EQ(t.Map(wxPoint(10, 0)), wxPoint(0, -10));
    EXPECT_EQ(t.Unmap(wxPoint(0, -10)), wxPoint(10, 0));

    // With a centre, a scale and an offset, and an angle off the quarter turns.
    t.SetAngle(30);
    t.SetCentre(wxPoint(50, 40));
    t.SetScale(2, 0.5);
    t.SetOffset(wxPoint(-7, 11));
    // The centre does not move under rotation, so only scale and offset act on it, giving (93,
    // 31).
    EXPECT_EQ(t.Map(wxPoint(50, 40)), wxPoint(50 * 2 - 7, 40 / 2 + 11));
    for (const wxPoint p : {wxPoint(0, 0), wxPoint(120, -30), wxPoint(61, 77)}) {
        const wxPoint back = t.Unmap(t.Map(p));
        // wxPoint holds whole numbers, so Map drops fractions, and undoing the y scale of 0.5
        // doubles that loss. The round trip is therefore only close, not exact.
        EXPECT_LE(std::abs(back.x - p.x), 3) << p.x << "," << p.y;
        EXPECT_LE(std::abs(back.y - p.y), 3) << p.x << "," << p.y;
    }
}
