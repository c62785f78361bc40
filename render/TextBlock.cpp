/*
 * Lays text out once for a layout width and draws it scaled into rectangles of other sizes.
 * Changing text, font or spacing sets dirty_; DrawInRect wraps again only when that flag is set,
 * no lines exist or the wrap width changed. It then picks a font size through DrawingSize, turns
 * the context's matrix for the direction and hands the lines to DrawLine, which shifts characters
 * so that a line has its scaled layout width. Measuring, wrapping and drawing can change the font
 * selected in the context and do not put the old one back.
 */
#include "render/TextBlock.h"

#include "foundation/Arithmetic.h"
#include "render/FontLimits.h"
#include "render/RenderContext.h"
#include "render/WordWrapper.h"

#include <wx/app.h>
#include <wx/settings.h>
#include <wx/thread.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// Measured to choose the drawing size: short, so the search is cheap.
const wchar_t kSampleText[] = L"The quick brown fox jumps over the lazy dog";

// The size search ends after this many measurements with the best size
// found: a context whose widths do not grow with the size would otherwise
// let every size fit.
constexpr int kMaxSearchSteps = 64;

bool IsVertical(int direction)
{
    return direction == 1 || direction == 3;
}

// Measures in whatever font the context has at the moment, so callers select one first.
int SampleWidth(RenderContext& context)
{
    int width = 0, height = 0;
    context.GetTextExtent(kSampleText, &width, &height);
    return width;
}

} // namespace

// A colour of its own: the stock black is shared and counted without a
// lock, and the book loader makes text blocks while the GUI thread draws.
TextBlock::TextBlock() : colour_(0, 0, 0)
{
    // The toolkit's fonts belong to the GUI thread of a GUI program.
    const wxAppConsole* app = wxAppConsole::GetInstance();
    if (wxIsMainThread() && app && app->IsGUI())
        SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
}

TextBlock::~TextBlock() = default;

// lines_ stays null, which makes the copy's first drawing wrap the text even though dirty_ is
// false.
TextBlock::TextBlock(const TextBlock& other)
    : hAlign(other.hAlign),
      vAlign(other.vAlign),
      direction(other.direction),
      text_(other.text_),
      font_(other.font_),
      spec_(other.spec_),
      colour_(other.colour_),
      lineSpacing_(other.lineSpacing_)
{
}

TextBlock& TextBlock::operator=(const TextBlock& other)
{
    if (this != &other) {
        hAlign = other.hAlign;
        vAlign = other.vAlign;
        direction = other.direction;
        text_ = other.text_;
        font_ = other.font_;
        spec_ = other.spec_;
        colour_ = other.colour_;
        lineSpacing_ = other.lineSpacing_;
        lines_.reset();
        dirty_ = true;
        knownSizes_ = {};
    }
    return *this;
}

void TextBlock::SetText(const wxString& text)
{
    wxString clean;
    clean.reserve(text.length());
    for (const wxUniChar c : text) {
        const auto code = c.GetValue();
        if (code == '\n')
            clean += c;
        else if (code == '\t')
            clean += ' ';
        else if (code >= 32 && (code < 127 || code > 159))
            clean += c;
    }
    text_ = clean;
    dirty_ = true;
}

void TextBlock::SetFont(const wxFont& font)
{
    font_ = font;
    // An invalid font leaves spec_ at point size 0, which HasFont reads as no font.
    spec_ = FontSpec();
    if (font.IsOk())
        spec_ = {font.GetFaceName(), font.GetPointSize(), int(font.GetStyle()),
                 int(font.GetWeight()), font.GetUnderlined()};
    dirty_ = true;
}

void TextBlock::SetFont(const wxString& face, int pointSize, int style, int weight,
                        bool underline)
{
    // A toolkit font in place rules out the shortcut, because SelectFont prefers font_ over the
    // description.
    if (!font_.IsOk() && spec_.pointSize == pointSize && spec_.style == style &&
        spec_.weight == weight && spec_.underline == underline && spec_.face == face)
        return;
    if (font_.IsOk())
        font_ = wxFont();
    spec_ = {face, pointSize, style, weight, underline};
    dirty_ = true;
}

void TextBlock::SelectFont(RenderContext& context) const
{
    if (font_.IsOk())
        context.SetFont(font_);
    else if (spec_.pointSize > 0)
        context.SetFont(spec_.face, spec_.pointSize, spec_.style, spec_.weight, spec_.underline);
}

std::unique_ptr<LineList> TextBlock::Wrap(RenderContext& context, int width)
{
    SelectFont(context);
    return ::WrapText(text_, context, width, lineSpacing_);
}

void TextBlock::SetLineSpacing(int percent)
{
    lineSpacing_ = percent;
    dirty_ = true;
}

void TextBlock::SetColour(const wxColour& colour)
{
    colour_ = colour;
}

wxSize TextBlock::Measure(const wxString& text, RenderContext& context, const wxFont& font,
                          const wxSize& size)
{
    const bool vertical = IsVertical(Direction());
    // In directions 1 and 3 lines run along the height: a size of 200 by 50 wraps at 50, and an
    // extent of 48 by 30 is returned as 30 by 48.
    const wxSize extent =
        WrapText(text, context, font, vertical ? size.y : size.x)->GetExtent();
    return vertical ? wxSize(extent.y, extent.x) : extent;
}

std::unique_ptr<LineList> TextBlock::WrapText(const wxString& text, RenderContext& context,
                                              const wxFont& font, int width)
{
    if (font.IsOk())
        context.SetFont(font);
    return ::WrapText(text, context, width, lineSpacing_);
}

wxString TextBlock::GetWrappedText(RenderContext& context, const wxSize& size)
{
    const std::unique_ptr<LineList> lines = Wrap(context, IsVertical(Direction()) ? size.y : size.x);
    wxString wrapped;
    for (const TextLine& line : *lines) {
        if (&line != &*lines->begin())
            wrapped += '\n';
        wrapped += line.text;
    }
    return wrapped;
}

void TextBlock::Draw(RenderContext& context, const wxRect& rect)
{
    DrawInRect(context, rect, rect.GetSize());
}

void TextBlock::DrawInRect(RenderContext& context, const wxRect& rect, const wxSize& layoutSize)
{
    if (rect.width <= 0 || rect.height <= 0)
        return;
    const int turn = Direction();
    const bool vertical = IsVertical(turn);
    const int wrapWidth = vertical ? layoutSize.y : layoutSize.x;
    const int layoutHeight = vertical ? layoutSize.x : layoutSize.y;
    const int targetWidth = vertical ? rect.height : rect.width;
    const int targetHeight = vertical ? rect.width : rect.height;
    // Every position below is scaled by target width over wrap width.
    if (wrapWidth <= 0)
        return;

    // The layout height is not part of the test: it limits how many lines are drawn, not where
    // they break.
    if (dirty_ || !lines_ || wrapWidth_ != wrapWidth) {
        lines_ = Wrap(context, wrapWidth);
        dirty_ = false;
        wrapWidth_ = wrapWidth;
    }

    // The drawing font keeps the layout's breaks at the target's size.
    const double scale = double(targetWidth) / double(wrapWidth);
    if (!HasFont()) {
        // No font to scale: the context's own font draws.
    } else if (targetWidth == wrapWidth || scale == 1.0) {
        SelectFont(context);
    } else {
        const int size = DrawingSize(context, scale);
        context.SetFont(spec_.face, size, spec_.style, spec_.weight, spec_.underline);
    }
    context.SetPen(wxColour(), 1, wxJOIN_BEVEL, wxCAP_BUTT);
    context.SetBrush(colour_);

    const wxSize extent = lines_->GetExtentWithin(layoutHeight);
    const int drawnHeight = MulDivRound(extent.y, targetWidth, wrapWidth);

    context.PushMatrix();
    // Each case moves the origin to the corner where the text begins and turns the axes, so the
    // code below can place lines as if the direction were 0.
    switch (turn) {
    case 0:
        context.Translate(rect.x, rect.y);
        break;
    case 1:
        context.Translate(rect.x + rect.width, rect.y);
        context.Rotate(-M_PI / 2, wxPoint(0, 0));
        break;
    case 2:
        context.Translate(rect.x + rect.width, rect.y + rect.height);
        context.Rotate(M_PI, wxPoint(0, 0));
        break;
    case 3:
        context.Translate(rect.x, rect.y + rect.height);
        context.Rotate(M_PI / 2, wxPoint(0, 0));
        break;
    }

    // For a target height of 100 and a drawn height of 60, kBottom gives 40 and kMiddle 20; taller
    // text gets a negative offset and sticks out at its top.
    int offset = 0;
    if (vAlign == kBottom)
        offset = targetHeight - drawnHeight;
    else if (vAlign == kMiddle)
        offset = (targetHeight - drawnHeight) / 2;

    // y runs in layout units and is scaled afresh for each line, so rounding errors do not add up
    // from line to line.
    int y = 0;
    for (const TextLine& line : *lines_) {
        const int lineWidth = MulDivRound(line.width, targetWidth, wrapWidth);
        const int top = MulDivRound(y, targetWidth, wrapWidth) + offset;
        int x = 0, justifyWidth = 0;
        if (hAlign == kRight)
            x = targetWidth - lineWidth;
        else if (hAlign == kCentre)
            x = (targetWidth - lineWidth) / 2;
        else if (hAlign == kJustified && !line.paragraphEnd)
            justifyWidth = targetWidth;
        DrawLine(context, line, x, top, lineWidth, justifyWidth);

        y += line.height + lines_->lineGap;
        // A line that starts within the layout height is still drawn in full, even when it reaches
        // past it.
        if (y > layoutHeight)
            break;
    }
    context.PopMatrix();
}

void TextBlock::DrawLine(RenderContext& context, const TextLine& line, int x, int top,
                         int lineWidth, int justifyWidth) const
{
    const wxString& text = line.text;
    const size_t n = text.length();
    if (n == 0)
        return;
    if (n == 1) {
        context.DrawText(wxPoint(x, top), text);
        return;
    }
    wxArrayInt widths;
    // Entry i is the width of the first i + 1 characters, so widths[i - 1] is where character i
    // starts.
    context.GetPartialTextExtents(text, widths);
    if (widths.size() != n) {
        context.DrawText(wxPoint(x, top), text);
        return;
    }

    // The layout's width is spread evenly over the characters, so the line
    // keeps its width in the drawing font; justification adds the rest of
    // the target width at the word gaps.
    const double spread = double(lineWidth - widths[n - 1]) / double(n);
    // With a line width of 210, a measured width of 200 and 10 characters, spread is 1 for each;
    // justifying to 300 over 3 gaps then adds 30 at each gap.
    double gap = 0;
    if (justifyWidth > lineWidth) {
        int gaps = 0;
        // A run of spaces counts once, at the character after it, and trailing spaces not at all;
        // the drawing loop adds gap at the same places.
        for (size_t i = 1; i < n; ++i)
            if (text[i] != ' ' && text[i - 1] == ' ')
                ++gaps;
        if (gaps > 0)
            gap = double(justifyWidth - lineWidth) / gaps;
    } else if (lineWidth - widths[n - 1] <= 0) {
        // There is no room to spread and nothing to justify, so the line goes out in one call.
        context.DrawText(wxPoint(x, top), text);
        return;
    }

    double extra = 0;
    bool afterSpace = false;
    for (size_t i = 0; i < n; ++i) {
        const wxUniChar c = text[i];
        if (c == ' ') {
            afterSpace = true;
        } else if (afterSpace) {
            extra += gap;
            afterSpace = false;
        }
        const int before = i > 0 ? widths[i - 1] : 0;
        // The running total is rounded, not each step: with spread 0.4 and no gap, characters 1 to
        // 3 shift by 0, 1 and 1.
        const long shift = std::lround(double(i) * spread + extra);
        context.DrawText(wxPoint(x + before + int(shift), top), wxString(c));
    }
}

// The context is known only by its address, and the scale is compared exactly. On a hit the
// context's font stays untouched, so the caller selects the result itself.
int TextBlock::DrawingSize(RenderContext& context, double scale)
{
    const wxString& face = spec_.face;
    const int pointSize = spec_.pointSize;
    const int style = spec_.style;
    const int weight = spec_.weight;
    const bool underline = spec_.underline;
    for (const KnownSize& known : knownSizes_)
        if (known.context == &context && known.scale == scale && known.pointSize == pointSize &&
            known.style == style && known.weight == weight && known.underline == underline &&
            known.face == face)
            return known.size;
    const int size = FindDrawingSize(context, scale);
    knownSizes_[nextKnownSize_] = {&context, scale, face, pointSize, style, weight, underline, size};
    // The slots are used in turn, so a new entry replaces the oldest.
    nextKnownSize_ = (nextKnownSize_ + 1) % knownSizes_.size();
    return size;
}

// Starts near the proportional size and closes in on the largest one whose sample width stays
// within the goal. It can leave the context with a size other than the result.
int TextBlock::FindDrawingSize(RenderContext& context, double scale) const
{
    SelectFont(context);
    const int sampleWidth = SampleWidth(context);
    const double proportional = spec_.pointSize * scale;
    // A context that cannot draw the face measures nothing: then the
    // proportional size is all there is to go by.
    if (sampleWidth <= 0)
        return int(std::clamp(proportional, 1.0, double(kMaxFontPointSize)));

    const int64_t goal = int64_t(double(sampleWidth) * scale);
    const wxString& face = spec_.face;
    const int style = spec_.style;
    const int weight = spec_.weight;
    const bool underline = spec_.underline;

    // A proportional first step, then proportional steps while only one
    // side of the goal was seen, then bisection between the largest size
    // that fits and the smallest that does not.
    int size = int(std::clamp(proportional, 0.0, double(kMaxFontPointSize - 1))) + 1;
    // low is the largest size found to fit and high the smallest found too wide; 0 means none yet.
    int low = 0, high = 0;
    bool fitSeen = false, tooWideSeen = false;
    for (int step = 0; step < kMaxSearchSteps && size > 0; ++step) {
        context.SetFont(face, size, style, weight, underline);
        const int64_t width = SampleWidth(context);
        if (width <= goal) {
            low = size;
            if (!tooWideSeen) {
                fitSeen = true;
                if (size >= kMaxFontPointSize)
                    break;
                // A width of 0 tells nothing about the size: one step up.
                const int64_t next = width > 0 ? goal * size / width : int64_t(size) + 1;
                // Moves at least one size up, so a flat width still makes progress: goal 600 at
                // size 10 and width 500 gives 12.
                size = int(std::min<int64_t>(std::max<int64_t>(next, size + 1), kMaxFontPointSize));
                continue;
            }
        } else {
            high = size;
            if (!fitSeen) {
                tooWideSeen = true;
                // Goal 600 at size 13 and width 650 gives 12. When even size 1 is too wide, the
                // size falls to 0, which ends the loop.
                const int64_t next = goal * size / width;
                size = int(std::min<int64_t>(next, size - 1));
                continue;
            }
        }
        fitSeen = tooWideSeen = true;
        if (high - low <= 1)
            break;
        size = low + (high - low) / 2;
    }
    // low is 0 when no tried size fitted; 1 is then the smallest size to draw with.
    return low > 0 ? low : 1;
}
