/*
 * Converts between the dialog's whole-number fields and the parameters of a ColorEffect, and
 * computes how a background is cut and how far a box shrinks. No function keeps state between
 * calls. DecodeColorEffect and BuildColorEffect run in opposite directions through the same two
 * formulas, so an effect that is decoded and rebuilt comes back rounded to whole field steps.
 */
#include "dialogs/CropDialogHelpers.h"

#include "foundation/Arithmetic.h"
#include "render/BuiltinObjects.h"
#include "render/ColorEffect.h"

#include <algorithm>
#include <cmath>

namespace cropdialog {

namespace {

constexpr int kFieldMax = 200;

int RoundIntoField(double value)
{
    // clamp passes a NaN through and lround has no defined result for it; infinities also end up
    // at neutral 100, not at an end of the range.
    if (!std::isfinite(value))
        return 100;
    // Clamping before rounding keeps a huge value from overflowing the integer conversion.
    return int(std::lround(std::clamp(value, 0.0, double(kFieldMax))));
}

} // namespace

double BrightnessToGamma(int brightness)
{
    // A higher field means a smaller gamma: 150 gives 10 ^ -0.5, about 0.316.
    return std::pow(10.0, (brightness - 100) / -100.0);
}

int GammaToBrightness(double gamma)
{
    // Written as a negated comparison so that NaN takes this branch too.
    if (!(gamma > 0))
        return 100;
    // Gamma 0.5 has the logarithm -0.301 and gives 130; gamma 100 would give -100 and is held at
    // 0.
    return RoundIntoField(100 - 100 * std::log10(gamma));
}

double ContrastToShift(int contrast)
{
    return (contrast - 100) / 200.0;
}

int ShiftToContrast(double shift)
{
    return RoundIntoField(100 + 200 * shift);
}

EffectFields DecodeColorEffect(const ColorEffect* effect)
{
    EffectFields fields;
    if (!effect)
        return fields;
    // The first null step ends the loop. A repeated brightness or contrast overwrites the earlier
    // value.
    for (int i = 0; const ColorTransformation* step = effect->GetTransformation(i); ++i) {
        const wxString& name = step->GetName();
        if (name == "grayscale")
            fields.mode = ColourMode::kGreyscale;
        else if (name == "sepia")
            fields.mode = ColourMode::kSepia;
        else if (name == "brightness")
            fields.brightness = GammaToBrightness(step->GetParameter());
        else if (name == "contrast")
            fields.contrast = ShiftToContrast(step->GetParameter());
    }
    return fields;
}

std::unique_ptr<ColorEffect> BuildColorEffect(const EffectFields& fields)
{
    auto effect = std::make_unique<ColorEffect>();
    if (fields.mode == ColourMode::kGreyscale)
        effect->AddTransformation(CreateColorTransformation("grayscale"));
    else if (fields.mode == ColourMode::kSepia)
        effect->AddTransformation(CreateColorTransformation("sepia"));
    effect->AddTransformation(
        CreateColorTransformationWithParameter("contrast", ContrastToShift(fields.contrast)));
    effect->AddTransformation(CreateColorTransformationWithParameter(
        "brightness", BrightnessToGamma(fields.brightness)));
    return effect;
}

wxString FadeCode(int sides)
{
    static const struct {
        int bit;
        char initial;
    } kSides[] = {{1, 'l'}, {2, 'r'}, {4, 't'}, {8, 'b'}};
    wxString code;
    // Walks the table, not the bits, so the order of letters is fixed: 5 (left and top) gives
    // "lt".
    for (const auto& side : kSides) {
        if (sides & side.bit)
            code += side.initial;
    }
    return code;
}

std::vector<BackgroundPiece> SplitBackground(const SpreadExtents& spread, const wxRect& crop)
{
    std::vector<BackgroundPiece> pieces;
    if (spread.cover)
        pieces.push_back({PieceTarget::kSpread, crop.GetPosition(), crop.width});
    const int total = spread.Total();
    const int m = spread.margin, p = spread.page, s = spread.spine, i = spread.innerMargin;
    // Offsets along the spread's direction, as a share of the crop's extent
    // in that direction.
    const int extent = spread.vertical ? crop.height : crop.width;
    // With m 10, p 200, s 20, i 0 the total is 440; a crop 880 wide gives spine start 420, right
    // start 460, page width 420 and spine width 40.
    const int spineStart = MulDivRound(m + p, extent, total);
    const int rightStart = MulDivRound(s + m + p - i, extent, total);
    const auto at = [&](int offset) {
        return spread.vertical ? wxPoint(crop.x, crop.y + offset) : wxPoint(crop.x + offset, crop.y);
    };
    const int pageWidth = spread.vertical ? crop.width : MulDivRound(m + p + i, crop.width, total);
    const int spineWidth = spread.vertical ? crop.width : MulDivRound(s, crop.width, total);
    if (spread.hasLeft)
        pieces.push_back({PieceTarget::kLeft, at(0), pageWidth});
    // Without a cover the spine gets no piece, yet its share still separates the pages because the
    // total includes it.
    if (spread.cover && s > 0)
        pieces.push_back({PieceTarget::kSpine, at(spineStart), spineWidth});
    if (spread.hasRight)
        pieces.push_back({PieceTarget::kRight, at(rightStart), pageWidth});
    return pieces;
}

wxRect ShrinkToFit(const wxRect& box, const wxSize& fitting, const wxSize& container)
{
    // A crop one pixel wide without border fits into nothing: keep a pixel.
    const int width = std::max(1, std::min(fitting.x, container.x) - 1);
    const int height = std::max(1, std::min(fitting.y, container.y) - 1);
    int x = box.x;
    int y = box.y;
    // Box x 50, fitting width 80 and container 100 give width 79, so x moves back to 21.
    if (x + width > container.x)
        x = container.x - width;
    if (y + height > container.y)
        y = container.y - height;
    return wxRect(x, y, width, height);
}

} // namespace cropdialog
