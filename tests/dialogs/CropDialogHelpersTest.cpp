// The image dialog's window-free parts: colour controls and effects, fade
// codes, the pieces of a background across a spread, the shrunk box.

#include "dialogs/CropDialogHelpers.h"

#include "render/BuiltinObjects.h"
#include "render/ColorEffect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace cropdialog;

namespace {

// A transformation the dialog has no control for.
class UnknownTransformation : public ColorTransformation {
public:
    UnknownTransformation() : ColorTransformation("posterize", "Posterize") {}
    std::unique_ptr<ColorTransformation> Clone() const override
    {
        // The class keeps no state of its own, so a new object is already a full copy.
        return std::make_unique<UnknownTransformation>();
    }
    // The 7 would show up if a decoder took this step for one it knows. Read as a contrast shift,
    // it would be clamped to field value 200, while the test that uses this class expects 150.
    double GetParameter() const override { return 7; }
    void Apply(double&, double&, double&) const override {}
};

// Adds one transformation per pair, in the order given. The order matters to the decoding test,
// where the later of two colour modes wins. The caller registers the built-in objects first,
// because every name but "posterize" goes to the lookup by name.
std::unique_ptr<ColorEffect> MakeEffect(std::initializer_list<std::pair<const char*, double>> steps)
{
    auto effect = std::make_unique<ColorEffect>();
    for (const auto& [name, parameter] : steps) {
        // The unknown transformation exists only in this test, so it is made directly. The
        // parameter in its pair is ignored.
        if (std::string(name) == "posterize")
            effect->AddTransformation(std::make_unique<UnknownTransformation>());
        else
            effect->AddTransformation(CreateColorTransformationWithParameter(name, parameter));
    }
    return effect;
}

} // namespace

TEST(CropDialogHelpersTest, EffectFieldsCodeAndDecodeExactly)
{
    struct Case {
        int field;
        double gamma, shift;
    };
    // Brightness is logarithmic: gamma is 10 to the power (100 - field) / 100, so field 50 gives
    // the square root of 10 and field 200 gives 0.1. Contrast is linear: the shift is (field -
    // 100) / 200, so field 50 gives -0.25. Field 100 is neutral in both.
    const Case cases[] = {{0, 10, -0.5}, {100, 1, 0}, {200, 0.1, 0.5}, {50, std::sqrt(10.0), -0.25}};
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(BrightnessToGamma(c.field), c.gamma) << c.field;
        EXPECT_DOUBLE_EQ(ContrastToShift(c.field), c.shift) << c.field;
    }
    // Covers the whole range of both fields. The way back has to round: the logarithm of a
    // computed power can land just below a whole number, and cutting it off would lose one step
    // each time a dialog is opened.
    for (int field = 0; field <= 200; ++field) {
        EXPECT_EQ(GammaToBrightness(BrightnessToGamma(field)), field);
        EXPECT_EQ(ShiftToContrast(ContrastToShift(field)), field);
    }
}

// Values only a book file can hold.
TEST(CropDialogHelpersTest, OddParametersGiveFieldValues)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double gamma;
        int brightness;
    };
    // Zero, negative and NaN gammas have no usable logarithm and fall back to the neutral 100. The
    // extreme ones are clamped: 1e-30 works out at 100 + 3000 and ends at 200, 1e30 at 100 - 3000
    // and ends at 0.
    const Case brightness[] = {{0, 100}, {-2, 100}, {nan, 100}, {1e-30, 200}, {1e30, 0}};
    for (const Case& c : brightness)
        EXPECT_EQ(GammaToBrightness(c.gamma), c.brightness) << c.gamma;
    // NaN needs a case of its own, since every comparison with it is false and a plain clamp would
    // let it through. The shifts 5 and -5 work out at 1100 and -900 before they are clamped.
    EXPECT_EQ(ShiftToContrast(nan), 100);
    EXPECT_EQ(ShiftToContrast(5), 200);
    EXPECT_EQ(ShiftToContrast(-5), 0);
}

TEST(CropDialogHelpersTest, DecodesEffectsInOrder)
{
    RegisterBuiltinObjects();
    struct Case {
        std::unique_ptr<ColorEffect> effect;
        ColourMode mode;
        int brightness, contrast;
    };
    // A missing effect decodes to neutral fields. Of two colour modes the last one counts, and
    // steps are found at any position, with the unknown one skipped: shift 0.25 gives contrast
    // 150, gamma 0.1 gives brightness 200. Gamma 0 is unusable and reads as 100.
    Case cases[] = {
        {nullptr, ColourMode::kOriginal, 100, 100},
        {MakeEffect({{"grayscale", 0}, {"sepia", 0}}), ColourMode::kSepia, 100, 100},
        {MakeEffect({{"sepia", 0}, {"grayscale", 0}}), ColourMode::kGreyscale, 100, 100},
        {MakeEffect({{"contrast", 0.25}, {"posterize", 0}, {"brightness", 0.1}}),
         ColourMode::kOriginal, 200, 150},
        {MakeEffect({{"brightness", 0}}), ColourMode::kOriginal, 100, 100},
    };
    for (const Case& c : cases) {
        const EffectFields fields = DecodeColorEffect(c.effect.get());
        EXPECT_EQ(fields.mode, c.mode);
        EXPECT_EQ(fields.brightness, c.brightness);
        EXPECT_EQ(fields.contrast, c.contrast);
    }
}

TEST(CropDialogHelpersTest, BuildsContrastAndBrightnessAlways)
{
    RegisterBuiltinObjects();
    struct Case {
        EffectFields fields;
        std::vector<wxString> names;
    };
    // The colour mode comes first and adds a step only when it is not the original colours.
    // Contrast and brightness follow even at their neutral 100.
    const Case cases[] = {
        {{ColourMode::kOriginal, 100, 100}, {"contrast", "brightness"}},
        {{ColourMode::kGreyscale, 150, 40}, {"grayscale", "contrast", "brightness"}},
        {{ColourMode::kSepia, 0, 200}, {"sepia", "contrast", "brightness"}},
    };
    for (const Case& c : cases) {
        const std::unique_ptr<ColorEffect> effect = BuildColorEffect(c.fields);
        // This has to stop the test on a mismatch, because the loop below uses the position of
        // each name as an index into the effect.
        ASSERT_EQ(effect->GetTransformationCount(), int(c.names.size()));
        for (size_t i = 0; i < c.names.size(); ++i)
            EXPECT_EQ(effect->GetTransformation(int(i))->GetName(), c.names[i]);
        // What the dialog builds, it opens with again.
        const EffectFields back = DecodeColorEffect(effect.get());
        EXPECT_EQ(back.mode, c.fields.mode);
        EXPECT_EQ(back.brightness, c.fields.brightness);
        EXPECT_EQ(back.contrast, c.fields.contrast);
    }

    // Contrast 200 turns every channel into 0 or 255.
    wxImage grey(2, 1);
    // The two greys lie on either side of the middle, 100 below and 180 above, so full contrast
    // must send them to opposite ends. Brightness stays at 100, which is gamma 1, so only the
    // contrast step changes them.
    grey.SetRGB(0, 0, 100, 100, 100);
    grey.SetRGB(1, 0, 180, 180, 180);
    const wxImage levels = BuildColorEffect({ColourMode::kOriginal, 100, 200})->Apply(grey);
    EXPECT_EQ(levels.GetRed(0, 0), 0);
    EXPECT_EQ(levels.GetRed(1, 0), 255);
}

TEST(CropDialogHelpersTest, FadeCodeFollowsTheSideOrder)
{
    struct Case {
        int sides;
        const char* code;
    };
    // The sides are bits: 1 left, 2 right, 4 top, 8 bottom. The letters come out in that order, so
    // 2 | 4 gives "rt" and 15 gives "lrtb".
    const Case cases[] = {{0, ""}, {1, "l"}, {2, "r"}, {4, "t"}, {8, "b"},
                          {1 | 8, "lb"}, {2 | 4, "rt"}, {15, "lrtb"}};
    for (const Case& c : cases)
        EXPECT_EQ(FadeCode(c.sides), c.code) << c.sides;
}

TEST(CropDialogHelpersTest, SplitsABackgroundAcrossTheSpread)
{
    // A piece is checked by its origin and width only; no height is compared.
    struct Piece {
        PieceTarget target;
        int x, y, width;
    };
    struct Case {
        const char* what;
        SpreadExtents spread;
        std::vector<Piece> pieces;
    };
    // The crop is (100, 50, 2000, 1000) throughout.
    const Case cases[] = {
        {"no inner margin: the halves meet",
         {1000, 20, 0, 0, false, false, true, true},
         {{PieceTarget::kLeft, 100, 50, 1000}, {PieceTarget::kRight, 1100, 50, 1000}}},
        {"inner margins: the pieces overlap",
         {1000, 20, 0, 20, false, false, true, true},
         {{PieceTarget::kLeft, 100, 50, 1020}, {PieceTarget::kRight, 1080, 50, 1020}}},
        {"cover with spine",
         {1000, 20, 40, 0, false, true, true, true},
         {{PieceTarget::kSpread, 100, 50, 2000},
          {PieceTarget::kLeft, 100, 50, 981},
          {PieceTarget::kSpine, 1081, 50, 38},
          {PieceTarget::kRight, 1119, 50, 981}}},
        {"cover without spine",
         {1000, 20, 0, 0, false, true, true, true},
         {{PieceTarget::kSpread, 100, 50, 2000},
          {PieceTarget::kLeft, 100, 50, 1000},
          {PieceTarget::kRight, 1100, 50, 1000}}},
        {"one above the other: heights divided",
         {800, 20, 0, 0, true, false, true, true},
         {{PieceTarget::kLeft, 100, 50, 2000}, {PieceTarget::kRight, 100, 550, 2000}}},
        {"only a left page",
         {1000, 20, 0, 0, false, false, true, false},
         {{PieceTarget::kLeft, 100, 50, 1000}}},
    };
    const wxRect crop(100, 50, 2000, 1000);
    for (const Case& c : cases) {
        // The expected numbers divide the crop in proportion to the extents. With the spine the
        // whole is 20 + 1000 + 40 + 1000 + 20 = 2080 units for 2000 crop pixels: a cover takes
        // 1020 units, or 981 pixels, the spine 40, or 38, and the right cover starts at unit 1060,
        // 1019 pixels in. With inner margins the whole is 2040 and each piece 1040, so the right
        // one starts 980 pixels in, before the left one ends.
        const std::vector<BackgroundPiece> pieces = SplitBackground(c.spread, crop);
        // Stops on a different count, since the loop indexes both lists.
        ASSERT_EQ(pieces.size(), c.pieces.size()) << c.what;
        for (size_t i = 0; i < pieces.size(); ++i) {
            EXPECT_EQ(pieces[i].target, c.pieces[i].target) << c.what << " #" << i;
            EXPECT_EQ(pieces[i].origin, wxPoint(c.pieces[i].x, c.pieces[i].y)) << c.what << " #" << i;
            EXPECT_EQ(pieces[i].width, c.pieces[i].width) << c.what << " #" << i;
        }
    }
}

TEST(CropDialogHelpersTest, ShrinksTheBoxWithinItsPage)
{
    struct Case {
        const char* what;
        wxRect box;
        wxSize fitting;
        wxRect expected;
    };
    const wxSize page(1000, 800);
    // The fitting size is limited to the page before the pixel is taken off, so 3000 becomes 1000
    // and then 999, and the box moves to x = 1 to end at the page's edge. In the second case 900 +
    // 300 passes 1000, so x becomes 700. A negative position is not moved.
    const Case cases[] = {
        {"one pixel below the fitting size", {10, 20, 500, 400}, {301, 201}, {10, 20, 300, 200}},
        {"pulled back at right and bottom", {900, 700, 500, 400}, {301, 201}, {700, 600, 300, 200}},
        {"at most the page", {10, 20, 5000, 400}, {3000, 201}, {1, 20, 999, 200}},
        {"left and top stay", {-50, -30, 500, 400}, {301, 201}, {-50, -30, 300, 200}},
        // A one-pixel crop without border fits into nothing: a pixel remains.
        {"never below one pixel", {10, 20, 500, 400}, {0, -4}, {10, 20, 1, 1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShrinkToFit(c.box, c.fitting, page), c.expected) << c.what;
}
