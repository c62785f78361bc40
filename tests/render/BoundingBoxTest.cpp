/*
 * Tests how a bounding box grows from points and rectangles, from its inverted empty state to
 * coordinates beyond int.
 */
#include "render/BoundingBox.h"

#include <gtest/gtest.h>

TEST(BoundingBoxTest, EmptyBoxSpansMinusTwoToThe29)
{
    const BoundingBox box;
    // The minimum starts at 2^28 and the maximum at -2^28, hence the negative size.
    EXPECT_EQ(wxRect(268435456, 268435456, -536870912, -536870912), box.GetRect());
}

TEST(BoundingBoxTest, FirstPointSetsBothBounds)
{
    BoundingBox box;
    box.AddPoint(wxPoint(5, 7));
    EXPECT_EQ(wxRect(5, 7, 0, 0), box.GetRect());
    box.AddPoint(wxPoint(-3, 20));
    EXPECT_EQ(wxRect(-3, 7, 8, 13), box.GetRect());
}

TEST(BoundingBoxTest, RectangleCoversItsFarCorner)
{
    BoundingBox box;
    box.AddRect(wxRect(0, 0, 10, 10));
    EXPECT_EQ(wxRect(0, 0, 10, 10), box.GetRect());
    box.AddRect(wxRect(20, -5, 1, 1));
    // Right edge 20 + 1 = 21; vertically from -5 to 10, so 15.
    EXPECT_EQ(wxRect(0, -5, 21, 15), box.GetRect());
}

TEST(BoundingBoxTest, FarRectangleSaturates)
{
    BoundingBox box;
    box.AddRect(wxRect(2000000000, 0, 2000000000, 1));
    // 4000000000 does not fit into int.
    EXPECT_EQ(2147483647, box.maxX);
    box.AddPoint(wxPoint(-2000000000, 0));
    EXPECT_EQ(2147483647, box.GetRect().width);
}
