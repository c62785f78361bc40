// The boxes of this folder drawn together with the demo client's shapes and
// clip-art into an anti-aliased picture, as the editing view shows them.
// The picture is saved as "area-demonstration.png" in the build folder for
// review; pixel probes check that each box drew what it should.

#include "model/GraphicsElement.h"
#include "model/ImageElement.h"
#include "render/AGGContext.h"
#include "render/BitmapImageProxy.h"
#include "render/ColorEffect.h"
#include "render/Graphic.h"
#include "render/OffscreenBuffer.h"
#include "render/SepiaTransformation.h"
#include "render/Shape.h"
#include "resources/ResourceStore.h"
#include "tests/support/TestArea.h"
#include "tests/support/TestBookRoot.h"

#include <gtest/gtest.h>
#include <wx/filename.h>

#include <memory>

namespace {

// A picture of width x height running from `from` at the left to `to` at
// the right, as an image box holds it.
RefPtr<RotatedImageProxy> MakeGradientPicture(int width, int height, const wxColour& from,
                                              const wxColour& to)
{
    wxImage image(width, height);
    for (int x = 0; x < width; ++x) {
        // Runs from 0 in the first column to 1 in the last, so both end colours appear exactly: in
        // an 840-pixel picture x = 839 gives 1. A picture one pixel wide would divide by zero and
        // takes the left colour instead.
        const double t = width > 1 ? double(x) / (width - 1) : 0;
        const auto mix = [t](int a, int b) { return static_cast<unsigned char>(a + (b - a) * t); };
        image.SetRGB(wxRect(x, 0, 1, height), mix(from.Red(), to.Red()),
                     mix(from.Green(), to.Green()), mix(from.Blue(), to.Blue()));
    }
    RefPtr<ImageProxy> bitmap = MakeRef<BitmapImageProxy>(new wxBitmap(image));
    return MakeRef<RotatedImageProxy>(std::move(bitmap));
}

struct Probe {
    const char* what;
    wxPoint at;
    bool (*holds)(const wxImage& image, const wxPoint& at);
};

bool IsGold(const wxImage& i, const wxPoint& p)
{
    // The frame's golds: strong red and green, little blue.
    return i.GetRed(p.x, p.y) > 150 && i.GetGreen(p.x, p.y) > 110 && i.GetBlue(p.x, p.y) < 130;
}

bool IsBluePicture(const wxImage& i, const wxPoint& p)
{
    // The blue gradient keeps blue between 200 and 230 and red between 20 and 60, so the limits
    // leave room for resampling.
    return i.GetBlue(p.x, p.y) > 150 && i.GetRed(p.x, p.y) < 120;
}

bool IsSepia(const wxImage& i, const wxPoint& p)
{
    // The blue picture turned brown: red over green over blue.
    return i.GetRed(p.x, p.y) > i.GetGreen(p.x, p.y) && i.GetGreen(p.x, p.y) > i.GetBlue(p.x, p.y);
}

bool IsWarningRed(const wxImage& i, const wxPoint& p)
{
    return i.GetRed(p.x, p.y) > 200 && i.GetGreen(p.x, p.y) < 60 && i.GetBlue(p.x, p.y) < 60;
}

bool IsStarYellow(const wxImage& i, const wxPoint& p)
{
    return i.GetRed(p.x, p.y) > 200 && i.GetGreen(p.x, p.y) > 150 && i.GetBlue(p.x, p.y) < 100;
}

bool IsBackground(const wxImage& i, const wxPoint& p)
{
    // Exact equality, since nothing may be drawn or blended here. The numbers must match the
    // area's background colour set in the test.
    return i.GetRed(p.x, p.y) == 230 && i.GetGreen(p.x, p.y) == 238 && i.GetBlue(p.x, p.y) == 245;
}

class AreaDemonstrationTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The store is shared state: it is reset before the staged folder is set and again in
        // TearDown, so the next test does not inherit these resources.
        ResourceStore::ResetForTesting();
        ResourceStore::SetInstallDirectory(wxString::FromUTF8(VELLORA_STAGE_DIR));
    }
    void TearDown() override { ResourceStore::ResetForTesting(); }
};

TEST_F(AreaDemonstrationTest, PhotoBoxesAndClipArtWithTheDemoShapes)
{
    // Both are declared before the area and so outlive it; the elements get only raw pointers to
    // them through get().
    const std::unique_ptr<Shape> goldFrame = ResourceStore::CreateShape("goldrahmen");
    const std::unique_ptr<Graphic> star = ResourceStore::CreateGraphic("stern");
    ASSERT_TRUE(goldFrame) << "the staged demo client has no \"goldrahmen\"";
    ASSERT_TRUE(star) << "the staged demo client has no \"stern\"";

    TestBookRoot root(4);
    TestArea area(&root, wxSize(1000, 800), Margins());
    area.SetBackgroundColour(wxColour(230, 238, 245));

    auto framed = std::make_unique<ImageElement>(&root, 40, 40, 420, 320);
    framed->GetReference().SetSource(
        MakeGradientPicture(840, 640, wxColour(20, 60, 200), wxColour(60, 140, 230)));
    framed->GetReference().SetShape(goldFrame.get());
    framed->SetBorderWidth(10);
    framed->SetBorderColour(wxColour(120, 80, 10));
    area.AddElement(std::move(framed));

    // The same gradient as in the first box, but without shape and border, so a brown pixel here
    // has to come from the effect.
    auto sepia = std::make_unique<ImageElement>(&root, 540, 40, 420, 320);
    sepia->GetReference().SetSource(
        MakeGradientPicture(840, 640, wxColour(20, 60, 200), wxColour(60, 140, 230)));
    auto effect = std::make_unique<ColorEffect>();
    effect->AddTransformation(std::make_unique<SepiaTransformation>());
    sepia->GetReference().SetColorEffect(std::move(effect));
    area.AddElement(std::move(sepia));

    // 40 x 30 pixels in a 400 x 300 box: ten times enlarged, four allowed.
    auto tooSmall = std::make_unique<ImageElement>(&root, 40, 440, 400, 300);
    tooSmall->GetReference().SetSource(
        MakeGradientPicture(40, 30, wxColour(20, 160, 60), wxColour(120, 200, 80)));
    // The unique_ptr has been moved from, so the returned pointer is used from here on; the cast
    // relies on AddElement returning the element it was given.
    ImageElement* warned = static_cast<ImageElement*>(area.AddElement(std::move(tooSmall)));
    ASSERT_FALSE(warned->CheckQuality());

    auto clipArt = std::make_unique<GraphicsElement>(&root, 600, 420, 300, 300);
    clipArt->SetGraphic(star.get());
    area.AddElement(std::move(clipArt));

    OffscreenBuffer buffer;
    const wxRect target(0, 0, 1000, 800);
    // White differs from the area's background, so the background probes pass only if the area has
    // painted itself.
    AGGContext* context = buffer.GetContext(target, wxColour(255, 255, 255));
    ASSERT_NE(context, nullptr);
    area.Place(target);
    ASSERT_TRUE(area.Render(*context, RenderPass::kEditor));
    const wxImage& picture = *buffer.GetImage();

    const wxString saved = wxString::FromUTF8(VELLORA_TEST_OUTPUT_DIR "/area-demonstration.png");
    // Saved before the probes, so the picture is there to look at when one of them fails.
    ASSERT_TRUE(picture.SaveFile(saved, wxBITMAP_TYPE_PNG));
    EXPECT_TRUE(wxFileName::FileExists(saved));

    // The points follow from the boxes: the first spans x 40 to 460 and y 40 to 360, so (250, 200)
    // is its centre and (58, 200) lies 18 pixels inside its left edge. Moving a box means moving
    // its probes.
    const Probe kProbes[] = {
        {"background between the boxes", {500, 400}, IsBackground},
        {"gold frame on the framed box's left side", {58, 200}, IsGold},
        {"picture inside the gold frame", {250, 200}, IsBluePicture},
        {"colour effect on the second box", {750, 200}, IsSepia},
        {"warning band at the small picture's top-left corner", {44, 443}, IsWarningRed},
        {"warning band at the small picture's bottom-right corner", {436, 737}, IsWarningRed},
        {"star's middle", {750, 580}, IsStarYellow},
        {"outside the star's points", {606, 714}, IsBackground},
    };
    for (const Probe& probe : kProbes) {
        // The int casts print the channels as numbers; as unsigned char they would appear as
        // characters.
        EXPECT_TRUE(probe.holds(picture, probe.at))
            << probe.what << " at (" << probe.at.x << ", " << probe.at.y << "): "
            << int(picture.GetRed(probe.at.x, probe.at.y)) << ", "
            << int(picture.GetGreen(probe.at.x, probe.at.y)) << ", "
            << int(picture.GetBlue(probe.at.x, probe.at.y));
    }
    // The warning text is white along the band: somewhere on the box's
    // diagonal there is near-white ink.
    bool whiteInk = false;
    // t walks along the width of the box, leaving out both corners. The factor 300 / 400 is the
    // diagonal's slope: t = 200 gives (240, 590), the centre. Multiplying first matters, as 300 /
    // 400 alone is 0 in integers.
    for (int t = 60; t < 340 && !whiteInk; ++t) {
        const int x = 40 + t, y = 440 + t * 300 / 400;
        // Four pixels up and down allow for the strokes and gaps of the letters.
        for (int dy = -4; dy <= 4 && !whiteInk; ++dy)
            whiteInk = picture.GetRed(x, y + dy) > 230 && picture.GetGreen(x, y + dy) > 230
                && picture.GetBlue(x, y + dy) > 230;
    }
    EXPECT_TRUE(whiteInk) << "no warning text on the band";
}

} // namespace
