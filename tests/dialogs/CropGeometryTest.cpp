// The crop box's numbers without a window: the crop in picture pixels, the
// picture and the crop on the panel, and what drags do to them.

#include "dialogs/CropGeometry.h"

#include <gtest/gtest.h>

namespace {

// A 6000 x 4000 photo in a 400 x 300 panel: the picture is shown at
// (0, 16, 400, 267), scale 1/15.
const wxSize kPhoto(6000, 4000);
const wxRect kPanel(0, 0, 400, 300);

CropGeometry MakeGeometry(const wxSize& picture, const wxSize& box, int maxScaling)
{
    CropGeometry geometry;
    geometry.Reset(picture, box);
    geometry.SetMaxScaling(maxScaling);
    geometry.Layout(kPanel);
    return geometry;
}

// A square box at scaling 4 with the crop (1500, 1000, 2000, 2000), which
// lies on the panel at (100, 83, 133, 133) inside the frame (98, 81, 137, 137).
CropGeometry MakeDraggable(int maxScaling = 4)
{
    CropGeometry geometry = MakeGeometry(kPhoto, wxSize(1000, 1000), maxScaling);
    geometry.SetCropRect(wxRect(1500, 1000, 2000, 0));
    return geometry;
}

} // namespace

TEST(CropGeometryTest, StartsWithTheLargestCentredCrop)
{
    struct Case {
        wxSize picture, box;
        wxRect crop;
    };
    const Case cases[] = {
        {kPhoto, {1000, 1000}, {1000, 0, 4000, 4000}},
        // A box wider than the picture's ratio takes the picture's full width.
        {kPhoto, {3000, 1000}, {0, 1000, 6000, 2000}},
        {{4000, 6000}, {1500, 1000}, {0, 1666, 4000, 2667}},
        {{1, 1}, {1000, 1000}, {0, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        CropGeometry geometry;
        geometry.Reset(c.picture, c.box);
        EXPECT_EQ(geometry.GetCropRect(), c.crop) << c.box.x << "x" << c.box.y;
        EXPECT_EQ(geometry.GetMaxCropSize(), c.crop.GetSize());
    }
}

TEST(CropGeometryTest, SetCropRectKeepsTheCropInsideAndInRatio)
{
    struct Case {
        wxRect given, expected;
        const char* why;
    };
    const Case cases[] = {
        {{100, 200, 0, 0}, {100, 0, 4000, 4000}, "width 0 is the largest crop"},
        {{10, 20, 5000, 7}, {10, 0, 4000, 4000}, "beyond the maximum is the maximum"},
        {{0, 0, 4000, 0}, {0, 0, 4000, 4000}, "exactly the maximum"},
        {{5500, 3500, 1000, 0}, {5000, 3000, 1000, 1000}, "pulled back at right and bottom"},
        {{-50, -20, 1000, 0}, {-50, -20, 1000, 1000}, "a negative origin stays"},
        {{0, 0, -5, 0}, {0, 0, 4000, 4000}, "a negative width counts as none"},
    };
    for (const Case& c : cases) {
        CropGeometry geometry = MakeGeometry(kPhoto, wxSize(1000, 1000), 4);
        geometry.SetCropRect(c.given);
        EXPECT_EQ(geometry.GetCropRect(), c.expected) << c.why;
    }
}

TEST(CropGeometryTest, MaxScalingGivesTheMinimumCrop)
{
    struct Case {
        int scaling;
        wxSize minimum;
    };
    const Case cases[] = {{3, {333, 250}}, {7, {142, 107}}, {1, {1000, 750}}, {0, {1000, 750}}};
    for (const Case& c : cases) {
        CropGeometry geometry = MakeGeometry(kPhoto, wxSize(1000, 750), c.scaling);
        EXPECT_EQ(geometry.GetMinCropSize(), c.minimum) << c.scaling;
    }
}

TEST(CropGeometryTest, SetBoxSizeKeepsTheZoom)
{
    struct Case {
        wxSize box;
        wxRect crop;
        wxSize maximum;
    };
    const Case cases[] = {
        // A 100-pixel border on each side: the crop shrinks in the same ratio.
        {{800, 800}, {1000, 500, 1600, 1600}, {4000, 4000}},
        {{1000, 500}, {1000, 500, 2000, 1000}, {6000, 3000}},
        {{2000, 2000}, {1000, 0, 4000, 4000}, {4000, 4000}},
    };
    for (const Case& c : cases) {
        CropGeometry geometry = MakeGeometry(kPhoto, wxSize(1000, 1000), 4);
        geometry.SetCropRect(wxRect(1000, 500, 2000, 0));
        geometry.SetBoxSize(c.box);
        EXPECT_EQ(geometry.GetCropRect(), c.crop) << c.box.x;
        EXPECT_EQ(geometry.GetMaxCropSize(), c.maximum) << c.box.x;
        EXPECT_EQ(geometry.GetMinCropSize(), wxSize(c.box.x / 4, c.box.y / 4));
    }
}

TEST(CropGeometryTest, TurningResetsTheCrop)
{
    CropGeometry geometry = MakeGeometry(kPhoto, wxSize(1500, 1000), 4);
    geometry.SetCropRect(wxRect(100, 100, 1500, 0));
    geometry.SetPictureSize(wxSize(4000, 6000));
    EXPECT_EQ(geometry.GetPictureRect(), wxRect(0, 0, 4000, 6000));
    EXPECT_EQ(geometry.GetCropRect(), wxRect(0, 1666, 4000, 2667));
    EXPECT_EQ(geometry.GetMaxCropSize(), wxSize(4000, 2667));
}

TEST(CropGeometryTest, LayoutPlacesPictureCropAndScreenLimits)
{
    struct Case {
        wxSize picture, box;
        int scaling;
        wxRect panel, display, screenCrop;
        wxSize screenMax, minScreen;
    };
    const Case cases[] = {
        // 10 pixels kept free above and below; the minimum 250 x 250 shows as
        // 16.7 pixels, rounded, plus 1.
        {kPhoto, {1000, 1000}, 4, kPanel, {0, 16, 400, 267}, {67, 16, 267, 267}, {267, 267},
         {18, 18}},
        // A minimum wider than high: L is the display's width.
        {kPhoto, {1500, 1000}, 2, kPanel, {0, 16, 400, 267}, {0, 16, 400, 267}, {400, 267},
         {51, 34}},
        {kPhoto, {1000, 1000}, 4, {20, 30, 400, 300}, {20, 46, 400, 267}, {87, 46, 267, 267},
         {267, 267}, {18, 18}},
        // A box larger than the picture: the minimum screen crop is limited
        // to the screen maximum.
        {kPhoto, {8000, 8000}, 1, kPanel, {0, 16, 400, 267}, {67, 16, 267, 267}, {267, 267},
         {267, 267}},
    };
    for (const Case& c : cases) {
        CropGeometry geometry;
        geometry.Reset(c.picture, c.box);
        geometry.SetMaxScaling(c.scaling);
        geometry.Layout(c.panel);
        EXPECT_EQ(geometry.GetDisplayRect(), c.display) << c.box.x;
        EXPECT_EQ(geometry.GetScreenCrop(), c.screenCrop) << c.box.x;
        EXPECT_EQ(geometry.GetScreenMaxSize(), c.screenMax) << c.box.x;
        EXPECT_EQ(geometry.GetMinScreenCropSize(), c.minScreen) << c.box.x;
    }
}

TEST(CropGeometryTest, FrameThicknessFollowsTheBorder)
{
    struct Case {
        int border, thickness;
    };
    // The screen crop is 133 pixels wide for a 1000-pixel box.
    const Case cases[] = {{0, 2}, {5, 2}, {100, 13}, {500, 67}};
    for (const Case& c : cases) {
        CropGeometry geometry = MakeDraggable();
        geometry.SetBorderWidth(c.border);
        wxRect outer;
        EXPECT_EQ(geometry.GetFrameRect(&outer), c.thickness) << c.border;
        EXPECT_EQ(outer, wxRect(100, 83, 133, 133).Inflate(c.thickness)) << c.border;
    }
}

TEST(CropGeometryTest, PressesPickTheDragMode)
{
    struct Case {
        int scaling;
        wxPoint at;
        CropGeometry::DragMode mode;
        CropGeometry::Pointer pointer;
    };
    const Case cases[] = {
        {4, {160, 150}, CropGeometry::kMove, CropGeometry::kMovePointer},
        {4, {160, 83}, CropGeometry::kTop, CropGeometry::kVertical},
        {4, {160, 216}, CropGeometry::kBottom, CropGeometry::kVertical},
        {4, {100, 150}, CropGeometry::kLeft, CropGeometry::kHorizontal},
        {4, {232, 150}, CropGeometry::kRight, CropGeometry::kHorizontal},
        // Corners drag the top or bottom edge.
        {4, {100, 83}, CropGeometry::kTop, CropGeometry::kVertical},
        {4, {232, 216}, CropGeometry::kBottom, CropGeometry::kVertical},
        {4, {10, 10}, CropGeometry::kNone, CropGeometry::kArrow},
        {4, {235, 150}, CropGeometry::kNone, CropGeometry::kArrow},
        // Only moving: every band moves.
        {0, {160, 83}, CropGeometry::kMove, CropGeometry::kMovePointer},
        {0, {100, 150}, CropGeometry::kMove, CropGeometry::kMovePointer},
        {0, {10, 10}, CropGeometry::kNone, CropGeometry::kArrow},
    };
    for (const Case& c : cases) {
        CropGeometry geometry = MakeDraggable(c.scaling);
        EXPECT_EQ(geometry.PointerAt(c.at), c.pointer) << c.at.x << "," << c.at.y;
        EXPECT_EQ(geometry.Press(c.at), c.mode != CropGeometry::kNone);
        EXPECT_EQ(geometry.GetDragMode(), c.mode) << c.at.x << "," << c.at.y;
    }
}

TEST(CropGeometryTest, DragsStayInTheDisplayAndAboveTheMinimum)
{
    struct Case {
        const char* what;
        wxRect crop; // picture pixels, height from the ratio
        wxPoint press, to;
        wxRect screenCrop;
    };
    // The display is (0, 16, 400, 267); the minimum screen crop 18 x 18.
    const Case cases[] = {
        {"move", {1500, 1000, 2000, 0}, {160, 150}, {200, 150}, {140, 83, 133, 133}},
        {"move beyond", {1500, 1000, 2000, 0}, {160, 150}, {1000, 1000}, {267, 150, 133, 133}},
        {"top", {1500, 1000, 2000, 0}, {160, 83}, {160, 30}, {100, 30, 186, 186}},
        {"top at the right edge", {4000, 2000, 1500, 0}, {300, 149}, {300, 0},
         {267, 116, 133, 133}},
        {"bottom at the right edge", {4000, 2000, 1500, 0}, {300, 249}, {300, 400},
         {267, 149, 133, 133}},
        {"bottom to the minimum", {4000, 2000, 1500, 0}, {300, 249}, {300, 0},
         {267, 149, 18, 18}},
        {"right at the bottom edge", {1500, 1000, 2000, 0}, {232, 150}, {500, 150},
         {100, 83, 200, 200}},
        {"left at the bottom edge", {1500, 1000, 2000, 0}, {100, 150}, {0, 150},
         {33, 83, 200, 200}},
        {"left to the minimum", {1500, 1000, 2000, 0}, {100, 150}, {399, 150},
         {215, 83, 18, 18}},
    };
    for (const Case& c : cases) {
        CropGeometry geometry = MakeGeometry(kPhoto, wxSize(1000, 1000), 4);
        geometry.SetCropRect(c.crop);
        const wxRect before = geometry.GetCropRect();
        ASSERT_TRUE(geometry.Press(c.press)) << c.what;
        geometry.Drag(c.to);
        EXPECT_EQ(geometry.GetScreenCrop(), c.screenCrop) << c.what;
        EXPECT_EQ(geometry.GetCropRect(), before) << c.what << ": changed before release";
        EXPECT_TRUE(geometry.GetDisplayRect().Contains(geometry.GetScreenCrop())) << c.what;
    }
}

TEST(CropGeometryTest, ReleaseConvertsToPicturePixels)
{
    CropGeometry geometry = MakeDraggable();
    ASSERT_TRUE(geometry.Press(wxPoint(160, 150)));
    EXPECT_FALSE(geometry.Press(wxPoint(160, 150))) << "a press during a drag";
    geometry.Drag(wxPoint(1000, 1000));
    EXPECT_TRUE(geometry.Release());
    // The display is 267 high for 4000 picture pixels: f = 4000 / 267.
    EXPECT_EQ(geometry.GetCropRect(), wxRect(4000, 2007, 1993, 1993));
    EXPECT_FALSE(geometry.IsDragging());
    EXPECT_FALSE(geometry.Release());
    // The screen crop snaps to the converted crop.
    EXPECT_EQ(geometry.GetScreenCrop(), wxRect(267, 150, 133, 133));

    // Dragged against the display's edges, the crop is clamped to the picture.
    CropGeometry whole = MakeDraggable();
    ASSERT_TRUE(whole.Press(wxPoint(232, 216)));
    whole.Drag(wxPoint(1000, 1000));
    ASSERT_TRUE(whole.Release());
    const wxRect crop = whole.GetCropRect();
    EXPECT_LE(crop.x + crop.width, kPhoto.x + 15);
    EXPECT_LE(crop.height, kPhoto.y);
}

TEST(CropGeometryTest, CancelRestoresTheScreenCrop)
{
    CropGeometry geometry = MakeDraggable();
    ASSERT_TRUE(geometry.Press(wxPoint(232, 150)));
    geometry.Drag(wxPoint(300, 150));
    EXPECT_NE(geometry.GetScreenCrop(), wxRect(100, 83, 133, 133));
    EXPECT_TRUE(geometry.Cancel());
    EXPECT_EQ(geometry.GetScreenCrop(), wxRect(100, 83, 133, 133));
    EXPECT_EQ(geometry.GetCropRect(), wxRect(1500, 1000, 2000, 2000));
    EXPECT_FALSE(geometry.Cancel());
}

// A box whose border takes its whole size, or a picture that did not load,
// has no crop to edit: the crop stays as it was and presses are refused.
TEST(CropGeometryTest, EmptyBoxOrPictureKeepsTheCrop)
{
    struct Case {
        wxSize picture, box;
    };
    const Case cases[] = {{{0, 0}, {1000, 1000}}, {kPhoto, {0, 1000}}, {kPhoto, {1000, 0}}};
    for (const Case& c : cases) {
        CropGeometry geometry = MakeGeometry(c.picture, c.box, 4);
        geometry.SetCropRect(wxRect(100, 200, 300, 250));
        EXPECT_FALSE(geometry.IsUsable());
        EXPECT_EQ(geometry.GetCropRect(), wxRect(100, 200, 300, 250));
        const wxRect screen = geometry.GetScreenCrop();
        EXPECT_FALSE(geometry.Press(wxPoint(screen.x + 1, screen.y + screen.height / 2)));
        EXPECT_EQ(geometry.PointerAt(wxPoint(screen.x + 1, screen.y + 1)), CropGeometry::kArrow);
        EXPECT_FALSE(geometry.Release());
    }

    // The box that loses its size and gets it back keeps the crop it had.
    CropGeometry geometry = MakeDraggable();
    geometry.SetBoxSize(wxSize(0, 0));
    EXPECT_EQ(geometry.GetCropRect(), wxRect(1500, 1000, 2000, 2000));
    geometry.SetBoxSize(wxSize(1000, 1000));
    EXPECT_EQ(geometry.GetCropRect(), wxRect(1500, 1000, 2000, 2000));
}

TEST(CropGeometryTest, TinyPictureStaysWithinTheDisplay)
{
    CropGeometry geometry = MakeGeometry(wxSize(1, 1), wxSize(1000, 1000), 4);
    EXPECT_EQ(geometry.GetCropRect(), wxRect(0, 0, 1, 1));
    const wxRect display = geometry.GetDisplayRect();
    EXPECT_EQ(display, wxRect(60, 10, 280, 280));
    const wxRect screen = geometry.GetScreenCrop();
    ASSERT_TRUE(geometry.Press(wxPoint(screen.x + screen.width / 2, screen.y + screen.height / 2)));
    geometry.Drag(wxPoint(0, 0));
    EXPECT_TRUE(display.Contains(geometry.GetScreenCrop()));
    ASSERT_TRUE(geometry.Release());
    EXPECT_EQ(geometry.GetCropRect(), wxRect(0, 0, 1, 1));
}
