// What an image element owns: the crop, the choices kept or reset when the
// picture or its corrections change, the placeholder, and which calls may
// run off the GUI thread.

#include "tests/render/ImageMemoryFixture.h"
#include "tests/render/PictureProxy.h"

#include "foundation/RefPtr.h"
#include "render/BuiltinObjects.h"
#include "render/ColorEffect.h"
#include "render/DCContext.h"
#include "render/ImageReference.h"
#include "render/MemoryDC.h"
#include "tests/support/RecordingRenderContext.h"

#include <wx/bitmap.h>

#include <atomic>
#include <thread>

namespace {

// Checks the image reference from its crop arithmetic to its threading rules. Picture() makes the
// innermost proxy, Source() wraps it in the one that carries the corrections, and the reference
// puts a display proxy around that when first asked; the tests follow which layer keeps, drops or
// remakes a setting. Drawing is judged by the calls a recording context collected, not by pixels.
// The built-in objects are registered before each test, because the tests look up shapes,
// gradients, rotations and mirrors by name.
class ImageReferenceTest : public ImageMemoryTest {
protected:
    void SetUp() override
    {
        ImageMemoryTest::SetUp();
        RegisterBuiltinObjects();
    }
};

// With ok false the proxy stands for a picture that cannot be decoded, which the placeholder test
// relies on.
RefPtr<ImageProxy> Picture(int width, int height, int orientation = 1, bool ok = true)
{
    return MakeRef<PictureProxy>(MakeCoordinateImage(width, height), orientation, ok);
}

RefPtr<RotatedImageProxy> Source(int width, int height, int orientation = 1, bool ok = true)
{
    return MakeRef<RotatedImageProxy>(Picture(width, height, orientation, ok));
}

// Atomic because the assert handler raises it on the loader thread while the test's own thread
// resets and reads it.
std::atomic<int> g_asserts{0};

// Counts the assert and returns, so the asserting call carries on and the test can also check what
// it does afterwards.
void CountReferenceAssert(const wxString&, int, const wxString&, const wxString&, const wxString&)
{
    ++g_asserts;
}

} // namespace

TEST_F(ImageReferenceTest, ComputeCropRectTable)
{
    struct Case {
        wxPoint origin;
        int width;
        wxRect expected;
        const char* why;
    };
    // The crop takes the box's aspect, here 2:1, and shrinks until it fits what is left of the
    // picture. For origin (0, 700) and width 300 the height would be 150, but only 100 rows
    // remain, so the width falls to 200. An origin beyond the picture goes back to the edge, while
    // one exactly on the edge stays and gives an empty crop.
    const Case kCases[] = {
        {{0, 0}, 0, {0, 0, 1000, 500}, "whole width, box aspect"},
        {{600, 0}, 0, {600, 0, 400, 200}, "what remains right of the origin"},
        {{0, 700}, 300, {0, 700, 200, 100}, "limited by the remaining height"},
        {{1200, 0}, 0, {0, 0, 1000, 500}, "x outside: from the left edge"},
        {{-5, -5}, 0, {0, 0, 1000, 500}, "negative origin: from the edges"},
        {{0, 0}, 400, {0, 0, 400, 200}, "the crop width zooms"},
        {{0, 0}, 5000, {0, 0, 1000, 500}, "a width beyond the picture"},
        // A negative width from a book file is the whole width, never a
        // negative container.
        {{0, 0}, -300, {0, 0, 1000, 500}, "negative width"},
        {{100, 0}, INT32_MIN, {100, 0, 900, 450}, "most negative width"},
        // On the right or bottom edge nothing of the picture is left.
        {{1000, 0}, 0, {1000, 0, 0, 0}, "origin on the right edge"},
        {{0, 800}, 0, {0, 800, 0, 0}, "origin on the bottom edge"},
    };
    for (const Case& c : kCases) {
        // A fresh reference for each row keeps one row's origin and width out of the next. No
        // source is needed, since the picture size is passed in.
        ImageReference reference;
        reference.SetCropOrigin(c.origin);
        reference.SetCropWidth(c.width);
        EXPECT_EQ(reference.ComputeCropRect(wxSize(100, 50), wxSize(1000, 800)), c.expected) << c.why;
    }
    ImageReference reference;
    // A box without width has no aspect to follow, and a picture of size (-1, -1) has nothing to
    // cut, so both give an empty rectangle at the origin.
    EXPECT_EQ(reference.ComputeCropRect(wxSize(0, 50), wxSize(1000, 800)), wxRect(0, 0, 0, 0));
    EXPECT_EQ(reference.ComputeCropRect(wxSize(100, 50), wxSize(-1, -1)), wxRect(0, 0, 0, 0));
    EXPECT_EQ(reference.GetCropSize(wxSize(100, 50)), wxSize(0, 0)); // no source
}

TEST_F(ImageReferenceTest, DrawHandsTheCropToTheContext)
{
    ImageReference reference;
    reference.SetSource(Source(1000, 800));
    reference.SetCropOrigin(wxPoint(600, 0));
    RecordingRenderContext context;
    reference.Draw(context, wxRect(10, 20, 100, 50));
    const auto calls = context.CallsNamed("DrawImageProxy");
    ASSERT_EQ(calls.size(), 1u);
    // The context gets the display proxy, not the source, so that shape and gradient are part of
    // what is drawn.
    EXPECT_EQ(calls[0].object, reference.GetDisplay());
    ASSERT_EQ(calls[0].rects.size(), 2u);
    // The first rectangle is the cut in picture pixels and the second the box on the page. From x
    // = 600 there are 400 columns left, and the 100 by 50 box makes that 200 rows high.
    EXPECT_EQ(calls[0].rects[0], wxRect(600, 0, 400, 200));
    EXPECT_EQ(calls[0].rects[1], wxRect(10, 20, 100, 50));
}

TEST_F(ImageReferenceTest, DrawPaintsThePlaceholderOrNothing)
{
    // No outline, light grey fill, the whole box.
    auto isPlaceholder = [](const RecordingRenderContext& context) {
        const auto& calls = context.Calls();
        // The count is tested first, so the indexing after it stays in range; exactly three calls
        // also rules out that the picture was drawn as well.
        return calls.size() == 3 && calls[0].name == "SetPen" && !calls[0].colour.IsOk()
            && calls[1].name == "SetBrush" && calls[1].colour == wxColour(192, 192, 192)
            && calls[2].name == "DrawRectangle" && calls[2].rects.size() == 1
            && calls[2].rects[0] == wxRect(10, 20, 100, 50);
    };
    {
        ImageReference reference;
        reference.SetSource(Source(1000, 800));
        RecordingRenderContext context;
        // The source is good here, so it is the empty box alone that stops the drawing, before
        // even a placeholder is painted.
        reference.Draw(context, wxRect(10, 20, 0, 50));
        reference.Draw(context, wxRect(10, 20, 100, -1));
        EXPECT_TRUE(context.Calls().empty());
    }
    {
        // No source at all draws nothing, unlike a source that cannot be decoded, which gets the
        // placeholder.
        ImageReference empty;
        RecordingRenderContext context;
        empty.Draw(context, wxRect(10, 20, 100, 50));
        EXPECT_TRUE(context.Calls().empty());
    }
    {
        // An undecodable picture: no product is asked.
        ImageReference reference;
        // Built by hand instead of with Source(), because the test needs the inner proxy
        // afterwards to read its request lists.
        auto picture = MakeRef<PictureProxy>(MakeCoordinateImage(10, 10), 1, false);
        reference.SetSource(MakeRef<RotatedImageProxy>(RefPtr<ImageProxy>(picture)));
        RecordingRenderContext context;
        reference.Draw(context, wxRect(10, 20, 100, 50));
        EXPECT_TRUE(isPlaceholder(context));
        EXPECT_TRUE(picture->imageRequests.empty());
        EXPECT_TRUE(picture->subImageRequests.empty());
    }
    {
        // A crop origin on the right edge: the placeholder, not a cut of size 0.
        ImageReference reference;
        reference.SetSource(Source(1000, 800));
        reference.SetCropOrigin(wxPoint(1000, 0));
        RecordingRenderContext context;
        reference.Draw(context, wxRect(10, 20, 100, 50));
        EXPECT_TRUE(isPlaceholder(context));
    }
}

TEST_F(ImageReferenceTest, RotationResetsTheCropMirroringKeepsIt)
{
    ImageReference reference;
    reference.SetSource(Source(100, 80));
    reference.SetCropOrigin(wxPoint(10, 20));
    reference.SetCropWidth(50);
    reference.SetMirror(FindMirror("h"));
    EXPECT_EQ(reference.GetCropOrigin(), wxPoint(10, 20));
    EXPECT_EQ(reference.GetCropWidth(), 50);
    EXPECT_EQ(reference.GetMirror(), FindMirror("h"));
    // A quarter turn makes the 100 by 80 picture 80 by 100, so the old origin and width would no
    // longer mark the same part.
    reference.SetRotation(FindRotation("left"));
    EXPECT_EQ(reference.GetCropOrigin(), wxPoint(0, 0));
    EXPECT_EQ(reference.GetCropWidth(), 0);
    // Shows that the crop is computed on the turned size: an 80 by 100 box then takes the whole
    // picture. On the unturned 100 by 80 it would get only 64 by 80.
    EXPECT_EQ(reference.GetCropSize(wxSize(80, 100)), wxSize(80, 100));
}

TEST_F(ImageReferenceTest, ChangingTheCorrectionsUnloadsTheDisplay)
{
    ImageReference reference;
    reference.SetSource(Source(40, 20));
    // Fills the display's cache first; without this the empty cache checked below would prove
    // nothing.
    const BitmapPtr before = reference.GetDisplay()->GetSubBitmap(wxRect(0, 0, 40, 20), wxSize(40, 20));
    reference.SetColorEffect(std::make_unique<ColorEffect>());
    EXPECT_EQ(reference.GetDisplay()->GetCachedSubImageSize(), wxSize(0, 0));
    EXPECT_NE(reference.GetDisplay()->GetSubBitmap(wxRect(0, 0, 40, 20), wxSize(40, 20)), before);
}

TEST_F(ImageReferenceTest, SetImageKeepsEveryChoiceAndIgnoresTheNewOrientation)
{
    ImageReference reference;
    reference.SetSource(Source(100, 80));
    reference.SetRotation(FindRotation("180"));
    reference.SetMirror(FindMirror("v"));
    auto effect = std::make_unique<ColorEffect>();
    // Kept only to compare addresses, as the effect itself moves into the reference on the next
    // line.
    const ColorEffect* original = effect.get();
    reference.SetColorEffect(std::move(effect));
    reference.SetShape(FindShape("heart"));
    reference.SetGradient(FindGradient("l"));
    reference.SetCropOrigin(wxPoint(7, 9));
    reference.SetCropWidth(33);

    // The new picture says "turn right" (orientation 6): not applied.
    reference.SetImage(Picture(60, 30, 6));
    // The size is taken after rotation. The kept half turn leaves 60 by 30 as it is, whereas
    // applying orientation 6 would give 30 by 60.
    EXPECT_EQ(reference.GetSource()->GetSize(), wxSize(60, 30));
    EXPECT_EQ(reference.GetRotation(), FindRotation("180"));
    EXPECT_EQ(reference.GetMirror(), FindMirror("v"));
    ASSERT_NE(reference.GetColorEffect(), nullptr);
    // The effect carried over is another object, so a pointer taken before SetImage must not be
    // used as the current effect.
    EXPECT_NE(reference.GetColorEffect(), original);
    EXPECT_EQ(reference.GetShape(), FindShape("heart"));
    EXPECT_EQ(reference.GetGradient(), FindGradient("l"));
    // The comparison above would also pass if both sides were null, that is, if the name were not
    // registered.
    EXPECT_NE(reference.GetGradient(), nullptr);
    EXPECT_EQ(reference.GetCropOrigin(), wxPoint(7, 9));
    EXPECT_EQ(reference.GetCropWidth(), 33);
}

// A book read from a file sets every box up without drawing it: the display
// proxy comes with the first use and must carry what was chosen before.
TEST_F(ImageReferenceTest, DisplayIsMadeOnFirstUseWithTheChoicesMadeBefore)
{
    ImageReference reference;
    reference.SetSource(Source(40, 20));
    reference.SetShape(FindShape("heart"));
    reference.SetGradient(FindGradient("l"));
    reference.SetRotation(FindRotation("right"));
    reference.SetColorEffect(std::make_unique<ColorEffect>());
    EXPECT_EQ(CountImageProxies(), 2u) << "the picture and its corrections, no display yet";
    EXPECT_EQ(reference.GetShape(), FindShape("heart"));
    EXPECT_EQ(reference.GetGradient(), FindGradient("l"));

    TransformedImageProxy* display = reference.GetDisplay();
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(CountImageProxies(), 3u);
    // The display wraps the corrected source, which is how a rotation set before it existed still
    // reaches it.
    EXPECT_EQ(display->GetWrapped(), reference.GetSource());
    EXPECT_EQ(display->GetShape(), FindShape("heart"));
    EXPECT_EQ(display->GetGradient(), FindGradient("l"));
    EXPECT_EQ(display->GetSize(), wxSize(20, 40)) << "the quarter turn reaches the display";
    // From now on the display is where the shape lives.
    reference.SetShape(FindShape("star"));
    EXPECT_EQ(display->GetShape(), FindShape("star"));
    EXPECT_EQ(reference.GetDisplay(), display);

    // A new source starts without shape and display; a replaced one keeps
    // the shape, and its display is made with it.
    reference.ReplaceSource(Source(10, 10));
    // The old picture, source and display are all gone and only the new picture and source live,
    // so the display pointer taken above must not be used from here on.
    EXPECT_EQ(CountImageProxies(), 2u);
    EXPECT_EQ(reference.GetShape(), FindShape("star"));
    EXPECT_EQ(reference.GetDisplay()->GetShape(), FindShape("star"));
    reference.SetSource(Source(10, 10));
    EXPECT_EQ(reference.GetShape(), nullptr);
    EXPECT_EQ(reference.GetGradient(), nullptr);
    // Asking for the display just before had raised the count to three; SetSource drops that
    // display along with the old source.
    EXPECT_EQ(CountImageProxies(), 2u);
}

// Sets the ways of changing the source against each other: SetSource starts afresh unless given
// the current source, ReplaceSource carries the shape and colour effect over but not the crop, and
// a null source leaves the reference empty.
TEST_F(ImageReferenceTest, SourcesAndTheirCarriedSettings)
{
    ImageReference reference;
    auto first = Source(50, 50);
    RotatedImageProxy* firstRaw = first.get();
    reference.SetSource(first);
    reference.SetShape(FindShape("star"));
    reference.SetCropWidth(20);
    TransformedImageProxy* display = reference.GetDisplay();

    reference.SetSource(first); // the current source: nothing changes
    // Treated as a new source, the same pointer would have cost the reference its display, shape
    // and crop.
    EXPECT_EQ(reference.GetDisplay(), display);
    EXPECT_EQ(reference.GetCropWidth(), 20);

    reference.SetColorEffect(std::make_unique<ColorEffect>());
    auto second = Source(30, 30);
    second->SetColorEffect(std::make_unique<ColorEffect>());
    const ColorEffect* secondsOwn = second->GetColorEffect();
    reference.ReplaceSource(second);
    EXPECT_EQ(reference.GetSource(), second.get());
    EXPECT_EQ(reference.GetShape(), FindShape("star"));
    ASSERT_NE(reference.GetColorEffect(), nullptr);
    // When both sides have an effect, the reference's own is carried over and takes the place of
    // the one the new source brought.
    EXPECT_NE(reference.GetColorEffect(), secondsOwn);
    // The crop width of 20 is dropped here, whereas SetImage keeps it.
    EXPECT_EQ(reference.GetCropWidth(), 0);

    reference.SetSource(Source(10, 10));
    EXPECT_EQ(reference.GetShape(), nullptr);
    reference.SetSource(nullptr);
    EXPECT_EQ(reference.GetDisplay(), nullptr);
    EXPECT_EQ(reference.GetRotation(), nullptr);
    // Without a source the setters do nothing.
    reference.SetRotation(FindRotation("right"));
    reference.SetShape(FindShape("star"));
    reference.SetColorEffect(std::make_unique<ColorEffect>());
    EXPECT_EQ(reference.GetShape(), nullptr);
    EXPECT_EQ(reference.GetColorEffect(), nullptr);
    // The first source went with its display once the test let go of it.
    first.reset();
    (void)firstRaw;
}

TEST_F(ImageReferenceTest, OnlyDrawingAndBitmapsAssertTheGuiThread)
{
    wxBitmap canvas(20, 20, 24);
    MemoryDC dc(&canvas);
    DCContext dcContext(&dc);
    g_asserts = 0;
    wxAssertHandler_t previous = wxSetAssertHandler(CountReferenceAssert);
    // Starts at -1 so that the check for 0 fails if the thread never gets as far as taking the
    // count.
    int offThreadAsserts = -1;
    std::thread loader([&] {
        // What the book loader does on its thread.
        ImageReference reference;
        reference.SetImage(Picture(100, 80, 6));
        reference.SetRotation(FindRotation("right"));
        reference.SetMirror(FindMirror("h"));
        reference.SetColorEffect(std::make_unique<ColorEffect>());
        reference.SetShape(FindShape("heart"));
        reference.SetCropOrigin(wxPoint(3, 4));
        // The result does not matter; the call is here only to show that it raises no assert.
        reference.ComputeCropRect(wxSize(10, 10), reference.GetSource()->GetSize());
        reference.GetDisplay()->SetAngle(45);
        // The count is taken between the calls allowed off the GUI thread and the three that are
        // not, so that the two groups can be checked apart.
        offThreadAsserts = g_asserts;

        RecordingRenderContext context;
        // After the assert the call must also give up: nothing is recorded here, and the bitmap
        // request below returns null.
        reference.Draw(context, wxRect(0, 0, 10, 10));
        EXPECT_TRUE(context.Calls().empty());
        EXPECT_EQ(reference.GetDisplay()->GetSubBitmap(wxRect(0, 0, 5, 5), wxSize(5, 5)), nullptr);
        dcContext.DrawImageProxy(reference.GetDisplay(), wxRect(0, 0, 5, 5), wxRect(0, 0, 5, 5));
    });
    // Joining comes first, because the thread still needs the counting handler and writes
    // offThreadAsserts, a plain int that may be read only once it has ended.
    loader.join();
    wxSetAssertHandler(previous);
    EXPECT_EQ(offThreadAsserts, 0);
    // One assert each from Draw, GetSubBitmap and DrawImageProxy.
    EXPECT_EQ(g_asserts, 3);
}
