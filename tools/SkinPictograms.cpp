/*
 * Draws the pictograms from plain shapes on a SkinCanvas, chosen by motif name from two tables:
 * icons on a shared 32 x 32 grid and tiles that each bring a design box of their own.
 * DrawIconMotif draws into the view its caller has set, while DrawTileMotif sets the view from the
 * table and resets it afterwards. A motif is a function of canvas, argument words and ink; it
 * paints from back to front, so the order of its calls decides what covers what. It returns false
 * for arguments it does not take or a text that cannot be drawn, and some motifs have painted by
 * then, so a canvas is of use only after true.
 */
#include "tools/SkinPictograms.h"

#include "tools/SkinCanvas.h"

#include <agg_path_storage.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

namespace {

using Ink = MotifInk;
using Args = wxArrayString;

constexpr double kPi = 3.14159265358979323846;

// The colours of the little photos in the tiles.
const agg::rgba8 kSky(0xbf, 0xe0, 0xf2);
const agg::rgba8 kSun(0xf2, 0xc1, 0x4e);
const agg::rgba8 kFarHill(0x8c, 0xbf, 0x73);
const agg::rgba8 kNearHill(0x5b, 0x9a, 0x4e);
// Stands in for the photo in the empty products; the calendar's day cells and the canvas's wrapped
// edge take it too, so that no picture colour is left in a blank tile.
const agg::rgba8 kBlank(0xe4, 0xe4, 0xe0);
// Black at alpha 46 of 255, about 18 percent. The shadows are painted before the body they belong
// to and a little offset, so that just a rim of them stays in sight.
const agg::rgba8 kShade(0, 0, 0, 46);
const agg::rgba8 kMetal(0x8a, 0x8f, 0x94);

// Scales the three channels and keeps the alpha; fractions are cut off, so 0x8c (140) at 0.8 gives
// 112. The factor has to stay within 0 and 1, as a larger one could leave the range of int8u; the
// motifs use 0.55 to 0.9.
agg::rgba8 Darker(const agg::rgba8& colour, double factor)
{
    return agg::rgba8(agg::int8u(colour.r * factor), agg::int8u(colour.g * factor),
                      agg::int8u(colour.b * factor), colour.a);
}

// Mixes the colour with white: a share of 0 leaves it as it is, 1 gives white. It takes a share of
// the way to white, where Darker takes a factor, so 0.15 here is a slight change.
agg::rgba8 Lighter(const agg::rgba8& colour, double share)
{
    // White gets the colour's own alpha, so that the mix moves the three colour channels and
    // leaves the transparency alone.
    return colour.gradient(agg::rgba8(255, 255, 255, colour.a), share);
}

// Appends an arc around (cx, cy) from `from` to `to` degrees, counted
// counter-clockwise from the right as on paper (the y axis points down).
void AppendArc(agg::path_storage& path, double cx, double cy, double r, double from, double to,
               bool startNew)
{
    // One straight piece for every 6 degrees, but at least 8: a half circle gets 180 / 6 = 30
    // pieces, a short arc still looks round.
    const int steps = std::max(8, int(std::fabs(to - from) / 6));
    // Runs to `steps` inclusive, so that both ends of the arc are hit exactly and a following
    // line_to or close_polygon joins without a gap.
    for (int i = 0; i <= steps; ++i) {
        // The angle moves evenly from `from` to `to`, also when `to` is the smaller one: 0 to -180
        // runs clockwise along the lower half, which the magnet needs for its outer edge.
        const double angle = (from + (to - from) * i / steps) * kPi / 180;
        const double x = cx + r * std::cos(angle);
        const double y = cy - r * std::sin(angle);
        // Without `startNew` the first point is joined by a straight line to the path's last one,
        // so the path must have a point already.
        if (i == 0 && startNew)
            path.move_to(x, y);
        else
            path.line_to(x, y);
    }
}

// A filled arrow head with its tip at (x, y), pointing along (dx, dy).
void ArrowHead(SkinCanvas& canvas, double x, double y, double dx, double dy, double size,
               const agg::rgba8& colour)
{
    // The direction is brought to length 1, so its size does not matter, but (0, 0) must not be
    // passed: the divisions below would have no valid result.
    const double length = std::hypot(dx, dy);
    dx /= length;
    dy /= length;
    // The middle of the head's base, `size` behind the tip. A shaft has to reach at least this
    // point, or a gap shows between the two.
    const double bx = x - dx * size;
    const double by = y - dy * size;
    // Half the base's width; a head of size 9 is 2 * 9 * 0.72 = 12.96 wide. The corners lie on
    // both sides of the base's middle along (-dy, dx), which is at right angles to the direction.
    const double half = size * 0.72;
    canvas.FillPolygon({{x, y}, {bx - dy * half, by + dx * half}, {bx + dy * half, by - dx * half}},
                       colour);
}

// A landscape photo: sky, sun and two hills, or a blank area for the empty
// products.
void Photo(SkinCanvas& canvas, double x, double y, double w, double h, bool blank = false)
{
    if (blank) {
        canvas.FillRect(x, y, w, h, kBlank);
        return;
    }
    canvas.FillRect(x, y, w, h, kSky);
    // Both radii come from the height, so the sun stays round in wide and narrow photos alike.
    canvas.FillEllipse(x + w * 0.74, y + h * 0.3, h * 0.13, h * 0.13, kSun);
    // The far hill comes before the near one, which overlaps its foot. Both outlines run down to
    // the photo's lower corners, so no sky shows beneath them.
    canvas.FillPolygon({{x, y + h * 0.72},
                        {x + w * 0.33, y + h * 0.42},
                        {x + w * 0.68, y + h * 0.78},
                        {x + w, y + h * 0.58},
                        {x + w, y + h},
                        {x, y + h}},
                       kFarHill);
    canvas.FillPolygon({{x, y + h * 0.86},
                        {x + w * 0.42, y + h * 0.64},
                        {x + w, y + h * 0.94},
                        {x + w, y + h},
                        {x, y + h}},
                       kNearHill);
}

// The same picture in one colour on `paper`: mountains and sun in `cut`.
void MonoPhoto(SkinCanvas& canvas, double x, double y, double w, double h,
               const agg::rgba8& paper, const agg::rgba8& cut)
{
    canvas.FillRect(x, y, w, h, paper);
    // The margin is 14 percent of the shorter side, the same all round: a 9 x 9 photo keeps 1.26
    // on each side and 6.48 for the mountains. They are drawn in `cut`, so the margin reads as the
    // print's white border.
    const double inset = std::min(w, h) * 0.14;
    const double ix = x + inset;
    const double iy = y + inset;
    const double iw = w - 2 * inset;
    const double ih = h - 2 * inset;
    canvas.FillPolygon({{ix, iy + ih},
                        {ix + iw * 0.35, iy + ih * 0.4},
                        {ix + iw * 0.55, iy + ih * 0.72},
                        {ix + iw * 0.75, iy + ih * 0.5},
                        {ix + iw, iy + ih}},
                       cut);
    canvas.FillEllipse(ix + iw * 0.2, iy + ih * 0.2, ih * 0.16, ih * 0.16, cut);
}

// Lines of text, as a page shows them.
void TextLines(SkinCanvas& canvas, double x, double y, double w, double gap, int count,
               double lineWidth, const agg::rgba8& colour)
{
    for (int i = 0; i < count; ++i) {
        // The last of several lines stops at 60 percent, like the end of a paragraph: three lines
        // of width 7 become 7, 7 and 4.2 long. A single line keeps its full width.
        const double length = (i == count - 1 && count > 1) ? w * 0.6 : w;
        canvas.Line(x, y + i * gap, x + length, y + i * gap, lineWidth, colour);
    }
}

// Fills the shape with what the motif stands on, so that what is drawn next
// stands apart from what lies below.
void CutOut(SkinCanvas& canvas, agg::path_storage path, const Ink& ink)
{
    // This paints the ground's colours over what is there, it does not make the canvas
    // transparent. It must therefore come after the shape to be cut and before the one that is to
    // stand in the gap.
    canvas.FillGradient(path, ink.ground, ink.groundBottom);
}

void CutOutRect(SkinCanvas& canvas, double x, double y, double w, double h, const Ink& ink)
{
    CutOut(canvas, SkinCanvas::RoundRectPath(x, y, w, h, 0), ink);
}

// A round badge cut out of what lies below, so that a mark over a shape
// reads.
void Badge(SkinCanvas& canvas, double cx, double cy, double r, const Ink& ink)
{
    CutOut(canvas, SkinCanvas::EllipsePath(cx, cy, r, r), ink);
}

void Cross(SkinCanvas& canvas, double cx, double cy, double half, double lineWidth,
           const agg::rgba8& colour)
{
    canvas.Line(cx - half, cy - half, cx + half, cy + half, lineWidth, colour);
    canvas.Line(cx - half, cy + half, cx + half, cy - half, lineWidth, colour);
}

void Plus(SkinCanvas& canvas, double cx, double cy, double half, double lineWidth,
          const agg::rgba8& colour)
{
    canvas.Line(cx, cy - half, cx, cy + half, lineWidth, colour);
    canvas.Line(cx - half, cy, cx + half, cy, lineWidth, colour);
}

// ---- Icons: 32 x 32 grid ------------------------------------------------------

using IconMotif = std::function<bool(SkinCanvas&, const Args&, const Ink&)>;

// A new box: its frame, what it holds, and a plus at the top right.
void NewBox(SkinCanvas& canvas, const Ink& ink, bool picture)
{
    // The frame ends at x = 23.5 and starts at y = 9.5, so its top right corner lies inside the
    // badge that is cut out for the plus further down.
    canvas.StrokeRect(4.5, 9.5, 19, 16, 1.6, ink.line);
    if (picture) {
        canvas.FillPolygon({{7, 23}, {12, 16}, {15, 20}, {18, 15}, {21, 23}}, ink.line);
        canvas.FillEllipse(10.5, 13.5, 1.8, 1.8, ink.line);
    } else {
        // The crossbar of a "T"; the stem below it runs from 12.7 to 15.3 and so sits in the
        // middle of the bar, at x = 14.
        canvas.FillRect(8.5, 12.5, 11, 2.6, ink.line);
        canvas.FillRect(12.7, 12.5, 2.6, 10.5, ink.line);
    }
    // The badge has to lie between frame and plus. Its radius of 6 leaves room around the plus,
    // whose arms are 4 long; without it the plus would run into the frame's corner.
    Badge(canvas, 25, 7, 6, ink);
    Plus(canvas, 25, 7, 4, 2.4, ink.line);
}

// A curved arrow that turns back, as undo shows it; `mirror` for redo.
void TurnArrow(SkinCanvas& canvas, const Ink& ink, bool mirror)
{
    // Mirrors at the grid's middle, x = 16, so that redo is the exact counterpart of undo: the tip
    // at 3.5 moves to 28.5. Each x of the path must go through this function.
    auto x = [mirror](double value) { return mirror ? 32 - value : value; };
    agg::path_storage path;
    // The line begins at 12, half a unit inside the arrow head, whose base lies at 3.5 + 9 = 12.5;
    // so shaft and head join without a seam.
    path.move_to(x(12), 11.5);
    path.line_to(x(17), 11.5);
    path.curve4(x(23), 11.5, x(26.5), 15, x(26.5), 19);
    path.curve4(x(26.5), 23, x(23), 26, x(17), 26);
    path.line_to(x(10), 26);
    canvas.Stroke(path, 3.2, ink.line);
    // `x` mirrors positions, not directions, hence the separate change of sign for the head.
    ArrowHead(canvas, x(3.5), 11.5, mirror ? 1 : -1, 0, 9, ink.line);
}

// A circular arrow around a small picture: a quarter turn to the left, or
// to the right when `clockwise`.
void RotateArrow(SkinCanvas& canvas, const Ink& ink, bool clockwise)
{
    constexpr double kTurnRadius = 10;
    // The picture's middle is (16, 17), the centre of the arc. It is drawn the same way for both
    // directions, as only the arrow around it is mirrored.
    MonoPhoto(canvas, 11.5, 12.5, 9, 9, ink.line, ink.ground);
    auto x = [clockwise](double value) { return clockwise ? 32 - value : value; };
    agg::path_storage arc;
    // The arc starts a little below the right-hand side, runs over the top and ends a little below
    // the left-hand side, 215 degrees in all. The points are worked out here and not by AppendArc
    // because each x may have to be mirrored.
    const double from = -20;
    const double to = 195;
    const int steps = 40;
    for (int i = 0; i <= steps; ++i) {
        const double angle = (from + (to - from) * i / steps) * kPi / 180;
        const double px = x(16 + kTurnRadius * std::cos(angle));
        const double py = 17 - kTurnRadius * std::sin(angle);
        if (i == 0)
            arc.move_to(px, py);
        else
            arc.line_to(px, py);
    }
    canvas.Stroke(arc, 2.4, ink.line);
    // The end is computed without mirroring; `x` and the sign of dx bring the head to the other
    // side for the clockwise arrow.
    const double end = to * kPi / 180;
    const double tipX = 16 + kTurnRadius * std::cos(end);
    const double tipY = 17 - kTurnRadius * std::sin(end);
    // The tangent in the arc's direction of travel, one step further.
    const double dx = -std::sin(end);
    // Differentiating (cos a, -sin a) gives (-sin a, -cos a). At 195 degrees that is about (0.26,
    // 0.97), so the head points almost straight down on the left.
    const double dy = -std::cos(end);
    // The tip is moved 3.5 past the arc's end. With a head 6.5 long its base then lies 3 units
    // back on the arc and covers the end of the stroke.
    ArrowHead(canvas, x(tipX + dx * 3.5), tipY + dy * 3.5, clockwise ? -dx : dx, dy, 6.5, ink.line);
}

// Two triangles mirrored at a dashed axis, upright or lying.
void MirrorPair(SkinCanvas& canvas, const Ink& ink, bool vertical)
{
    // Swapping x and y turns the upright axis x = 16 into the lying one y = 16. The same numbers
    // thus serve both icons, provided that each point goes through `p`.
    auto p = [vertical](double x, double y) {
        return vertical ? SkinCanvas::Point{y, x} : SkinCanvas::Point{x, y};
    };
    // Dashes of 3 with gaps of 3, starting at 3, 9, 15, 21 and 27; the last one ends at 30, as far
    // down as is wanted on the 32 grid.
    for (double y = 3; y < 29; y += 6) {
        const SkinCanvas::Point a = p(16, y);
        const SkinCanvas::Point b = p(16, y + 3);
        canvas.Line(a.x, a.y, b.x, b.y, 1.6, ink.line);
    }
    // The filled triangle is the original, the outlined one its mirror image: 3.5 and 13 become 32
    // - 3.5 = 28.5 and 32 - 13 = 19.
    canvas.FillPolygon({p(3.5, 25), p(13, 25), p(13, 7)}, ink.line);
    agg::path_storage outline;
    const SkinCanvas::Point a = p(19, 25);
    const SkinCanvas::Point b = p(28.5, 25);
    const SkinCanvas::Point c = p(19, 7);
    outline.move_to(a.x, a.y);
    outline.line_to(b.x, b.y);
    outline.line_to(c.x, c.y);
    outline.close_polygon();
    canvas.Stroke(outline, 1.8, ink.line);
}

// A circle split into a dark left and a light right half.
void SplitCircle(SkinCanvas& canvas, const Ink& ink, const agg::rgba8& dark,
                 const agg::rgba8& light)
{
    // The light colour fills the whole disc and the dark half is laid over it, so there is no seam
    // between two halves. The ring comes last and covers both edges.
    canvas.FillEllipse(16, 16, 11, 11, light);
    agg::path_storage half;
    half.move_to(16, 5);
    // From 90 over 180 to 270 degrees is the left side. The arc's first point is (16, 5), the one
    // the path was begun with, and closing the path draws the straight edge back up.
    AppendArc(half, 16, 16, 11, 90, 270, false);
    half.close_polygon();
    canvas.Fill(half, dark);
    canvas.StrokeEllipse(16, 16, 11, 11, 1.8, ink.line);
}

// One panel of a card seen from the navigator: filled or drawn in outline.
void CardPanel(SkinCanvas& canvas, const Ink& ink, double x, bool filled, bool lines)
{
    // A panel takes up 12 x 15 units, so two of them, at x = 4 and x = 16, make a card centred on
    // the grid. Text on a filled panel has to be in the ground's colour to show.
    if (filled) {
        canvas.FillRect(x, 9, 12, 15, ink.line);
        if (lines)
            TextLines(canvas, x + 2.5, 13.5, 7, 3.5, 3, 1.3, ink.ground);
    } else {
        // The outline is moved in by 0.8, half its line width, so that its outer edge is as large
        // as a filled panel: 10.4 + 1.6 = 12 and 13.4 + 1.6 = 15.
        canvas.StrokeRect(x + 0.8, 9.8, 10.4, 13.4, 1.6, ink.line);
        if (lines)
            TextLines(canvas, x + 3, 13.5, 6, 3.5, 3, 1.3, ink.line);
    }
}

bool DrawLetter(SkinCanvas& canvas, const Args& args, const Ink& ink)
{
    // Two words are needed, the variant and the text to draw. A text with a blank in it would
    // arrive as more words and is refused.
    if (args.size() != 2)
        return false;
    SkinCanvas::Font font;
    font.size = 24;
    font.align = SkinCanvas::kCentre;
    const wxString& variant = args[0];
    font.bold = variant == "bold" || variant == "bolditalic";
    font.italic = variant == "italic" || variant == "bolditalic";
    // A variant that set neither flag must be "regular"; any other word is a mistake in the
    // manifest and fails instead of silently giving a plain letter.
    if (!font.bold && !font.italic && variant != "regular")
        return false;
    // The result is handed on, so that a letter that cannot be drawn counts as a failed image.
    return canvas.Text(args[1], 16, 25, font, ink.line);
}

// Four lines of text aligned left, centred, right or to both edges.
bool DrawAlignment(SkinCanvas& canvas, const Args& args, const Ink& ink)
{
    if (args.size() != 1)
        return false;
    const wxString& mode = args[0];
    // Ragged lines of different lengths; justified ones all run full.
    const double lengths[] = {20, 11, 16, 8};
    // The text column runs from 6 to 26, with its middle at 16. The second line, 11 long, starts
    // at 6 on the left, at 16 - 5.5 = 10.5 centred and at 26 - 11 = 15 on the right.
    for (int i = 0; i < 4; ++i) {
        double length = lengths[i];
        if (mode == "justify")
            length = 20;
        double left = 6;
        // An unknown mode falls through to the last branch in the first round, before any line is
        // drawn.
        if (mode == "centre")
            left = 16 - length / 2;
        else if (mode == "right")
            left = 26 - length;
        else if (mode != "left" && mode != "justify")
            return false;
        const double y = 8.5 + i * 5;
        canvas.Line(left, y, left + length, y, 2.4, ink.line);
    }
    return true;
}

bool DrawPalette(SkinCanvas& canvas, const Args& args, const Ink& ink)
{
    // One optional word, "grau", asks for the grey version; any other argument is refused before
    // drawing.
    const bool grey = args.size() == 1 && args[0] == "grau";
    if (!args.empty() && !grey)
        return false;
    const agg::rgba8 colours[] = {{0xd9, 0x48, 0x3b}, {0xf2, 0xc1, 0x4e},
                                  {0x4c, 0xa6, 0x5a}, {0x3d, 0x7e, 0xd1}};
    const double centres[][2] = {{10, 10}, {22, 10}, {10, 22}, {22, 22}};
    for (int i = 0; i < 4; ++i) {
        agg::rgba8 colour = colours[i];
        if (grey) {
            // The weights add up to 1000, so the result stays within 0 and 255. The red (217, 72,
            // 59) becomes 113873 / 1000 = 113. Weighting keeps the four discs apart in grey by
            // their brightness.
            const int l = (colour.r * 299 + colour.g * 587 + colour.b * 114) / 1000;
            colour = agg::rgba8(agg::int8u(l), agg::int8u(l), agg::int8u(l));
        }
        // The larger disc lies beneath and leaves a rim of 5.6 - 4.4 = 1.2 in the line colour,
        // which sets the colour off from the plate.
        canvas.FillEllipse(centres[i][0], centres[i][1], 5.6, 5.6, ink.line);
        canvas.FillEllipse(centres[i][0], centres[i][1], 4.4, 4.4, colour);
    }
    return true;
}

// The table's motifs without arguments return this after drawing, so a stray word in the manifest
// line still makes the image fail: Draw in SkinImages.cpp then returns before it copies the canvas
// to an image.
bool NoArguments(const Args& args)
{
    return args.empty();
}

const std::map<wxString, IconMotif>& IconMotifs()
{
    // Built at the first call and kept until the program ends, so the reference returned stays
    // valid. Names are matched exactly, with upper and lower case distinct, and a name must appear
    // once: a map keeps the first of two equal keys.
    static const std::map<wxString, IconMotif> motifs = {
        {"newtext",
         [](SkinCanvas& c, const Args& a, const Ink& ink) {
             NewBox(c, ink, false);
             return NoArguments(a);
         }},
        {"newimage",
         [](SkinCanvas& c, const Args& a, const Ink& ink) {
             NewBox(c, ink, true);
             return NoArguments(a);
         }},
        // Three sliders: the settings of the marked box.
        {"properties",
         [](SkinCanvas& c, const Args& a, const Ink& ink) {
             const double knobs[] = {12, 21, 15};
             for (int i = 0; i < 3; ++i) {
                 const double y = 9 + i * 7;
                 c.Line(5, y, 27, y, 2, ink.line);
                 c.FillEllipse(knobs[i], y, 3.4, 3.4, ink.line);
                 // The hole in the ground's colour is drawn after line and knob, so that the rail
                 // does not show through it.
                 c.FillEllipse(knobs[i], y, 1.5, 1.5, ink.ground);
             }
             return NoArguments(a);
         }},
        // Two boxes, the copy in front.
        {"copy",
         [](SkinCanvas& c, const Args& a, const Ink& ink) {
             c.StrokeRoundRect(5, 4.5, 14, 17, 2, 1.7, ink.line);
             // The cut reaches 1.5 beyond the front sheet on every side and leaves a gap between
             // it and the outline of the sheet behind, without which the two would merge.
             CutOut(c, SkinCanvas::RoundRectPath(10.5, 9, 17.5, 20.5, 3), ink);
             c.FillRoundRect(12, 10.5, 14.5, 17.5, 2, ink.line);
             TextLines(c, 15, 15, 8.5, 4, 3, 1.4, ink.ground);
             return NoArguments(a);
         }},
        {"undo",
         [](SkinCanvas& c, const Args& a, const Ink& ink) {
             TurnArrow(c, ink, false);
             return NoArguments(a);
         }},
        {"redo",
         [](SkinCanvas& c, const Args& a, const Ink& ink) {
             TurnArrow(c, ink, true);
             return NoArguments(a);
         }},
        // A waste bin.
        {"delete",
         [](SkinCanvas& c, const Args& a, const Ink& ink) {
             c.StrokeRoundRect(12.5, 3.8, 7, 4.4, 1.2, 1.6, ink.line);
             c.FillRoundRect(6, 7.5, 20, 3.2, 1, ink.line);
             c.FillPolygon({{8, 12}, {24, 12}, {22.3, 28}, {9.7, 28}}, ink.line);
             // The outer two grooves lean inwards by half a unit, following the bin's tapering
             // sides.
             c.Line(12.5, 15, 13, 25, 1.5, ink.ground);
             c.Line(16, 15, 16, 25, 1.5, ink.ground);
             c.Line(19.5, 15, 19, 25, 1.5, ink.ground);
             return NoArguments(a);
         }},
        // Pages with a plus and a minus: the page count.
        {"pages",
         [](SkinCanvas& c, const Args& a, const Ink& ink) {
             c.StrokeRect(11.5, 3.5, 13, 17, 1.5, ink.line);
             // One unit larger than the front page on each side, to part it from the outlined page
             // behind.
             CutOutRect(c, 5, 8, 14.5, 19, ink);
             c.FillRect(6, 9, 12.5, 17, ink.line);
             TextLines(c, 8.5, 13, 7.5, 3.5, 3, 1.3, ink.ground);
             // Clears the corner for the signs and must come after both pages, as the rear one
             // reaches down into it. Plus and minus then have the same width, from 21.9 to 29.1.
             CutOutRect(c, 20.5, 17.5, 10, 13, ink);
             Plus(c, 25.5, 21, 3.6, 2.2, ink.line);
             c.Line(21.9, 28, 29.1, 28, 2.2, ink.line);
             return NoArguments(a);
         }},
        // A page with a patterned background, crossed out.
        {"erase",
         [](SkinCanvas& c, const Args& a, const Ink& ink) {
             c.FillRect(5, 3.5, 17, 22, ink.line);
             // Slanting stripes across the 17 x 22 page, with d as the sum of the offsets from its
             // top left corner. Each starts on the left edge or, past 22, on the bottom, and ends
             // on the top edge or, past 17, on the right. For d = 10 that is (5, 13.5) to (15,
             // 3.5), for d = 30 (13, 25.5) to (22, 16.5), so no stripe leaves the page.
             for (double d = 0; d < 36; d += 5)
                 c.Line(5 + std::max(0.0, d - 22), 3.5 + std::min(d, 22.0),
                        5 + std::min(d, 17.0), 3.5 + std::max(0.0, d - 17), 1.3, ink.ground);
             Badge(c, 23, 23, 7.5, ink);
             Cross(c, 23, 23, 4, 2.6, ink.line);
             return NoArguments(a);
         }},
        // A drop of colour on a page: the background colour.
        {"props",
         [](SkinCanvas& c, const Args& a, const Ink& ink) {
             c.StrokeRect(4.5, 5.5, 23, 21, 1.6, ink.line);
             // The drop is a disc with a triangle on top. At the triangle's base, 2 above the
             // disc's centre, the disc is 5.02 wide to each side and the base 4.8, so the corners
             // stay hidden inside it.
             c.FillEllipse(16, 19.2, 5.4, 5.4, ink.line);
             c.FillPolygon({{16, 8.5}, {11.2, 17.2}, {20.8, 17.2}}, ink.line);
             c.FillEllipse(14, 20, 1.4, 2, ink.ground);
             return NoArguments(a);
         }},
        {"grid",
         [](SkinCanvas& c, const Args& a, const Ink& ink) {
             c.StrokeRect(5, 5, 22, 22, 1.8, ink.line);
             // The thirds of the square: 5 + 22 / 3 = 12.33 and 5 + 44 / 3 = 19.67. Move them
             // along when the frame changes.
             for (double v : {12.33, 19.67}) {
                 c.Line(v, 5, v, 27, 1.3, ink.line);
                 c.Line(5, v, 27, v, 1.3, ink.line);
             }
             return NoArguments(a);
         }},
        // A magnet: boxes snap to their neighbours.
        {"align",
         [](SkinCanvas& c, const Args& a, const Ink& ink) {
             agg::path_storage magnet;
             magnet.move_to(5.5, 4);
             magnet.line_to(12, 4);
             // The inner edge of the bend, from (12, 17) down through the bottom to (20, 17). The
             // line from (12, 4) to its first point is the inner side of the left leg.
             AppendArc(magnet, 16, 17, 4, 180, 360, false);
             magnet.line_to(20, 4);
             magnet.line_to(26.5, 4);
             // The outer edge goes back the other way, from (26.5, 17) through the bottom to (5.5,
             // 17), hence the falling angle. Going the same way as the inner arc would lead over
             // the top and cross the legs.
             AppendArc(magnet, 16, 17, 10.5, 0, -180, false);
             magnet.close_polygon();
             c.Fill(magnet, ink.line);
             // A strip across both legs parts the magnet's poles from its body.
             CutOutRect(c, 4, 8.5, 24, 1.8, ink);
             return NoArguments(a);
         }},
        // Two boxes; the marked one (filled) comes in front ...
        {"front",
         [](SkinCanvas& c, const Args& a, const Ink& ink) {
             c.StrokeRect(5, 5, 14, 14, 1.7, ink.line);
             // Clears 1.5 around the front box, so that the outline behind it ends before it
             // reaches the filled one.
             CutOutRect(c, 11, 11, 17, 17, ink);
             c.FillRect(12.5, 12.5, 14, 14, ink.line);
             return NoArguments(a);
         }},
        // ... or goes behind.
        {"back",
         [](SkinCanvas& c, const Args& a, const Ink& ink) {
             c.FillRect(5, 5, 14, 14, ink.line);
             // The box drawn last is the one in front, here the outlined one. The cut also empties
             // its inside, so the filled box does not show through.
             CutOutRect(c, 11.5, 11.5, 16, 16, ink);
             c.StrokeRect(13, 13, 13, 13, 1.7, ink.line);
             return NoArguments(a);
         }},
        {"letter", DrawLetter},
        {"alignment", DrawAlignment},
        {"palette", DrawPalette},
        {"rotate-left",
         [](SkinCanvas& c, const Args& a, const Ink& ink) {
             RotateArrow(c, ink, false);
             return NoArguments(a);
         }},
        {"rotate-right",
         [](SkinCanvas& c, const Args& a, const Ink& ink) {
             RotateArrow(c, ink, true);
             return NoArguments(a);
         }},
        // A picture without a photo yet: the frame a lab shows where the
        // customer's photo will go.
        {"picture",
         [](SkinCanvas& c, const Args& a, const Ink& ink) {
             MonoPhoto(c, 3, 6, 26, 20, ink.line, ink.ground);
             return NoArguments(a);
         }},
        // The picture as it is, upright.
        {"upright",
         [](SkinCanvas& c, const Args& a, const Ink& ink) {
             MonoPhoto(c, 5, 7, 22, 17, ink.line, ink.ground);
             c.Line(5, 28, 27, 28, 1.6, ink.line);
             return NoArguments(a);
         }},
        {"mirror-h",
         [](SkinCanvas& c, const Args& a, const Ink& ink) {
             MirrorPair(c, ink, false);
             return NoArguments(a);
         }},
        {"mirror-v",
         [](SkinCanvas& c, const Args& a, const Ink& ink) {
             MirrorPair(c, ink, true);
             return NoArguments(a);
         }},
        // Three overlapping colour discs: the picture's own colours.
        {"colours",
         [](SkinCanvas& c, const Args& a, const Ink& ink) {
             const agg::rgba8 discs[] = {{0xe0, 0x4a, 0x3c, 220}, {0x4c, 0xb0, 0x5a, 220},
                                         {0x3d, 0x7e, 0xd8, 220}};
             const double centres[][2] = {{16, 11}, {11, 20}, {21, 20}};
             // The rims of all discs come first and the colours in a second pass. In one pass, the
             // rim of a later disc would cover part of an earlier colour.
             for (const auto& centre : centres)
                 c.FillEllipse(centre[0], centre[1], 8, 8, ink.line);
             // The colours have alpha 220 of 255, so where discs overlap the lower one still tints
             // the upper one.
             for (int i = 0; i < 3; ++i)
                 c.FillEllipse(centres[i][0], centres[i][1], 6.6, 6.6, discs[i]);
             return NoArguments(a);
         }},
        {"greyscale",
         [](SkinCanvas& c, const Args& a, const Ink& ink) {
             SplitCircle(c, ink, agg::rgba8(0x22, 0x22, 0x22), agg::rgba8(0xf4, 0xf4, 0xf4));
             return NoArguments(a);
         }},
        {"sepia",
         [](SkinCanvas& c, const Args& a, const Ink& ink) {
             SplitCircle(c, ink, agg::rgba8(0x70, 0x42, 0x14), agg::rgba8(0xe9, 0xd8, 0xb4));
             return NoArguments(a);
         }},
        // A picture, crossed out.
        {"remove",
         [](SkinCanvas& c, const Args& a, const Ink& ink) {
             MonoPhoto(c, 3, 5, 21, 16, ink.line, ink.ground);
             // The cross has its badge so that it stays apart from the picture's corner, which
             // ends at (24, 21) and lies beneath it.
             Badge(c, 23, 23, 7.5, ink);
             Cross(c, 23, 23, 4, 2.6, ink.line);
             return NoArguments(a);
         }},
        // The program's own mark: a "V".
        {"monogram",
         [](SkinCanvas& c, const Args& a, const Ink& ink) {
             c.FillPolygon({{5.8, 6.4},
                            {11.5, 6.4},
                            {16, 19.8},
                            {20.5, 6.4},
                            {26.2, 6.4},
                            {18.9, 26.2},
                            {13.1, 26.2}},
                           ink.line);
             return NoArguments(a);
         }},
        {"cancel",
         [](SkinCanvas& c, const Args& a, const Ink& ink) {
             Cross(c, 16, 16, 8, 4, ink.line);
             return NoArguments(a);
         }},
        // The navigators: first, previous, next and last page ...
        {"first",
         [](SkinCanvas& c, const Args& a, const Ink& ink) {
             // "last" is this icon mirrored at x = 16: the bar at 6 to 8.8 becomes 23.2 to 26, the
             // tips at 9.5 and 18 become 22.5 and 14. Change both together.
             c.FillRect(6, 8, 2.8, 16, ink.line);
             c.FillPolygon({{17.5, 8}, {9.5, 16}, {17.5, 24}}, ink.line);
             c.FillPolygon({{26, 8}, {18, 16}, {26, 24}}, ink.line);
             return NoArguments(a);
         }},
        {"previous",
         [](SkinCanvas& c, const Args& a, const Ink& ink) {
             c.FillPolygon({{21, 7}, {11, 16}, {21, 25}}, ink.line);
             return NoArguments(a);
         }},
        {"next",
         [](SkinCanvas& c, const Args& a, const Ink& ink) {
             c.FillPolygon({{11, 7}, {21, 16}, {11, 25}}, ink.line);
             return NoArguments(a);
         }},
        {"last",
         [](SkinCanvas& c, const Args& a, const Ink& ink) {
             c.FillRect(23.2, 8, 2.8, 16, ink.line);
             c.FillPolygon({{14.5, 8}, {22.5, 16}, {14.5, 24}}, ink.line);
             c.FillPolygon({{6, 8}, {14, 16}, {6, 24}}, ink.line);
             return NoArguments(a);
         }},
        // ... and the sides of a card: outside, front, back, inside.
        {"outside",
         [](SkinCanvas& c, const Args& a, const Ink& ink) {
             CardPanel(c, ink, 4, true, false);
             CardPanel(c, ink, 16, true, false);
             // The two filled panels touch at x = 16 and would read as one area; the line in the
             // ground's colour marks the fold.
             c.Line(16, 9, 16, 24, 1.2, ink.ground);
             // The photo's paper has the same colour as the panel, so just its mountains and sun
             // show.
             MonoPhoto(c, 18, 11, 8, 8, ink.line, ink.ground);
             return NoArguments(a);
         }},
        {"front-side",
         [](SkinCanvas& c, const Args& a, const Ink& ink) {
             CardPanel(c, ink, 4, false, false);
             CardPanel(c, ink, 16, true, false);
             MonoPhoto(c, 18, 11, 8, 8, ink.line, ink.ground);
             return NoArguments(a);
         }},
        {"back-side",
         [](SkinCanvas& c, const Args& a, const Ink& ink) {
             CardPanel(c, ink, 4, true, true);
             CardPanel(c, ink, 16, false, false);
             return NoArguments(a);
         }},
        {"inside",
         [](SkinCanvas& c, const Args& a, const Ink& ink) {
             CardPanel(c, ink, 4, false, true);
             CardPanel(c, ink, 16, false, true);
             return NoArguments(a);
         }},
        // The side column's list: a folder, the folder above, the used mark.
        {"folder",
         [](SkinCanvas& c, const Args& a, const Ink& ink) {
             // The back with its tab reaches down to 14 while the front begins at 12, so no gap
             // opens between them. Folders use ink.paper, not ink.line, as their main colour.
             c.FillPolygon({{3, 7}, {12, 7}, {15, 10}, {29, 10}, {29, 14}, {3, 14}},
                           Darker(ink.paper, 0.8));
             c.FillRoundRect(3, 12, 26, 15, 2, ink.paper);
             return NoArguments(a);
         }},
        {"folder-up",
         [](SkinCanvas& c, const Args& a, const Ink& ink) {
             c.FillPolygon({{3, 7}, {12, 7}, {15, 10}, {29, 10}, {29, 14}, {3, 14}},
                           Darker(ink.paper, 0.8));
             c.FillRoundRect(3, 12, 26, 15, 2, ink.paper);
             // The shaft ends at 17.5, inside the head, whose base lies at 14 + 6 = 20. The arrow
             // is white whatever the ink, so it needs an ink.paper that differs from white to be
             // seen.
             c.Line(16, 25, 16, 17.5, 2.6, agg::rgba8(255, 255, 255));
             ArrowHead(c, 16, 14, 0, -1, 6, agg::rgba8(255, 255, 255));
             return NoArguments(a);
         }},
        {"check",
         [](SkinCanvas& c, const Args& a, const Ink& ink) {
             c.FillEllipse(16, 16, 14, 14, ink.paper);
             c.StrokePolyline({{8.5, 16.5}, {14, 22}, {24, 10.5}}, 4, agg::rgba8(255, 255, 255));
             return NoArguments(a);
         }},
    };
    return motifs;
}

// ---- Tiles --------------------------------------------------------------------
// Each tile motif is drawn in its own design box, fitted into the tile.

struct TileMotif {
    // The box's width in the units the motif's function draws in; DrawTileMotif hands it to
    // SetView, so it sets the drawing's proportions, not its size in pixels. The table fills the
    // fields by position: width, height, draw.
    double width;
    double height;
    std::function<bool(SkinCanvas&, const Args&, const Ink&)> draw;
};

// Just the one word "leer" asks for the blank version; with further words beside it the answer is
// no.
bool Blank(const Args& args)
{
    return args.size() == 1 && args[0] == "leer";
}

bool BlankOrNothing(const Args& args, bool* blank)
{
    *blank = Blank(args);
    // Tells whether the arguments are acceptable, not whether the tile is blank: no words give
    // true with *blank false, "leer" gives true with *blank true, and anything else gives false.
    return args.empty() || *blank;
}

// The products, on a 96 x 72 box.

bool DrawPhotoBook(SkinCanvas& c, const Args& a, const Ink& ink)
{
    bool blank = false;
    if (!BlankOrNothing(a, &blank))
        return false;
    // A closed hardcover book, a little turned: the page block shows at the
    // right, the round spine at the left.
    c.FillRoundRect(29, 9, 45, 57, 2, kShade);
    // The page block is drawn before the cover, which ends at x = 68 and hides its inner edge; the
    // part up to 72 remains as the visible side of the pages.
    c.FillPolygon({{66, 7}, {72, 10}, {72, 64}, {66, 66}}, ink.paper);
    for (double y = 14; y < 62; y += 4)
        c.Line(67.5, y, 71, y + 0.8, 0.8, Lighter(ink.line, 0.6));
    c.FillRoundRect(24, 6, 44, 60, 3, ink.accent);
    // The spine lies over the cover's left edge, from 20 to 29, and the cover begins at 24 beneath
    // it, so its rounded corners do not show.
    c.FillRoundRect(20, 6, 9, 60, 4, Darker(ink.accent, 0.75));
    c.Line(29, 7, 29, 65, 1.2, Darker(ink.accent, 0.6));
    // The paper is 1.5 larger than the photo on each side and forms its white border.
    c.FillRect(33, 12, 29, 30, ink.paper);
    Photo(c, 34.5, 13.5, 26, 27, blank);
    // A blank book has no title, so both title lines are left out.
    if (!blank) {
        c.Line(35, 50, 59, 50, 2.4, ink.paper);
        c.Line(38, 56, 56, 56, 1.6, Lighter(ink.accent, 0.55));
    }
    return true;
}

bool DrawCalendar(SkinCanvas& c, const Args& a, const Ink& ink)
{
    bool blank = false;
    if (!BlankOrNothing(a, &blank))
        return false;
    // A wall calendar: the picture above the month's grid, a spiral at the
    // top and the hook it hangs on.
    c.Line(48, 2, 48, 6, 1.4, ink.line);
    c.FillRect(29, 9, 42, 60, kShade);
    c.FillRect(27, 7, 42, 60, ink.paper);
    c.StrokeRect(27, 7, 42, 60, 1, Lighter(ink.line, 0.5));
    Photo(c, 30, 12, 36, 27, blank);
    c.FillRect(30, 42, 36, 4, ink.accent);
    // Four weeks of seven days. The cells start every 5.1 units, so the last column begins at 30.5
    // + 6 * 5.1 = 61.1 and ends at 64.7, within the photo's right edge at 66.
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 7; ++col) {
            const bool sunday = col == 6;
            // Blank comes before the Sunday test, so that an empty calendar has no coloured column
            // either.
            c.FillRect(30.5 + col * 5.1, 48.5 + row * 4.4, 3.6, 3,
                       blank ? kBlank : (sunday ? ink.accent : Lighter(ink.line, 0.55)));
        }
    }
    // Ten loops, from 30 to 66, centred on the sheet's top edge at y = 7 and drawn after the
    // sheet, so that they seem to go through it.
    for (double x = 30; x <= 66; x += 4)
        c.StrokeEllipse(x, 7, 1.3, 2.4, 1, kMetal);
    return true;
}

bool DrawCard(SkinCanvas& c, const Args& a, const Ink& ink)
{
    bool blank = false;
    if (!BlankOrNothing(a, &blank))
        return false;
    // A postcard lying behind a folded card that stands open a little.
    c.FillRect(8, 30, 44, 31, kShade);
    c.FillRect(6, 28, 44, 31, ink.paper);
    c.StrokeRect(6, 28, 44, 31, 1, Lighter(ink.line, 0.5));
    c.FillRect(41, 31, 6, 7, ink.accent);
    TextLines(c, 29, 44, 18, 4, 3, 1, Lighter(ink.line, 0.45));
    c.Line(27, 32, 27, 56, 0.8, Lighter(ink.line, 0.5));
    // The inner panel, darker than the front as it lies in its shade. It starts at 54, behind the
    // front panel that ends at 60 and is painted later.
    c.FillPolygon({{54, 14}, {84, 8}, {84, 60}, {54, 64}}, Darker(ink.paper, 0.88));
    c.FillPolygon({{40, 12}, {62, 16}, {62, 66}, {40, 62}}, kShade);
    c.FillPolygon({{38, 10}, {60, 14}, {60, 64}, {38, 60}}, ink.paper);
    // The same four corners as the front panel just filled; they have to change together, or the
    // outline comes away from the paper.
    agg::path_storage edge;
    edge.move_to(38, 10);
    edge.line_to(60, 14);
    edge.line_to(60, 64);
    edge.line_to(38, 60);
    edge.close_polygon();
    c.Stroke(edge, 1, Lighter(ink.line, 0.4));
    Photo(c, 41, 17, 16, 26, blank);
    // The line falls by 2.5 over 14 units, nearly the slope of the panel's lower edge (4 over 22),
    // so it seems to lie on the turned card.
    if (!blank)
        c.Line(42, 50, 56, 52.5, 1.6, ink.accent);
    return true;
}

bool DrawFlipchart(SkinCanvas& c, const Args& a, const Ink& ink)
{
    bool blank = false;
    if (!BlankOrNothing(a, &blank))
        return false;
    // A desk flipchart: a spiral-bound sheet on its stand.
    c.FillPolygon({{14, 64}, {82, 64}, {76, 68}, {20, 68}}, Darker(ink.accent, 0.7));
    // The stand is wider than the sheet at its foot and is painted first, so that it shows on both
    // sides of the sheet and below it.
    c.FillPolygon({{18, 12}, {78, 12}, {84, 64}, {12, 64}}, ink.accent);
    c.FillRect(21, 13, 54, 46, kShade);
    c.FillRect(19, 11, 54, 46, ink.paper);
    c.StrokeRect(19, 11, 54, 46, 1, Lighter(ink.line, 0.5));
    Photo(c, 23, 17, 46, 30, blank);
    if (!blank)
        c.Line(30, 52, 62, 52, 1.6, Lighter(ink.line, 0.4));
    for (double x = 22; x <= 70; x += 3.4)
        c.StrokeEllipse(x, 11, 1.2, 2.6, 0.9, kMetal);
    return true;
}

bool DrawCanvas(SkinCanvas& c, const Args& a, const Ink& ink)
{
    bool blank = false;
    if (!BlankOrNothing(a, &blank))
        return false;
    // A canvas on its stretcher frame, turned so that the wrapped edge
    // shows at the right.
    c.FillPolygon({{18, 12}, {76, 12}, {84, 66}, {14, 66}}, kShade);
    // The edge goes on in the near hill's colour, as if the picture ran round the frame; it joins
    // the front at x = 72.
    c.FillPolygon({{72, 8}, {80, 12}, {80, 62}, {72, 64}}, blank ? kBlank : kNearHill);
    c.FillRect(14, 8, 58, 56, ink.paper);
    Photo(c, 14, 8, 58, 56, blank);
    c.StrokeRect(14, 8, 58, 56, 1, Lighter(ink.line, 0.4));
    return true;
}

// The bindings and covers, on a 64 x 48 box.

bool DrawHardcover(SkinCanvas& c, const Args& a, const Ink& ink)
{
    if (!a.empty())
        return false;
    // A thick book, its page block and its rounded spine.
    c.FillRect(20, 7, 32, 37, kShade);
    // Built up like the photo book: pages first, then the cover over their inner edge, then the
    // spine over the cover.
    c.FillPolygon({{46, 4}, {52, 6}, {52, 42}, {46, 44}}, ink.paper);
    for (double y = 9; y < 41; y += 3)
        c.Line(47.5, y, 51, y + 0.5, 0.7, Lighter(ink.line, 0.55));
    c.FillRoundRect(16, 3, 32, 40, 2, ink.accent);
    c.FillRoundRect(11, 3, 9, 40, 4, Darker(ink.accent, 0.72));
    c.Line(20, 4, 20, 42, 1.2, Darker(ink.accent, 0.55));
    c.FillRect(24, 9, 19, 16, ink.paper);
    Photo(c, 25, 10, 17, 14);
    return true;
}

bool DrawSoftcover(SkinCanvas& c, const Args& a, const Ink& ink)
{
    if (!a.empty())
        return false;
    // A thin book whose flexible cover lifts at the corner.
    c.FillRect(18, 8, 30, 36, kShade);
    c.FillRect(16, 6, 30, 36, ink.paper);
    // The cover leaves out its bottom right corner, where the paper painted before it shows
    // through.
    c.FillPolygon({{16, 6}, {46, 6}, {46, 33}, {38, 42}, {16, 42}}, Lighter(ink.accent, 0.15));
    // The turned-up corner: two of its points are the ends of the cover's slanting cut, (46, 33)
    // and (38, 42), so the flap stays joined to the cover.
    c.FillPolygon({{46, 33}, {38, 42}, {40, 34}}, Darker(ink.accent, 0.75));
    c.FillRect(14, 6, 3, 36, Darker(ink.accent, 0.72));
    c.FillRect(22, 11, 18, 14, ink.paper);
    Photo(c, 23, 12, 16, 12);
    return true;
}

bool DrawLayflat(SkinCanvas& c, const Args& a, const Ink& ink)
{
    if (!a.empty())
        return false;
    // An open book lying flat: one picture runs across the fold.
    c.FillRoundRect(5, 10, 54, 32, 2, ink.accent);
    c.FillRect(8, 10, 48, 29, kShade);
    c.FillRect(7, 8, 50, 29, ink.paper);
    Photo(c, 9, 10, 46, 25);
    // The fold is half-transparent white, so the picture goes on beneath it. It lies at x = 32,
    // the middle of both the pages and the photo.
    c.Line(32, 8, 32, 37, 0.8, agg::rgba8(255, 255, 255, 140));
    return true;
}

bool DrawBooklet(SkinCanvas& c, const Args& a, const Ink& ink)
{
    if (!a.empty())
        return false;
    // An open booklet, its pages held by two staples in the fold.
    c.FillPolygon({{8, 11}, {32, 8}, {56, 11}, {56, 41}, {32, 44}, {8, 41}}, kShade);
    c.FillPolygon({{6, 9}, {31, 6}, {31, 42}, {6, 39}}, ink.paper);
    c.FillPolygon({{33, 6}, {58, 9}, {58, 39}, {33, 42}}, ink.paper);
    // Fills the gap the two pages leave between 31 and 33 and darkens it as the fold; the staples
    // are set on it afterwards.
    c.FillPolygon({{31, 6}, {33, 6}, {33, 42}, {31, 42}}, Darker(ink.paper, 0.8));
    Photo(c, 10, 12, 17, 13);
    TextLines(c, 37, 14, 16, 4, 4, 1, Lighter(ink.line, 0.45));
    for (double y : {14.0, 34.0})
        c.FillRect(30.5, y, 3, 1.8, ink.line);
    c.StrokeRect(6, 9, 52, 30, 1, ink.accent);
    return true;
}

// Sheets in landscape, bound with rings along their top edge, with or
// without a cover sheet in front.
bool DrawTopRings(SkinCanvas& c, const Args& a, const Ink& ink, bool cover)
{
    if (!a.empty())
        return false;
    c.FillRect(12, 12, 46, 32, kShade);
    c.FillRect(9, 13, 46, 29, Darker(ink.paper, 0.9));
    c.FillRect(7, 10, 48, 31, ink.paper);
    if (cover) {
        // The cover is painted over the whole top sheet, so both versions have the same outline
        // and differ just in what lies on it.
        c.FillRect(7, 10, 48, 31, ink.accent);
        c.FillRect(18, 15, 26, 16, ink.paper);
        Photo(c, 19, 16, 24, 14);
        c.Line(22, 36, 40, 36, 1.6, Lighter(ink.accent, 0.6));
    } else {
        Photo(c, 9, 13, 44, 26);
    }
    // Seven rings, at 11 to 47; they come last, so that they lie over the sheet or its cover.
    for (double x = 11; x <= 52; x += 6)
        c.StrokeEllipse(x, 10, 1.8, 3.4, 1.2, kMetal);
    return true;
}

// A standing flipchart bound with a coil or with a few rings.
bool DrawStandingChart(SkinCanvas& c, const Args& a, const Ink& ink, bool coil)
{
    if (!a.empty())
        return false;
    c.FillPolygon({{12, 8}, {52, 8}, {58, 44}, {6, 44}}, ink.accent);
    c.FillRect(13, 9, 38, 28, ink.paper);
    Photo(c, 15, 12, 34, 22);
    if (coil) {
        // A coil is shown as 14 narrow loops, 2.6 apart, and the other binding as three wide
        // rings. All are centred near the sheet's top edge and drawn over it.
        for (double x = 14; x <= 50; x += 2.6)
            c.StrokeEllipse(x, 8.5, 0.9, 2.4, 0.8, kMetal);
    } else {
        for (double x : {19.0, 32.0, 45.0})
            c.StrokeEllipse(x, 8.5, 3, 3.8, 1.6, kMetal);
    }
    return true;
}

// A card format, as large as the format is, with its name: "<width mm>
// <height mm> <mm the tile's height stands for> [fold-left|fold-top]
// <label...>". A folding card shows its closed front and the fold.
bool DrawFormat(SkinCanvas& c, const Args& a, const Ink& ink)
{
    double w = 0;
    double h = 0;
    double scale = 0;
    // Three numbers and at least one more word. ToCDouble expects a decimal point whatever the
    // locale, so a manifest reads the same on every machine; sizes of 0 or less are refused, as
    // they are divided by below.
    if (a.size() < 4 || !a[0].ToCDouble(&w) || !a[1].ToCDouble(&h) || !a[2].ToCDouble(&scale) ||
        w <= 0 || h <= 0 || scale <= 0)
        return false;
    size_t next = 3;
    wxString fold;
    // The fold is recognised just as the fourth word; anywhere later it would become part of the
    // label.
    if (a[next] == "fold-left" || a[next] == "fold-top")
        fold = a[next++];
    wxString label;
    for (; next < a.size(); ++next)
        label += (label.empty() ? "" : " ") + a[next];
    // Four words pass the first test even when the fourth is the fold; without a label behind it
    // the line is refused here.
    if (label.empty())
        return false;
    // A folding card stands open a little: its inner panel shows beside the
    // fold. A card that would not fit with it is drawn smaller.
    constexpr double kOpen = 0.4;
    // Units per millimetre: 44 of the box's 48 units stand for `scale` millimetres. Cards given
    // the same scale thus keep their true sizes relative to each other, as long as none has to be
    // shrunk.
    const double unit = 44.0 / scale;
    const double openWidth = fold == "fold-left" ? 1 + kOpen : 1;
    const double openHeight = fold == "fold-top" ? 1 + kOpen : 1;
    // Never above 1, so small cards are not enlarged. For 148 x 105 with scale 150 and fold-left,
    // the width is 43.4 and, opened, 60.8; that is more than 60, so fit is 0.987 and the page
    // becomes 42.9 x 30.4.
    const double fit = std::min({1.0, 60 / (w * unit * openWidth), 44 / (h * unit * openHeight)});
    const double pw = w * unit * fit;
    const double ph = h * unit * fit;
    // Centres the card including its open panel; the branches below then move x or y on to the
    // front page. In the example x is 2, then 2 + 17.1 = 19.1, and the page ends at 62.
    double x = (64 - pw * openWidth) / 2;
    double y = (48 - ph * openHeight) / 2;
    agg::path_storage panel;
    if (fold == "fold-left") {
        x += pw * kOpen;
        panel.move_to(x, y);
        // The free edge is shorter than the fold, by 12 percent at the top and 4 at the bottom,
        // which makes the panel seem to lean away.
        panel.line_to(x - pw * kOpen, y + ph * 0.12);
        panel.line_to(x - pw * kOpen, y + ph * 0.96);
        panel.line_to(x, y + ph);
    } else if (fold == "fold-top") {
        // With the fold on top, the panel stands above the page and narrows to 80 percent at its
        // far edge.
        y += ph * kOpen;
        panel.move_to(x, y);
        panel.line_to(x + pw, y);
        panel.line_to(x + pw * 0.9, y - ph * kOpen);
        panel.line_to(x + pw * 0.1, y - ph * kOpen);
    }
    if (!fold.empty()) {
        panel.close_polygon();
        c.Fill(panel, Darker(ink.paper, 0.78));
        c.Stroke(panel, 0.8, Lighter(ink.line, 0.4));
    }
    c.FillRect(x + 1.5, y + 1.5, pw, ph, kShade);
    c.FillRect(x, y, pw, ph, ink.paper);
    const double inset = std::max(1.5, std::min(pw, ph) * 0.08);
    // Leaves a strip for the label below the photo, at most 11 units or 36 percent of the page. At
    // ph = 30.4 the inset is 2.4 and the strip 10.9, so the photo is 14.6 high; a very low page
    // still gets a photo of 3.
    const double photoHeight = ph - 2 * inset - std::min(11.0, ph * 0.36);
    Photo(c, x + inset, y + inset, pw - 2 * inset, std::max(3.0, photoHeight));
    c.StrokeRect(x, y, pw, ph, 1, ink.accent);
    SkinCanvas::Font font;
    // Starts at 9 units at most and goes down by 0.5 in the loop, which stops at 4, so an
    // extremely long label may still be wider than the page.
    font.size = std::min(9.0, ph * 0.3);
    font.bold = true;
    font.align = SkinCanvas::kCentre;
    // A label too long for the page is made smaller until it fits.
    while (font.size > 4 && SkinCanvas::MeasureText(label, font) > pw - 2)
        font.size -= 0.5;
    return c.Text(label, x + pw / 2, y + ph - inset - 1, font, ink.line);
}

bool DrawPostcard(SkinCanvas& c, const Args& a, const Ink& ink)
{
    if (!a.empty())
        return false;
    // The address side of a postcard: the stamp, the address lines, and the
    // picture side behind it.
    c.FillRect(4, 6, 40, 28, ink.paper);
    // The picture side is drawn first and shows just at the top and left, as the address side is
    // painted over the rest.
    Photo(c, 5, 7, 38, 26);
    c.FillRect(20, 16, 42, 29, kShade);
    c.FillRect(18, 14, 42, 29, ink.paper);
    c.StrokeRect(18, 14, 42, 29, 1, Lighter(ink.line, 0.4));
    c.FillRect(50, 17, 7, 8, ink.accent);
    c.Line(38, 18, 38, 40, 0.8, Lighter(ink.line, 0.45));
    TextLines(c, 21, 21, 14, 4, 4, 1, Lighter(ink.line, 0.5));
    TextLines(c, 41, 31, 16, 4, 3, 1, ink.line);
    return true;
}

bool DrawGreetingCard(SkinCanvas& c, const Args& a, const Ink& ink)
{
    if (!a.empty())
        return false;
    // A card and its envelope.
    c.FillRect(22, 16, 38, 27, kShade);
    c.FillRect(20, 14, 38, 27, ink.accent);
    // The envelope's flap as a "V" from corner to corner. The card is drawn after it and covers
    // its left end, so that it seems to lie on the envelope.
    c.StrokePolyline({{20, 14}, {39, 29}, {58, 14}}, 1.2, Darker(ink.accent, 0.7));
    c.FillRect(9, 5, 24, 34, kShade);
    c.FillRect(7, 3, 24, 34, ink.paper);
    c.StrokeRect(7, 3, 24, 34, 1, Lighter(ink.line, 0.4));
    Photo(c, 9, 5, 20, 22);
    c.Line(11, 31, 27, 31, 1.4, ink.accent);
    return true;
}

bool DrawFoldingCard(SkinCanvas& c, const Args& a, const Ink& ink)
{
    if (!a.empty())
        return false;
    // A folded card standing open, and its envelope behind.
    c.FillRect(34, 20, 26, 18, ink.accent);
    c.StrokePolyline({{34, 20}, {47, 30}, {60, 20}}, 1, Darker(ink.accent, 0.7));
    // Both panels share the edge from (28, 8) to (28, 44), which is the fold; move these points in
    // both polygons and in the outline below.
    c.FillPolygon({{28, 8}, {50, 4}, {50, 40}, {28, 44}}, Darker(ink.paper, 0.86));
    TextLines(c, 33, 14, 12, 4, 3, 1, Lighter(ink.line, 0.5));
    c.FillPolygon({{10, 6}, {28, 8}, {28, 44}, {10, 42}}, ink.paper);
    agg::path_storage edge;
    edge.move_to(10, 6);
    edge.line_to(28, 8);
    edge.line_to(28, 44);
    edge.line_to(10, 42);
    edge.close_polygon();
    c.Stroke(edge, 1, Lighter(ink.line, 0.4));
    Photo(c, 12.5, 10, 13, 20);
    c.Line(13, 36, 25, 37, 1.4, ink.accent);
    return true;
}

// The calendar formats: a wall calendar on a 60 x 85 box ...
bool DrawWallCalendar(SkinCanvas& c, const Args& a, const Ink& ink)
{
    // The one argument is the text on the coloured bar; a text of several words is refused.
    if (a.size() != 1)
        return false;
    c.Line(30, 1, 30, 6, 1.2, ink.line);
    c.FillRect(9, 9, 44, 72, kShade);
    c.FillRect(7, 7, 44, 72, ink.paper);
    c.StrokeRect(7, 7, 44, 72, 1, Lighter(ink.line, 0.5));
    Photo(c, 10, 11, 38, 30);
    c.FillRect(10, 43, 38, 8, ink.accent);
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 7; ++col)
            c.FillRect(10.5 + col * 5.35, 54 + row * 5, 3.8, 3.4,
                       col == 6 ? ink.accent : Lighter(ink.line, 0.55));
    for (double x = 10; x <= 48; x += 4.2)
        c.StrokeEllipse(x, 7, 1.3, 2.6, 0.9, kMetal);
    SkinCanvas::Font font;
    font.size = 7;
    font.bold = true;
    // Right-aligned at 47, one unit inside the bar's end at 48, so a longer text grows to the left
    // over the bar.
    font.align = SkinCanvas::kRight;
    return c.Text(a[0], 47, 49.6, font, agg::rgba8(255, 255, 255));
}

// ... and a desk calendar standing on its fold, on a 75 x 52 box.
bool DrawDeskCalendar(SkinCanvas& c, const Args& a, const Ink& ink)
{
    if (a.size() != 1)
        return false;
    c.FillPolygon({{6, 47}, {69, 47}, {64, 50}, {11, 50}}, kShade);
    c.FillPolygon({{14, 10}, {64, 10}, {70, 46}, {8, 46}}, Darker(ink.paper, 0.8));
    c.FillRect(10, 9, 55, 37, ink.paper);
    c.StrokeRect(10, 9, 55, 37, 1, Lighter(ink.line, 0.5));
    Photo(c, 13, 12, 24, 31);
    // Five columns from x = 40, beside the photo that ends at 37; the last one ends at 61.6,
    // within the sheet's edge at 65. The rows start at 20 to leave room for the text above them.
    for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 5; ++col)
            c.FillRect(40 + col * 4.6, 20 + row * 4.6, 3.2, 3,
                       col == 4 ? ink.accent : Lighter(ink.line, 0.55));
    for (double x = 13; x <= 62; x += 4)
        c.StrokeEllipse(x, 9, 1.2, 2.4, 0.9, kMetal);
    SkinCanvas::Font font;
    font.size = 6.5;
    font.bold = true;
    return c.Text(a[0], 40, 17, font, ink.accent);
}

// A canvas format with its size, on a 120 x 90 box.
bool DrawCanvasFormat(SkinCanvas& c, const Args& a, const Ink& ink)
{
    if (a.empty())
        return false;
    wxString label;
    // The words were split at blanks when the manifest was read and are joined again with one
    // blank each, so "30 x 40" comes out whole.
    for (const wxString& word : a)
        label += (label.empty() ? "" : " ") + word;
    c.FillPolygon({{100, 12}, {108, 17}, {108, 73}, {100, 76}}, kNearHill);
    c.FillRect(16, 16, 84, 63, kShade);
    c.FillRect(12, 12, 88, 64, ink.paper);
    Photo(c, 12, 12, 88, 64);
    c.StrokeRect(12, 12, 88, 64, 1, Lighter(ink.line, 0.4));
    SkinCanvas::Font font;
    font.size = 10;
    font.bold = true;
    font.align = SkinCanvas::kCentre;
    // The pale plate makes the label readable on the photo, so it has to come between the two. Its
    // middle, 32 + 24 = 56, is the photo's middle and the point the text is centred on; the text
    // is not measured, so it has to fit 48 units.
    c.FillRoundRect(32, 60, 48, 13, 3, agg::rgba8(255, 255, 255, 210));
    return c.Text(label, 56, 70, font, ink.line);
}

// A template without a preview: an empty frame with a question mark.
bool DrawNoPreview(SkinCanvas& c, const Args& a, const Ink& ink)
{
    if (!a.empty())
        return false;
    c.FillRect(22, 8, 56, 42, kBlank);
    c.StrokeRect(22, 8, 56, 42, 1.2, Lighter(ink.line, 0.4));
    SkinCanvas::Font big;
    big.size = 28;
    big.bold = true;
    big.align = SkinCanvas::kCentre;
    SkinCanvas::Font small;
    small.size = 10;
    small.align = SkinCanvas::kCentre;
    // Both texts have to succeed; when the question mark cannot be drawn, the caption is not
    // tried.
    return c.Text("?", 50, 40, big, Lighter(ink.line, 0.35)) &&
           c.Text(wxString::FromUTF8("ohne Vorschau"), 50, 66, small, ink.line);
}

// A thumbnail that is still being made: an hourglass.
bool DrawWaiting(SkinCanvas& c, const Args& a, const Ink& ink)
{
    if (!a.empty())
        return false;
    c.FillRect(24, 14, 16, 2.5, ink.line);
    c.FillRect(24, 47.5, 16, 2.5, ink.line);
    agg::path_storage glass;
    glass.move_to(26, 16.5);
    glass.line_to(38, 16.5);
    // Each side is two curves that meet at the neck, at x = 33 on the right and 31 on the left.
    // The outline is symmetrical about x = 32, and changes on one side have to be repeated on the
    // other.
    glass.curve3(38, 26, 33, 32);
    glass.curve3(38, 38, 38, 47.5);
    glass.line_to(26, 47.5);
    glass.curve3(26, 38, 31, 32);
    glass.curve3(26, 26, 26, 16.5);
    glass.close_polygon();
    c.Fill(glass, ink.paper);
    c.Stroke(glass, 1.4, ink.line);
    // The sand is drawn after the glass, as the fill would hide it: a heap on the floor and a rest
    // above the neck.
    c.FillPolygon({{28, 44}, {36, 44}, {32, 37}}, ink.accent);
    c.FillPolygon({{29, 21}, {35, 21}, {32, 26}}, ink.accent);
    return true;
}

const std::map<wxString, TileMotif>& TileMotifs()
{
    // Each motif's coordinates hold for the box given here, so its numbers cannot be changed
    // without redrawing the motif. Products use 96 x 72, most of the bindings and cards 64 x 48,
    // and the calendar and canvas formats have boxes in their own proportions.
    static const std::map<wxString, TileMotif> motifs = {
        {"photobook", {96, 72, DrawPhotoBook}},
        {"calendar", {96, 72, DrawCalendar}},
        {"card", {96, 72, DrawCard}},
        {"flipchart", {96, 72, DrawFlipchart}},
        {"canvas", {96, 72, DrawCanvas}},
        {"hardcover", {64, 48, DrawHardcover}},
        {"softcover", {64, 48, DrawSoftcover}},
        {"layflat", {64, 48, DrawLayflat}},
        {"booklet", {64, 48, DrawBooklet}},
        {"rings-cover",
         {64, 48, [](SkinCanvas& c, const Args& a, const Ink& ink) {
              return DrawTopRings(c, a, ink, true);
          }}},
        {"rings-sheets",
         {64, 48, [](SkinCanvas& c, const Args& a, const Ink& ink) {
              return DrawTopRings(c, a, ink, false);
          }}},
        {"coil",
         {64, 48, [](SkinCanvas& c, const Args& a, const Ink& ink) {
              return DrawStandingChart(c, a, ink, true);
          }}},
        {"rings",
         {64, 48, [](SkinCanvas& c, const Args& a, const Ink& ink) {
              return DrawStandingChart(c, a, ink, false);
          }}},
        {"format", {64, 48, DrawFormat}},
        {"postcard", {64, 48, DrawPostcard}},
        {"greetingcard", {64, 48, DrawGreetingCard}},
        {"foldingcard", {64, 48, DrawFoldingCard}},
        {"wallcalendar", {60, 85, DrawWallCalendar}},
        {"deskcalendar", {75, 52, DrawDeskCalendar}},
        {"canvasformat", {120, 90, DrawCanvasFormat}},
        {"nopreview", {100, 75, DrawNoPreview}},
        {"waiting", {64, 64, DrawWaiting}},
    };
    return motifs;
}

} // namespace

// Expects the caller to have set a 32 x 32 view, as the functions in SkinImages.cpp do, and leaves
// it in place for them to reset. An unknown name gives false with nothing drawn.
bool DrawIconMotif(SkinCanvas& canvas, const wxString& motif, const wxArrayString& arguments,
                   const MotifInk& ink)
{
    const auto& motifs = IconMotifs();
    const auto found = motifs.find(motif);
    // The test for end() has to come first; it keeps an unknown name from reaching the entry's
    // function.
    return found != motifs.end() && found->second(canvas, arguments, ink);
}

bool DrawTileMotif(SkinCanvas& canvas, const wxString& motif, const wxArrayString& arguments,
                   double left, double top, double width, double height, const MotifInk& ink)
{
    const auto& motifs = TileMotifs();
    const auto found = motifs.find(motif);
    // Left before the view is set, so an unknown name leaves the canvas as it was.
    if (found == motifs.end())
        return false;
    canvas.SetView(found->second.width, found->second.height, left, top, width, height);
    const bool drawn = found->second.draw(canvas, arguments, ink);
    // Comes before the result is returned, so that the view is reset after a refused motif as well
    // and later drawing is in pixels again.
    canvas.ResetView();
    return drawn;
}
