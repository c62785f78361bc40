#include "render/DeviceBitmap.h"
#include "tests/support/ImageFixtures.h"

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

namespace {

// Four pixels across, two down: red, green, blue and white columns, so that
// a repeated pixel and a resampled one can be told apart.
wxBitmap Stripes()
{
    wxImage image(4, 2);
    const unsigned char colours[4][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 2; ++y)
            image.SetRGB(x, y, colours[x][0], colours[x][1], colours[x][2]);
    return wxBitmap(image);
}

TEST(DeviceBitmapTest, TheCopyCoversTheLogicalSizeInDevicePixels)
{
    struct Case {
        double scale;
        wxSize pixels; // of the bitmap drawn
        bool itself;   // the bitmap given, no copy
    };
    const Case kCases[] = {
        {1.0, {4, 2}, true},
        {0.5, {4, 2}, true}, // never below the logical size
        {2.0, {8, 4}, false},
        {3.0, {12, 6}, false},
        {1.5, {6, 3}, false},
    };
    const DeviceBitmap picture(Stripes());
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.scale);
        const wxBitmap& drawn = picture.ForScale(c.scale);
        EXPECT_EQ(picture.GetSize(), wxSize(4, 2));
        EXPECT_EQ(drawn.GetSize(), c.pixels);
        EXPECT_EQ(LogicalSize(drawn), wxSize(4, 2));
        EXPECT_EQ(drawn.IsSameAs(picture.GetBitmap()), c.itself);
    }
}

// A whole scale repeats each pixel: every device pixel has one of the
// picture's colours, none blended from two neighbours (which a smooth
// enlargement gives, and which shows as a blurred edge).
TEST(DeviceBitmapTest, AWholeScaleRepeatsEachPixel)
{
    const DeviceBitmap picture(Stripes());
    const wxImage device = picture.ForScale(2.0).ConvertToImage();
    const wxImage source = picture.GetBitmap().ConvertToImage();
    ASSERT_EQ(device.GetSize(), wxSize(8, 4));
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 4; ++y)
            EXPECT_EQ(fixtures::PixelAt(device, x, y), fixtures::PixelAt(source, x / 2, y / 2)) << x << "," << y;
}

TEST(DeviceBitmapTest, TheCopyFollowsTheScaleAndKeepsTheMask)
{
    wxBitmap masked = Stripes();
    masked.SetMask(new wxMask(masked, *wxBLUE));
    const DeviceBitmap picture(masked);
    const wxBitmap& twice = picture.ForScale(2.0);
    ASSERT_TRUE(twice.GetMask() != nullptr);
    const wxImage image = twice.ConvertToImage();
    ASSERT_TRUE(image.HasMask() || image.HasAlpha());
    // The blue column stays see-through in the copy: x 4 and 5.
    if (image.HasMask())
        EXPECT_TRUE(image.IsTransparent(5, 3));
    EXPECT_EQ(picture.ForScale(3.0).GetSize(), wxSize(12, 6));
    EXPECT_EQ(picture.ForScale(2.0).GetSize(), wxSize(8, 4));
}

// A picture made with the pixels of a doubled screen is drawn as it is
// there, and on a plain screen too (the window system shrinks it).
TEST(DeviceBitmapTest, ABitmapCarryingAScaleIsDrawnAsItIs)
{
    const wxBitmap fine = MakeDeviceBitmap(Stripes().ConvertToImage(), wxSize(2, 1), 2.0,
                                           wxIMAGE_QUALITY_NEAREST);
    ASSERT_EQ(fine.GetSize(), wxSize(4, 2));
    const DeviceBitmap picture(fine);
    EXPECT_EQ(picture.GetSize(), wxSize(2, 1));
    EXPECT_TRUE(picture.ForScale(2.0).IsSameAs(fine));
    EXPECT_TRUE(picture.ForScale(1.0).IsSameAs(fine));
    EXPECT_EQ(picture.ForScale(4.0).GetSize(), wxSize(8, 4));
}

TEST(DeviceBitmapTest, MakeDeviceBitmapStretchesToTheLogicalSize)
{
    struct Case {
        wxSize logical;
        double scale;
        wxSize pixels;
    };
    const Case kCases[] = {
        {{10, 2}, 1.0, {10, 2}},
        {{10, 2}, 2.0, {20, 4}},
        {{3, 3}, 1.5, {5, 5}}, // 4.5 device pixels are covered by 5
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.logical.x << " at " << c.scale);
        const wxBitmap made = MakeDeviceBitmap(Stripes().ConvertToImage(), c.logical, c.scale,
                                               wxIMAGE_QUALITY_NEAREST);
        EXPECT_EQ(made.GetSize(), c.pixels);
        EXPECT_DOUBLE_EQ(made.GetScaleFactor(), std::max(c.scale, 1.0));
    }
    EXPECT_FALSE(MakeDeviceBitmap(wxImage(), wxSize(4, 4), 2.0, wxIMAGE_QUALITY_NEAREST).IsOk());
    EXPECT_FALSE(MakeDeviceBitmap(Stripes().ConvertToImage(), wxSize(0, 4), 2.0,
                                  wxIMAGE_QUALITY_NEAREST)
                     .IsOk());
}

TEST(DeviceBitmapTest, NothingIsDrawnForANullBitmap)
{
    const DeviceBitmap none;
    EXPECT_FALSE(none.IsOk());
    EXPECT_EQ(none.GetSize(), wxSize(0, 0));
    wxBitmap target(4, 4);
    wxMemoryDC dc(target);
    none.Draw(dc, 0, 0, 2.0); // no assertion, nothing drawn
    EXPECT_FALSE(none.ForScale(2.0).IsOk());
}

} // namespace
