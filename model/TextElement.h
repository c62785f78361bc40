// The text box of a page or of the spine: a wrapped, aligned text in one
// font and colour (held by its TextBlock), an optional background colour, a
// border and two insets of half a space of the font. It knows whether its
// text fits ("Textbox zu klein" while editing when it does not), the size
// its text would need, and can render itself alone into a picture for
// output.
//
// Fonts and threads: the book reader sets a box up on its loader thread
// (SetFontFace, the text block's text and settings) while the GUI thread
// draws other boxes. So the box keeps its font as a description (face,
// size, style, weight) that any thread may set and measure with, and makes
// the toolkit font from it on the GUI thread when it is first needed
// (drawing, GetFont); until then, and in a program without a GUI, its text
// block draws from the description, scaled alike. All measuring runs on one shared anti-aliased
// context under one lock, in layout pixels: boxes wrap alike on every
// machine with the same font files.
//
// Call CaptureDefaults on the GUI thread at start-up, after the fonts are
// registered and before the first book loads: a box made on another thread
// then takes its default face and the display resolution from there
// without asking the toolkit. Boxes made on the GUI thread capture them
// anew themselves.
#pragma once

#include "model/Element.h"

#include <wx/colour.h>
#include <wx/font.h>
#include <wx/image.h>
#include <wx/string.h>

#include <memory>

class TextBlock;

class TextElement : public Element {
public:
    // Empty text, black, left aligned, vertically centred, direction 0,
    // spacing 100 %, both insets on, no background; the default face at 28
    // points of the display scaled to the page layout's resolution.
    TextElement(BookRoot* root, int32_t x, int32_t y, int32_t width, int32_t height);
    TextElement(BookRoot* root, const Frame& frame);
    // For a reader that calls SetFontFace next: the same box, but its
    // default face is neither measured nor made into a toolkit font, since
    // SetFontFace does both for the face that counts.
    struct FaceFollows {};
    TextElement(BookRoot* root, int32_t x, int32_t y, int32_t width, int32_t height, FaceFollows);
    ~TextElement() override;

    // VisitText.
    void Accept(BookNodeVisitor& visitor) override;
    bool IsComplete() override { return true; }
    void OnSizeChanged() override {}
    // "Textbox zu klein".
    wxString GetWarningText() override;
    // No text and no background colour.
    bool IsEmpty() override;
    std::unique_ptr<Element> Clone(const Frame* frame) override;
    // Geometry and frame, font (the missing face is not copied), background,
    // opacity, inset flags and the text with its colour, alignments,
    // direction and line spacing. False for a box of another kind.
    bool CopyFrom(Element& other, bool withPosition) override;
    // IsTextFitting with the box's own text, font and border. Any thread.
    bool CheckQuality() override;
    // The element's inner size less twice each inset, each side at least 0.
    wxSize GetInnerSize() override;
    // The box size its own text needs when wrapped at the inner width.
    wxSize GetFittingSize() override;
    // The layout chooser's pass: a sample text at 2 points. The editor's
    // pass, empty and without border: a grey box with "Ihr Text".
    // Otherwise the background at the box's opacity, the text, the border
    // over it; then the base drawing.
    // GUI thread, or a thread of its own for RenderTextElementImage.
    bool Render(RenderContext& context, RenderPass pass) override;

    // Text, colour, alignments, direction and line spacing are set here.
    TextBlock& GetTextBlock() { return *textBlock_; }

    // The toolkit font; made from the description on first use. GUI thread.
    const wxFont& GetFont();
    // Takes the font, empties the missing face and recomputes the insets.
    // GUI thread.
    void SetFont(const wxFont& font);
    // The face if the registry knows it, else the default face at the same
    // size (as CreateFontOrDefault chooses); the face asked for is then
    // remembered as missing and the answer is false. Any thread.
    bool SetFontFace(const wxString& face, int pointSize, int style, int weight);

    // The face, size, style and weight measured and drawn with.
    const wxString& GetFontFace() const { return face_; }
    int GetFontSize() const { return pointSize_; }
    int GetFontStyle() const { return style_; }
    int GetFontWeight() const { return weight_; }
    const wxString& GetMissingFace() const { return missingFace_; }

    // Switching an inset off makes it 0 at once; on, it follows the font.
    void SetHorizontalInset(bool on);
    void SetVerticalInset(bool on);
    bool GetHorizontalInsetOn() const { return horizontalInsetOn_; }
    bool GetVerticalInsetOn() const { return verticalInsetOn_; }
    int32_t GetHorizontalInset() const { return horizontalInset_; }
    int32_t GetVerticalInset() const { return verticalInset_; }

    // An invalid colour means no background.
    void SetBackgroundColour(const wxColour& colour) { backgroundColour_ = colour; }
    const wxColour& GetBackgroundColour() const { return backgroundColour_; }

    // Whether `text` in `font` fits this box with a border of borderWidth,
    // with the box's size, inset flags and text settings. The text dialog
    // asks on every keystroke. GUI thread (the font is a toolkit font).
    bool IsTextFitting(const wxString& text, const wxFont& font, int32_t borderWidth);

    // Reads the default face and the display resolution for boxes made on
    // other threads. GUI thread.
    static void CaptureDefaults();
    // Replaces the shared measuring context (null: the anti-aliased one).
    // The context stays the caller's.
    static void SetMeasuringContextForTesting(RenderContext* context);

private:
    struct FontRequest;

    void InitialiseFont(bool measure);
    // Half the width of a space, rounded down, in layout pixels.
    int HalfSpace(const FontRequest& request) const;
    void UpdateInsets();
    // Hands the font to the text block when it is due: the toolkit font,
    // made on the GUI thread; elsewhere, or where none can be made, the
    // description, which the block scales alike.
    void PrepareTextBlockFont();
    bool Fits(const FontRequest& request, const wxString& text, int32_t borderWidth);

    std::unique_ptr<TextBlock> textBlock_;
    wxString face_;
    int pointSize_ = 12;
    int style_ = 90;
    int weight_ = 400;
    // The toolkit font of the description and the text block's copy of it,
    // made on the GUI thread; fontDue_ while they are still to be made.
    wxFont font_;
    bool fontDue_ = true;
    bool horizontalInsetOn_ = true;
    bool verticalInsetOn_ = true;
    int32_t horizontalInset_ = 0;
    int32_t verticalInset_ = 0;
    wxString missingFace_;
    wxColour backgroundColour_;

    wxDECLARE_CLASS(TextElement);
};

// The box alone, drawn for output at scale 1 into a picture of its size,
// whose background is a key colour next to the text colour, marked as the
// picture's mask. Leaves the box placed at scale 1. Runs on the saver
// thread too.
wxImage RenderTextElementImage(TextElement& element);
