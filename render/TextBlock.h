// A piece of multi-line text with font, colour, alignment, direction and
// line spacing, drawn through any RenderContext. The layout (where the lines
// break) is made for a layout size in the document's units and drawn into a
// rectangle of another size with the font size chosen so that the breaks
// stay: a page wraps the same at every zoom.
//
// Use: set the text, font, colour and line spacing with the setters (they
// mark the layout dirty) and hAlign, vAlign and direction directly (they
// apply at drawing time), then DrawInRect(context, rect, layoutSize) or
// Draw(context, rect) for rect's own size. Measure and GetWrappedText answer
// without drawing.
//
// The cached layout belongs to the context that measured it: a block drawn
// alternately on contexts that measure differently keeps the first one's
// breaks until something makes it dirty or changes the wrap width. Drawing
// sizes are remembered per context, font and scale; a context that starts
// measuring differently needs a new block. A block is not shared between
// threads.
#pragma once

#include "render/LineList.h"

#include <wx/colour.h>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <array>
#include <memory>

class RenderContext;

class TextBlock {
public:
    // hAlign values
    enum { kLeft = 0, kRight = 1, kCentre = 2, kJustified = 3 };
    // vAlign values
    enum { kTop = 0, kBottom = 1, kMiddle = 2 };

    // Black text in the toolkit's default GUI font (none off the GUI thread
    // or without a GUI: set one), left and top aligned, direction 0,
    // spacing 100 %. Without a font the context's current font draws, at
    // every scale the same.
    TextBlock();
    ~TextBlock();
    // A copy has the settings and the text; it lays itself out anew.
    TextBlock(const TextBlock& other);
    TextBlock& operator=(const TextBlock& other);

    // Keeps "\n", turns tabs into spaces and drops other control characters
    // (below 32 and 127 to 159): a Windows line end becomes "\n".
    void SetText(const wxString& text);
    void SetFont(const wxFont& font);
    // The font by its description, for where no toolkit font can be made
    // (off the GUI thread, or in a program without a GUI): it is selected,
    // measured and scaled like a toolkit font of these values. Drops the
    // toolkit font; setting the description that is already set changes
    // nothing, the layout included. Any thread.
    void SetFont(const wxString& face, int pointSize, int style, int weight,
                 bool underline = false);
    // Percent of the line height; below 100 the lines overlap.
    void SetLineSpacing(int percent);
    void SetColour(const wxColour& colour);

    const wxString& GetText() const { return text_; }
    // Invalid when the font was given by its description.
    const wxFont& GetFont() const { return font_; }
    // Whether either form of SetFont gave the block a font.
    bool HasFont() const { return font_.IsOk() || spec_.pointSize > 0; }
    int GetLineSpacing() const { return lineSpacing_; }
    const wxColour& GetColour() const { return colour_; }

    // The extent `text` would take in `font` with this block's direction and
    // line spacing, wrapped to size's width (directions 0, 2) or height
    // (1, 3), in the page's unrotated frame (swapped for 1 and 3). Leaves
    // the block's own text, font and layout alone.
    wxSize Measure(const wxString& text, RenderContext& context, const wxFont& font,
                   const wxSize& size);

    // Draws the text into rect, wrapped as for layoutSize and scaled to
    // rect. Nothing is drawn for an empty rect or a layout size of 0.
    void DrawInRect(RenderContext& context, const wxRect& rect, const wxSize& layoutSize);
    // DrawInRect with rect's own size: the font size never changes.
    void Draw(RenderContext& context, const wxRect& rect);

    // The block's text wrapped for size in its font, lines joined by "\n".
    wxString GetWrappedText(RenderContext& context, const wxSize& size);
    // `text` wrapped for width in `font` with this block's line spacing.
    std::unique_ptr<LineList> WrapText(const wxString& text, RenderContext& context,
                                       const wxFont& font, int width);

    int hAlign = kLeft;
    int vAlign = kTop;
    // Quarter turns clockwise: 0 normal; 1 running down, lines from the
    // right; 2 upside down, lines from the bottom; 3 running up, lines from
    // the left. Other values count modulo 4.
    int direction = 0;

private:
    // The font as the context selects it by name: the toolkit font's values,
    // or the description when there is no toolkit font.
    struct FontSpec {
        wxString face;
        int pointSize = 0; // 0: no font
        int style = 90;
        int weight = 400;
        bool underline = false;
    };

    // Selects the block's font into the context, when it has one.
    void SelectFont(RenderContext& context) const;
    std::unique_ptr<LineList> Wrap(RenderContext& context, int width);
    // The point size to draw with so that the sample text is at most
    // `scale` times as wide as in the block's font.
    int FindDrawingSize(RenderContext& context, double scale) const;
    // FindDrawingSize, remembered for the last few fonts and scales on the
    // last context: a page or a calendar draws many texts of one font at one
    // scale, and each search measures the sample at several sizes.
    int DrawingSize(RenderContext& context, double scale);
    void DrawLine(RenderContext& context, const TextLine& line, int x, int top, int lineWidth,
                  int justifyWidth) const;
    int Direction() const { return ((direction % 4) + 4) % 4; }

    wxString text_;
    wxFont font_;
    FontSpec spec_;
    wxColour colour_;
    int lineSpacing_ = 100;
    std::unique_ptr<LineList> lines_;
    bool dirty_ = false;
    int wrapWidth_ = 0;

    struct KnownSize {
        const RenderContext* context = nullptr;
        double scale = 0;
        wxString face;
        int pointSize = 0;
        int style = 0;
        int weight = 0;
        bool underline = false;
        int size = 0;
    };
    std::array<KnownSize, 4> knownSizes_;
    size_t nextKnownSize_ = 0;
};
