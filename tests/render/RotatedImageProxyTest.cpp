// The picture's own corrections: Exif orientation, rotation before mirroring
// before colour, rectangles mapped back to the source, and the colour effect.

#include "tests/render/ImageMemoryFixture.h"
#include "tests/render/PictureProxy.h"

#include "foundation/RefPtr.h"
#include "render/BuiltinObjects.h"
#include "render/ColorEffect.h"
#include "render/FileImageProxy.h"
#include "render/GrayscaleTransformation.h"
#include "render/ImageMirror.h"
#include "render/ImageRotation.h"
#include "render/RotatedImageProxy.h"
#include "render/TransformedImageProxy.h"
#include "tests/support/ImageFixtures.h"
#include "tests/support/ScopedTempDir.h"

#include <wx/bitmap.h>

using fixtures::NearColour;

namespace {

// SetUp runs once per test, so each test here starts with the base fixture's preparation and the
// builtin objects registered, whatever the test before it did.
class RotatedImageProxyTest : public ImageMemoryTest {
protected:
    void SetUp() override
    {
        // The override replaces the base version, so the base's preparation has to be called by
        // hand; it comes before the registration.
        ImageMemoryTest::SetUp();
        RegisterBuiltinObjects();
    }
};

// Wraps the picture together with its orientation number, so a test can pick any orientation
// without writing a file. Tests that pass 1 want no correction from the picture itself and set
// rotation and mirror by hand.
RefPtr<RotatedImageProxy> OverPicture(const wxImage& picture, int orientation)
{
    return MakeRef<RotatedImageProxy>(RefPtr<ImageProxy>(MakeRef<PictureProxy>(picture, orientation)));
}

// An effect that tells when it is destroyed.
class WatchedEffect : public ColorEffect {
public:
    explicit WatchedEffect(int* destroyed) : destroyed_(destroyed) {}
    // The counter belongs to the test and is written to here, so it has to be alive whenever the
    // effect is destroyed.
    ~WatchedEffect() override { ++*destroyed_; }

private:
    int* destroyed_;
};

} // namespace

// The orientation is worked out lazily: a new proxy reports it as pending, even for 1 and for
// numbers outside 1 to 8, and asking for rotation and mirror settles it. Numbers outside that
// range end up like 1, with neither correction.
TEST_F(RotatedImageProxyTest, ExifOrientationSetsRotationAndMirror)
{
    struct Case {
        int orientation;
        const char* rotation; // nullptr: none
        const char* mirror;
    };
    // Rotation acts before the mirror. For 5, a turn to the left followed by a top-to-bottom flip
    // amounts to swapping x and y; for 7, a turn to the right with the same flip swaps them across
    // the other diagonal.
    const Case kCases[] = {
        {1, nullptr, nullptr}, {2, nullptr, "h"},    {3, nullptr, "both"}, {4, nullptr, "v"},
        {5, "left", "v"},      {6, "right", nullptr}, {7, "right", "v"},   {8, "left", nullptr},
        {0, nullptr, nullptr}, {9, nullptr, nullptr}, {-3, nullptr, nullptr},
    };
    for (const Case& c : kCases) {
        // Each case needs its own proxy, because the first query already uses up the pending
        // state.
        auto proxy = OverPicture(MakeCoordinateImage(4, 2), c.orientation);
        EXPECT_TRUE(proxy->IsOrientationPending());
        EXPECT_EQ(proxy->GetRotation(), c.rotation ? FindRotation(c.rotation) : nullptr)
            << c.orientation;
        EXPECT_EQ(proxy->GetMirror(), c.mirror ? FindMirror(c.mirror) : nullptr) << c.orientation;
        EXPECT_FALSE(proxy->IsOrientationPending());
    }
}

TEST_F(RotatedImageProxyTest, JpegWithOrientationSixTurnsUntilTheRotationIsSetExplicitly)
{
    ScopedTempDir dir;
    const std::string path = dir.Write(
        "six.jpg", fixtures::SpliceApp1(fixtures::MakeJpeg(64, 32),
                                        fixtures::MakeExifPayload(6, false)));
    auto file = MakeRef<FileImageProxy>(wxString::FromUTF8(path), "six", wxBITMAP_TYPE_JPEG);
    auto proxy = MakeRef<RotatedImageProxy>(RefPtr<ImageProxy>(file));
    // The stored 64 x 32 is reported with its sides exchanged, before any image has been asked
    // for. Colours are compared with NearColour further down because JPEG is lossy.
    EXPECT_EQ(proxy->GetSize(), wxSize(32, 64));
    EXPECT_EQ(proxy->GetRotation(), FindRotation("right"));
    const ImagePtr turned = proxy->GetImage(wxSize(32, 64));
    // Turned clockwise: the stored top-left (red) is now top-right.
    EXPECT_TRUE(NearColour(PixelOf(*turned, 31, 0), *wxRED));

    // Passing nullptr is an explicit choice of "no rotation", not a return to the Exif value: the
    // size goes back to 64 x 32 and red is top-left again.
    proxy->SetRotation(nullptr);
    EXPECT_EQ(proxy->GetSize(), wxSize(64, 32));
    EXPECT_EQ(proxy->GetRotation(), nullptr);
    const ImagePtr stored = proxy->GetImage(wxSize(64, 32));
    EXPECT_TRUE(NearColour(PixelOf(*stored, 0, 0), *wxRED));
}

TEST_F(RotatedImageProxyTest, OrientationFiveTransposes)
{
    // 2 x 3, every pixel distinct.
    const wxImage picture = MakeCoordinateImage(2, 3);
    auto proxy = OverPicture(picture, 5);
    // These are assertions, not expectations, because the pixel loop below reads by coordinates
    // that only exist in a 3 x 2 image. Shown (2, 1), for instance, must be stored (1, 2).
    ASSERT_EQ(proxy->GetSize(), wxSize(3, 2));
    const ImagePtr image = proxy->GetImage(wxSize(3, 2));
    ASSERT_EQ(image->GetSize(), wxSize(3, 2));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(PixelOf(*image, x, y), PixelOf(picture, y, x)) << x << "," << y;
}

// A cut-out has to be mapped back through mirror and rotation to the right part of the source.
// Each of the 16 combinations compares it, pixel by pixel, with the same area of the whole
// corrected picture.
TEST_F(RotatedImageProxyTest, CutOutsMatchTheWholeFilteredPicture)
{
    const wxImage picture = MakeCoordinateImage(7, 5);
    const char* const kRotations[] = {nullptr, "right", "180", "left"};
    const char* const kMirrors[] = {nullptr, "h", "v", "both"};
    for (const char* rotation : kRotations) {
        for (const char* mirror : kMirrors) {
            auto proxy = OverPicture(picture, 1);
            proxy->SetRotation(rotation ? FindRotation(rotation) : nullptr);
            proxy->SetMirror(mirror ? FindMirror(mirror) : nullptr);
            const wxSize size = proxy->GetSize();
            const ImagePtr whole = proxy->GetImage(size);
            // The margins differ on purpose of the check: for 7 x 5 the cut is 4 x 3 and leaves 1
            // column left, 2 right, 2 rows above and 0 below. For the turned 5 x 7 it is 2 x 5. A
            // mapping that confuses two sides therefore lands on other pixels.
            const wxRect cut(1, 2, size.x - 3, size.y - 2);
            const ImagePtr part = proxy->GetSubImage(cut, cut.GetSize());
            ASSERT_EQ(part->GetSize(), cut.GetSize());
            for (int y = 0; y < cut.height; ++y)
                for (int x = 0; x < cut.width; ++x)
                    ASSERT_EQ(PixelOf(*part, x, y), PixelOf(*whole, cut.x + x, cut.y + y))
                        << (rotation ? rotation : "-") << " " << (mirror ? mirror : "-") << " "
                        << x << "," << y;
        }
    }
}

TEST_F(RotatedImageProxyTest, RotationComesBeforeMirroringBeforeColour)
{
    const wxImage picture = MakeCoordinateImage(3, 2);
    auto proxy = OverPicture(picture, 1);
    // The order shows in the result. With the turn first, shown (x, y) is stored (y, x); mirroring
    // first would give stored (2 - y, 1 - x) instead.
    proxy->SetRotation(FindRotation("right"));
    proxy->SetMirror(FindMirror("h"));
    auto effect = std::make_unique<ColorEffect>();
    effect->AddTransformation(std::make_unique<GrayscaleTransformation>());
    proxy->SetColorEffect(std::move(effect));
    const ImagePtr image = proxy->GetImage(wxSize(2, 3));
    // Turned clockwise, then mirrored left to right: a transposition.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 2; ++x) {
            const wxColour source = PixelOf(picture, y, x);
            const wxColour shown = PixelOf(*image, x, y);
            EXPECT_EQ(shown.Red(), shown.Green());
            // The usual luma weights, which add up to 1, so white stays white. The tolerance of 3
            // leaves room for rounding.
            const double grey = 0.299 * source.Red() + 0.587 * source.Green() + 0.114 * source.Blue();
            EXPECT_NEAR(shown.Red(), grey, 3) << x << "," << y;
        }
}

TEST_F(RotatedImageProxyTest, SetColorEffectReplacesOnlyAnotherEffect)
{
    auto proxy = OverPicture(MakeCoordinateImage(4, 4), 1);
    int destroyed = 0;
    // The raw pointer is kept so that the same effect can be handed in twice. It dangles once
    // another effect has replaced this one.
    auto* first = new WatchedEffect(&destroyed);
    proxy->SetColorEffect(std::unique_ptr<ColorEffect>(first));
    // Fills the cache whose size the checks below read.
    const ImagePtr product = proxy->GetImage(wxSize(4, 4));

    // The held effect again: nothing happens, the product stays cached.
    proxy->SetColorEffect(std::unique_ptr<ColorEffect>(first));
    // The second unique_ptr claims an object the proxy already owns. The proxy must let go of it
    // without deleting, or its own effect would be gone.
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(proxy->GetCachedImageSize(), wxSize(4, 4));

    proxy->SetColorEffect(std::make_unique<ColorEffect>());
    EXPECT_EQ(destroyed, 1);
    // A size of 0 x 0 means that nothing is cached: the old product was made with the replaced
    // effect.
    EXPECT_EQ(proxy->GetCachedImageSize(), wxSize(0, 0));
    EXPECT_NE(proxy->GetColorEffect(), nullptr);
}

TEST_F(RotatedImageProxyTest, CopySharesThePictureAndClonesTheEffect)
{
    auto proxy = OverPicture(MakeCoordinateImage(4, 2), 6);
    proxy->SetMirror(FindMirror("v"));
    proxy->SetColorEffect(std::make_unique<ColorEffect>());
    auto copy = MakeRef<RotatedImageProxy>(*proxy);
    EXPECT_EQ(copy->GetWrapped(), proxy->GetWrapped());
    EXPECT_EQ(copy->GetMirror(), FindMirror("v"));
    EXPECT_EQ(copy->GetRotation(), nullptr); // the explicit mirror cancelled the orientation
    ASSERT_NE(copy->GetColorEffect(), nullptr);
    // Each proxy owns its effect through a unique_ptr, so a shared pointer would be deleted twice.
    EXPECT_NE(copy->GetColorEffect(), proxy->GetColorEffect());
}

// Two half turns cancel out, so if both the file's decoding and the proxy applied the tag, red
// would be back at the top left.
TEST_F(RotatedImageProxyTest, TiffWithOrientationThreeShowsUprightExactlyOnce)
{
    ScopedTempDir dir;
    // The quadrant picture stored as it is, tagged "turned by 180 degrees":
    // shown, its stored top-left (red) must end up bottom-right.
    ASSERT_TRUE(fixtures::WriteTiff(dir.File("three.tif"), 40, 30, 3));
    auto file = MakeRef<FileImageProxy>(dir.WxFile("three.tif"), "three", wxBITMAP_TYPE_TIFF);
    auto rotated = MakeRef<RotatedImageProxy>(RefPtr<ImageProxy>(file));
    auto display = MakeRef<TransformedImageProxy>(RefPtr<ImageProxy>(rotated));

    const ImagePtr shown = display->GetSubImage(wxRect(0, 0, 40, 30), wxSize(40, 30));
    // The display image comes out one pixel larger each way than the 40 x 30 asked for. The
    // sampled points lie a little inside the corners.
    ASSERT_EQ(shown->GetSize(), wxSize(41, 31));
    EXPECT_TRUE(NearColour(PixelOf(*shown, 2, 2), *wxWHITE));
    EXPECT_TRUE(NearColour(PixelOf(*shown, 38, 28), *wxRED));
    EXPECT_TRUE(NearColour(PixelOf(*shown, 38, 2), *wxBLUE));

    // The bitmap takes a call of its own through the display proxy, so the orientation is checked
    // there as well.
    const BitmapPtr bitmap = display->GetSubBitmap(wxRect(0, 0, 40, 30), wxSize(40, 30));
    const wxImage drawn = bitmap->ConvertToImage();
    EXPECT_TRUE(NearColour(PixelOf(drawn, 2, 2), *wxWHITE));
    EXPECT_TRUE(NearColour(PixelOf(drawn, 38, 28), *wxRED));
}
