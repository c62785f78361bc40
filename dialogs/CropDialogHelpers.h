// The window-free parts of the image and background dialog: how its colour
// controls map to a colour effect and back, the fade code its side boxes
// make, where a background that runs across a spread is cut into pieces,
// and how far an image box shrinks to fit a small picture.
#pragma once

#include <wx/gdicmn.h>
#include <wx/string.h>

#include <memory>
#include <vector>

class ColorEffect;

namespace cropdialog {

// The three colour buttons; at most one is active.
enum class ColourMode { kOriginal, kGreyscale, kSepia };

// Brightness and contrast fields run from 0 to 200 with 100 as neutral.
// Brightness b is the gamma 10 ^ ((b - 100) / -100): 0 gives 10, 200 gives 0.1.
double BrightnessToGamma(int brightness);
// The inverse, rounded half away from zero and kept in the field's range. A
// gamma of 0 or below (only a book file holds one) has no field value: 100.
int GammaToBrightness(double gamma);
// Contrast c is the shift (c - 100) / 200: 0 gives -0.5, 200 gives 0.5.
double ContrastToShift(int contrast);
// The inverse, rounded and kept in the field's range; 100 for no number.
int ShiftToContrast(double shift);

struct EffectFields {
    ColourMode mode = ColourMode::kOriginal;
    int brightness = 100;
    int contrast = 100;
};
// What the controls show for an effect (null: none): its transformations in
// order, the last of "grayscale" and "sepia" deciding the mode; other names
// are skipped.
EffectFields DecodeColorEffect(const ColorEffect* effect);
// The effect the controls stand for: greyscale or sepia when chosen, then
// always contrast and brightness, neutral values included.
std::unique_ptr<ColorEffect> BuildColorEffect(const EffectFields& fields);

// The name of the fade for side bits (left 1, right 2, top 4, bottom 8): the
// initials in the order "l", "r", "t", "b"; empty for no fade.
wxString FadeCode(int sides);

// A spread in document pixels, for cutting one background picture across it.
struct SpreadExtents {
    int page = 0;        // P: page extent along the spread's direction
    int margin = 0;      // M
    int spine = 0;       // S: 0 without spine
    int innerMargin = 0; // I: M when the pages carry the margin inside, else 0
    bool vertical = false; // pages one above the other
    bool cover = false;    // a cover spread, with a background of its own
    bool hasLeft = true;
    bool hasRight = true;

    int Total() const { return 2 * (margin + page) + spine; } // T
};

enum class PieceTarget { kSpread, kLeft, kSpine, kRight };

struct BackgroundPiece {
    PieceTarget target;
    wxPoint origin; // picture pixels
    int width;      // picture pixels; each piece's height follows its own box
};

// The pieces of `crop` for each background of the spread, in the order they
// are set: the cover spread's own background (the whole crop), left, spine,
// right. Side by side the crop's width is divided, one above the other its
// height, every piece keeping the full width.
std::vector<BackgroundPiece> SplitBackground(const SpreadExtents& spread, const wxRect& crop);

// An image box made small enough for its picture: (fitting size - 1) in each
// direction, at most the container's extent - 1 and at least 1 pixel, pulled
// back inside at the right and bottom edges only.
wxRect ShrinkToFit(const wxRect& box, const wxSize& fitting, const wxSize& container);

} // namespace cropdialog
