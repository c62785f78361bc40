// Cut-outs for the device-context drawing: every built-in shape masks
// exactly what lies outside its integer outline (away from the edge), and
// the mask colour never eats a pixel of the picture.

#include "tests/render/ImageMemoryFixture.h"
#include "tests/render/PictureProxy.h"

#include "render/BuiltinObjects.h"
#include "render/ImageMasks.h"
#include "render/Shape.h"
#include "render/TransformedImageProxy.h"

#include <cmath>
#include <memory>
#include <vector>

namespace {

// Odd-even inside test of the point (px, py) for a closed polygon.
bool InsidePolygon(const std::vector<wxPoint>& polygon, double px, double py)
{
    bool inside = false;
    for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const wxPoint& a = polygon[i];
        const wxPoint& b = polygon[j];
        if ((a.y > py) != (b.y > py)) {
            const double x = a.x + (py - a.y) * double(b.x - a.x) / double(b.y - a.y);
            if (px < x)
                inside = !inside;
        }
    }
    return inside;
}

// The distance of (px, py) to the nearest edge of the polygon.
double DistanceToEdge(const std::vector<wxPoint>& polygon, double px, double py)
{
    double best = 1e9;
    for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const double ax = polygon[j].x, ay = polygon[j].y;
        const double dx = polygon[i].x - ax, dy = polygon[i].y - ay;
        const double length = dx * dx + dy * dy;
        double t = length > 0 ? ((px - ax) * dx + (py - ay) * dy) / length : 0;
        t = std::max(0.0, std::min(1.0, t));
        best = std::min(best, std::hypot(px - (ax + t * dx), py - (ay + t * dy)));
    }
    return best;
}

bool ShowsMaskColour(const wxImage& image, int x, int y)
{
    return image.GetRed(x, y) == image.GetMaskRed() && image.GetGreen(x, y) == image.GetMaskGreen()
        && image.GetBlue(x, y) == image.GetMaskBlue();
}

using ImageMasksTest = ImageMemoryTest;

} // namespace

TEST_F(ImageMasksTest, VisiblePixelsAreTheInsideOfEachBuiltinOutline)
{
    RegisterBuiltinObjects();
    const wxSize size(120, 90);
    for (const char* name : {"ellipse", "heart", "star", "rounded", "flower"}) {
        Shape* shape = FindShape(name);
        ASSERT_NE(shape, nullptr) << name;
        // Through the display proxy, as the device-context drawing gets it:
        // the product is one pixel larger, the shape laid into all of it.
        auto picture = MakeRef<PictureProxy>(MakeCoordinateImage(size.x, size.y));
        auto display = MakeRef<TransformedImageProxy>(RefPtr<ImageProxy>(picture));
        display->SetShape(shape);
        const ImagePtr cut = display->GetSubImage(wxRect(wxPoint(0, 0), size), size - wxSize(1, 1));
        ASSERT_EQ(cut->GetSize(), size);
        ASSERT_TRUE(cut->HasMask());

        std::vector<wxPoint> polygon;
        const std::unique_ptr<PointList> outline = shape->GetOutline(wxRect(wxPoint(0, 0), size));
        for (const wxPoint* p : *outline)
            polygon.push_back(*p);
        ASSERT_GE(polygon.size(), 3u) << name;
        int checked = 0, inside = 0;
        for (int y = 0; y < size.y; ++y) {
            for (int x = 0; x < size.x; ++x) {
                const double cx = x + 0.5, cy = y + 0.5;
                if (DistanceToEdge(polygon, cx, cy) < 1.0)
                    continue; // along the edge either answer is right
                ++checked;
                const bool in = InsidePolygon(polygon, cx, cy);
                inside += in;
                ASSERT_EQ(!ShowsMaskColour(*cut, x, y), in) << name << " at " << x << "," << y;
            }
        }
        EXPECT_GT(inside, checked / 5) << name;
        EXPECT_GT(checked - inside, 0) << name;
    }
}

TEST_F(ImageMasksTest, MaskColourIsFreedInThePicture)
{
    wxImage image(3, 1);
    image.SetRGB(0, 0, 1, 254, 3);
    image.SetRGB(1, 0, 9, 9, 9);
    image.SetRGB(2, 0, 1, 254, 3);
    ReserveMaskColour(image);
    ASSERT_TRUE(image.HasMask());
    for (int x = 0; x < 3; ++x)
        EXPECT_FALSE(ShowsMaskColour(image, x, 0)) << x;
    EXPECT_EQ(PixelOf(image, 0, 0), wxColour(1, 254, 4));
}

TEST_F(ImageMasksTest, EmptyOutlineMasksEverything)
{
    RegisterBuiltinObjects();
    wxImage image(10, 10);
    MaskOutsideShape(image, *FindShape("ellipse"), wxRect(0, 0, 0, 10));
    for (int x = 0; x < 10; ++x)
        EXPECT_TRUE(ShowsMaskColour(image, x, 5));
}
