// The display proxy: one pixel larger products with the offset moved to
// match, quarter turns and free rotation, shapes cut through the AGG mask,
// the two extra cached products and what Unload drops of them, and the
// image box drawn through the device context.

#include "tests/render/ImageMemoryFixture.h"
#include "tests/render/PictureProxy.h"

#include "foundation/RefPtr.h"
#include "render/BuiltinObjects.h"
#include "render/DCContext.h"
#include "render/MemoryDC.h"
#include "render/Shape.h"
#include "render/TransformedImageProxy.h"
#include "render/VertexSink.h"

#include <wx/bitmap.h>

#include <cmath>
#include <cstring>

namespace {

// Exercises the display proxy against a recording picture source and checks sizes, offsets, pixels
// and cache identity. Each test wraps an image with OverPicture, sets angle, centre or shape on
// the display, then asks it for an image, sub-image, shaped sub-image or bitmap. The rotation
// offset is read after such a request. Two tests go on to draw through a DCContext and read the
// canvas back. Cache behaviour is judged by comparing returned pointers, by the source's request
// list and by the large-image counter.
class TransformedImageProxyTest : public ImageMemoryTest {
protected:
    void SetUp() override
    {
        ImageMemoryTest::SetUp();
        // FindShape is later asked for "ellipse" and "heart" by name, so the built-in objects are
        // registered before any test body runs.
        RegisterBuiltinObjects();
    }
};

// The raw pointer owns nothing: it stays usable only through the reference the display was built
// with, so don't read it after replacing or releasing the display.
struct Chain {
    PictureProxy* picture;
    RefPtr<TransformedImageProxy> display;
};

Chain OverPicture(const wxImage& image)
{
    auto picture = MakeRef<PictureProxy>(image);
    Chain chain{picture.get(), nullptr};
    chain.display = MakeRef<TransformedImageProxy>(RefPtr<ImageProxy>(picture));
    return chain;
}

// An image without a mask counts as fully unmasked. The comparison is exact, so a picture pixel
// that happens to equal the mask colour would count as masked too.
bool IsMasked(const wxImage& image, int x, int y)
{
    return image.HasMask() && image.GetRed(x, y) == image.GetMaskRed()
        && image.GetGreen(x, y) == image.GetMaskGreen() && image.GetBlue(x, y) == image.GetMaskBlue();
}

// A shape that paints itself: its mask is the left half of the rectangle.
class HalfShape : public Shape {
public:
    HalfShape() : Shape("half") {}
    bool DrawsItself() const override { return true; }
    bool IsOutlineShape() const override { return false; }
    bool IsColored() const override { return false; }
    bool IsOnTop() const override { return false; }
    // Only the alpha plane is written, never the colours. An odd width rounds down: a 21 pixel
    // wide rectangle at x 0 gets columns 0 to 9 opaque. If the image already has alpha, values
    // outside the left half stay as they were.
    void RenderMask(wxImage& image, const wxRect& rect) override
    {
        if (!image.HasAlpha()) {
            image.SetAlpha();
            // SetAlpha() without data allocates the plane but does not initialise it, so the right
            // half would hold random values without this.
            memset(image.GetAlpha(), 0, size_t(image.GetWidth()) * image.GetHeight());
        }
        // GetBottom() is the last row inside the rectangle, hence the + 1 for an exclusive end.
        for (int y = rect.y; y < rect.GetBottom() + 1; ++y)
            for (int x = rect.x; x < rect.x + rect.width / 2; ++x)
                image.SetAlpha(x, y, 255);
    }
    void GenerateOutline(VertexSink&, const wxRect&) const override {}
};

} // namespace

TEST_F(TransformedImageProxyTest, ProductsAreOnePixelLargerWithTheOffsetMovedBack)
{
    Chain chain = OverPicture(MakeCoordinateImage(20, 10));
    const ImagePtr image = chain.display->GetImage(wxSize(100, 50));
    ASSERT_EQ(chain.picture->imageRequests.size(), 1u);
    EXPECT_EQ(chain.picture->imageRequests[0], wxSize(101, 51));
    EXPECT_EQ(image->GetSize(), wxSize(101, 51));
    EXPECT_EQ(chain.display->GetRotationOffset(), wxPoint(-1, -1));
    // The cache reports the size that was asked for, not the 101 x 51 of the product; otherwise a
    // caller repeating the reported size would miss the cache.
    EXPECT_EQ(chain.display->GetCachedImageSize(), wxSize(100, 50));
    // Asked again at the size it reports: served from the cache.
    EXPECT_EQ(chain.display->GetImage(wxSize(100, 50)), image);
    EXPECT_EQ(chain.picture->imageRequests.size(), 1u);

    chain.display->GetSubImage(wxRect(0, 0, 10, 5), wxSize(30, 15));
    EXPECT_EQ(chain.display->GetCachedSubImageSize(), wxSize(30, 15));
}

TEST_F(TransformedImageProxyTest, QuarterTurnsAreExactWithTheOffsetOfTheTurnedBounds)
{
    const wxImage picture = MakeCoordinateImage(9, 4);
    for (int angle : {90, 180, 270, -90, 450}) {
        Chain chain = OverPicture(picture);
        chain.display->SetAngle(angle);
        chain.display->SetCentre(wxPoint(4, 2));
        // Asking for 8 x 3 yields a 9 x 4 product, the picture's own size, so no scaling blurs the
        // pixel comparison below.
        const ImagePtr image = chain.display->GetSubImage(wxRect(0, 0, 9, 4), wxSize(8, 3));
        // % keeps the sign in C++, so 360 is added before the second remainder: -90 becomes 270,
        // and 450 becomes 90.
        const int normalised = ((angle % 360) + 360) % 360;
        const bool swapped = normalised != 180;
        ASSERT_EQ(image->GetSize(), swapped ? wxSize(4, 9) : wxSize(9, 4)) << angle;
        const wxRect bounds = chain.display->GetRotatedBounds(wxRect(0, 0, 9, 4));
        EXPECT_EQ(chain.display->GetRotationOffset(), bounds.GetTopLeft() - wxPoint(1, 1)) << angle;
        wxImage expected = picture;
        // Positive angles turn counter-clockwise, which is Rotate90(false); 270 is therefore the
        // clockwise quarter turn.
        if (normalised == 90)
            expected = picture.Rotate90(false);
        else if (normalised == 180)
            expected = picture.Rotate180();
        else
            expected = picture.Rotate90(true);
        for (int y = 0; y < expected.GetHeight(); ++y)
            for (int x = 0; x < expected.GetWidth(); ++x)
                ASSERT_EQ(PixelOf(*image, x, y), PixelOf(expected, x, y)) << angle;
    }
}

TEST_F(TransformedImageProxyTest, FreeRotationLeavesTheUncoveredCornersTransparent)
{
    wxImage black(60, 40);
    black.SetRGB(wxRect(0, 0, 60, 40), 0, 0, 0);
    Chain chain = OverPicture(black);
    chain.display->SetAngle(17);
    chain.display->SetCentre(wxPoint(30, 20));
    const ImagePtr image = chain.display->GetSubImage(wxRect(0, 0, 60, 40), wxSize(60, 40));
    ASSERT_TRUE(image->HasMask());
    EXPECT_TRUE(IsMasked(*image, 0, 0));
    EXPECT_TRUE(IsMasked(*image, image->GetWidth() - 1, image->GetHeight() - 1));
    // The picture is pure black, so this and the next check also prove that black is not taken for
    // the mask colour.
    EXPECT_FALSE(IsMasked(*image, image->GetWidth() / 2, image->GetHeight() / 2));
    EXPECT_EQ(PixelOf(*image, image->GetWidth() / 2, image->GetHeight() / 2), *wxBLACK);
    // Turned counter-clockwise: the picture's top edge rises to the right,
    // so the top-right corner region is covered, the top-left is not.
    const wxPoint offset = chain.display->GetRotationOffset();
    // Turning the top-right corner (60, 0) by 17 degrees about (30, 20) lifts it to y = 20 - 30
    // sin 17 - 20 cos 17, about -8. The top-left corner likewise lands at x of about -4.5.
    EXPECT_LT(offset.y, -5);
    EXPECT_LT(offset.x, 0);
}

TEST_F(TransformedImageProxyTest, OutlineShapesMaskEverythingOutside)
{
    wxImage picture(40, 40);
    picture.SetRGB(wxRect(0, 0, 40, 40), 1, 254, 3); // the mask colour itself must survive
    Chain chain = OverPicture(picture);
    chain.display->SetShape(FindShape("ellipse"));
    const ImagePtr image = chain.display->GetSubImage(wxRect(0, 0, 40, 40), wxSize(40, 40));
    EXPECT_TRUE(IsMasked(*image, 0, 0));
    // Column 40 is the last one of the 41 pixel wide product.
    EXPECT_TRUE(IsMasked(*image, 40, 0));
    EXPECT_FALSE(IsMasked(*image, 20, 20));
    // The tolerance lets the colour move by one step, enough to tell it from the mask.
    EXPECT_NEAR(image->GetBlue(20, 20), 3, 1);
}

TEST_F(TransformedImageProxyTest, ShapesThatDrawThemselvesGiveAnAlphaPlane)
{
    // Declared before the chain so that it is destroyed after it: SetShape gets a plain pointer,
    // and the shape has to outlive its use by the display.
    HalfShape half;
    Chain chain = OverPicture(MakeCoordinateImage(20, 10));
    chain.display->SetShape(&half);
    const ImagePtr sub = chain.display->GetSubImage(wxRect(0, 0, 20, 10), wxSize(20, 10));
    ASSERT_TRUE(sub->HasAlpha());
    EXPECT_EQ(sub->GetAlpha(2, 2), 255);
    EXPECT_EQ(sub->GetAlpha(18, 2), 0);

    const ImagePtr shaped = chain.display->GetShapedSubImage(wxRect(0, 0, 20, 10), wxSize(20, 10));
    // Unlike the plain sub-image, the shaped one has exactly the requested size, without the extra
    // pixel.
    ASSERT_EQ(shaped->GetSize(), wxSize(20, 10));
    EXPECT_EQ(shaped->GetAlpha(2, 2), 255);
    EXPECT_EQ(shaped->GetAlpha(18, 2), 0);
    EXPECT_EQ(chain.display->GetShapedSubImage(wxRect(0, 0, 20, 10), wxSize(20, 10)), shaped);

    // An outline shape is left to the anti-aliased drawing: the plain cut-out.
    chain.display->SetShape(FindShape("heart"));
    const ImagePtr plain = chain.display->GetShapedSubImage(wxRect(0, 0, 20, 10), wxSize(20, 10));
    EXPECT_FALSE(plain->HasAlpha());
    EXPECT_FALSE(plain->HasMask());
}

TEST_F(TransformedImageProxyTest, UnloadLargeDropsEachExtraProductOnItsOwn)
{
    HalfShape half;
    SetLargeImageThreshold(100);
    {
        Chain chain = OverPicture(MakeCoordinateImage(20, 20));
        chain.display->SetShape(&half);
        chain.display->GetShapedSubImage(wxRect(0, 0, 20, 20), wxSize(20, 20));
        const uint64_t before = GetLargeImageUse();
        // Also guards the unsigned subtraction below from wrapping round.
        ASSERT_GE(before, 400u);
        chain.display->Unload(kUnloadLarge);
        // The shaped product counts 20 x 20 = 400 pixels, without the extra row and column.
        EXPECT_EQ(GetLargeImageUse(), before - 400u);
    }
    {
        Chain chain = OverPicture(MakeCoordinateImage(20, 20));
        const BitmapPtr bitmap = chain.display->GetSubBitmap(wxRect(0, 0, 20, 20), wxSize(20, 20));
        ASSERT_TRUE(bitmap->IsOk());
        const uint64_t before = GetLargeImageUse();
        chain.display->Unload(kUnloadLarge);
        // The sub-image (21 x 21) and the bitmap made from it both go.
        EXPECT_EQ(GetLargeImageUse(), before - 2 * 441u);
        EXPECT_NE(chain.display->GetSubBitmap(wxRect(0, 0, 20, 20), wxSize(20, 20)), bitmap);
    }
}

TEST_F(TransformedImageProxyTest, SettingTheSameValuesKeepsTheProducts)
{
    Chain chain = OverPicture(MakeCoordinateImage(20, 20));
    chain.display->SetAngle(30);
    chain.display->SetCentre(wxPoint(5, 5));
    const BitmapPtr bitmap = chain.display->GetSubBitmap(wxRect(0, 0, 20, 20), wxSize(10, 10));
    // 390 is 30 after a full turn, so it has to count as no change; the null shape likewise
    // repeats the initial state.
    chain.display->SetAngle(390);
    chain.display->SetCentre(wxPoint(5, 5));
    chain.display->SetShape(nullptr);
    EXPECT_EQ(chain.display->GetSubBitmap(wxRect(0, 0, 20, 20), wxSize(10, 10)), bitmap);
    chain.display->SetAngle(31);
    EXPECT_NE(chain.display->GetSubBitmap(wxRect(0, 0, 20, 20), wxSize(10, 10)), bitmap);
}

TEST_F(TransformedImageProxyTest, DrawImageProxyPlacesTheBoxAtTheDestinationPlusTheOffset)
{
    wxImage red(40, 20);
    red.SetRGB(wxRect(0, 0, 40, 20), 255, 0, 0);
    Chain chain = OverPicture(red);
    wxBitmap canvas(200, 150, 24);
    MemoryDC dc(&canvas);
    {
        DCContext context(&dc);
        context.Clear(*wxWHITE);
        context.DrawImageProxy(chain.display.get(), wxRect(0, 0, 40, 20), wxRect(100, 50, 40, 20));
    }
    // The bitmap is taken out of the device context before its pixels are read, after the
    // DCContext has ended with its block.
    dc.SelectObject(wxNullBitmap);
    wxImage pixels = canvas.ConvertToImage();
    // Angle 0: one pixel larger, placed one pixel up and left.
    EXPECT_EQ(PixelOf(pixels, 99, 49), *wxRED);
    // The 41 x 21 product starts at (99, 49), so its last pixel is (99 + 40, 49 + 20).
    EXPECT_EQ(PixelOf(pixels, 139, 69), *wxRED);
    EXPECT_EQ(PixelOf(pixels, 140, 70), *wxWHITE);
    EXPECT_EQ(PixelOf(pixels, 98, 49), *wxWHITE);

    // Turned a quarter about the box's centre by the context's matrix: the
    // turned box stays centred on the destination's centre (120, 60).
    dc.SelectObject(canvas);
    {
        DCContext context(&dc);
        context.Clear(*wxWHITE);
        context.Rotate(M_PI / 2, wxPoint(120, 60));
        context.DrawImageProxy(chain.display.get(), wxRect(0, 0, 40, 20), wxRect(100, 50, 40, 20));
    }
    // The context's rotation reaches the proxy as an angle in whole degrees: pi / 2 arrives as 90.
    EXPECT_EQ(chain.display->GetAngle(), 90);
    dc.SelectObject(wxNullBitmap);
    pixels = canvas.ConvertToImage();
    // The start values lie outside the 200 x 150 canvas, so the first red pixel replaces them all;
    // with no red at all the sizes below come out negative and fail.
    int minX = 999, maxX = -1, minY = 999, maxY = -1;
    for (int y = 0; y < pixels.GetHeight(); ++y)
        for (int x = 0; x < pixels.GetWidth(); ++x)
            if (PixelOf(pixels, x, y) == *wxRED) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
    // The 41 x 21 product has its sides swapped by the quarter turn.
    EXPECT_EQ(maxX - minX + 1, 21);
    EXPECT_EQ(maxY - minY + 1, 41);
    // (Within the pixel the larger product moves up and left.)
    EXPECT_NEAR((minX + maxX) / 2.0, 119.5, 2);
    EXPECT_NEAR((minY + maxY) / 2.0, 59.5, 2);
}

TEST_F(TransformedImageProxyTest, NoBitmapDrawsNothing)
{
    Chain chain = OverPicture(MakeCoordinateImage(20, 20));
    chain.picture->invalidProducts = true;
    wxBitmap canvas(60, 60, 24);
    {
        // The device context lives only in this block, so the canvas is released before it is
        // converted below.
        MemoryDC dc(&canvas);
        DCContext context(&dc);
        context.Clear(*wxWHITE);
        context.DrawImageProxy(chain.display.get(), wxRect(0, 0, 20, 20), wxRect(5, 5, 20, 20));
        // A destination of width 0 must also leave the canvas untouched.
        context.DrawImageProxy(chain.display.get(), wxRect(0, 0, 20, 20), wxRect(5, 5, 0, 20));
    }
    const wxImage pixels = canvas.ConvertToImage();
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x)
            ASSERT_EQ(PixelOf(pixels, x, y), *wxWHITE) << x << "," << y;
}
