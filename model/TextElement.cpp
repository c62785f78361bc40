/*
 * Keeps a text box's font as a description, measures half-space insets and text fit with it, and
 * draws the box on screen or into a picture. Setting a font, copying a box or switching an inset
 * stores the new values first and then runs UpdateInsets, which measures them and hands the font
 * to the text block. Measuring goes through one process-wide context behind a mutex, and the
 * defaults for new boxes sit behind a second one, so a loader thread can set up boxes while the
 * GUI thread works. The toolkit font is made on the main thread only; fontDue_ records that it is
 * still owed, and Render and GetFont settle that before using it.
 */
#include "model/TextElement.h"

#include "foundation/Arithmetic.h"
#include "model/BookNodeVisitor.h"
#include "model/BookRoot.h"
#include "model/PrintableArea.h"
#include "render/AGGContext.h"
#include "render/FontRegistry.h"
#include "render/TextBlock.h"
#include "resources/Frame.h"
#include "resources/PageLayout.h"

#include <wx/thread.h>

#include <algorithm>
#include <cmath>
#include <mutex>

namespace {

constexpr int kDefaultFamily = 70;
// In points of the display; InitialiseFont scales it to the page. With a 96 dpi display and a 192
// dpi layout a new box gets 28 * 192 / 96 = 56.
constexpr int kNewBoxPoints = 28;

// The measuring context: one anti-aliased context over a small picture,
// shared by every box on every thread, used only under its lock. A context
// keeps its selected font, so two threads must never measure on it at once.
struct Measuring {
    std::mutex mutex;
    // The context draws on this picture through a pointer, so the picture must stay in place as
    // long as the context exists.
    wxImage image;
    std::unique_ptr<AGGContext> context;
    // Not owned. While set, it is used instead of the context above.
    RenderContext* replacement = nullptr;
};

Measuring& SharedMeasuring()
{
    // Deliberately not deleted: no destructor runs at exit while another thread may still be
    // measuring.
    static Measuring* measuring = new Measuring; // kept for the run
    return *measuring;
}

// Holds the measuring mutex for its lifetime; the reference from Context() must not be used after
// that. The mutex is not recursive, so a method that already holds this lock must not call one
// that takes it again, such as HalfSpace.
class MeasuringLock {
public:
    MeasuringLock() : measuring_(SharedMeasuring()), lock_(measuring_.mutex) {}

    // The context still carries the font of whoever measured last, so select a font before asking
    // it for any extent.
    RenderContext& Context()
    {
        if (measuring_.replacement)
            return *measuring_.replacement;
        // Made on the first measurement and kept, still under the lock, so two threads cannot both
        // create it.
        if (!measuring_.context) {
            measuring_.image.Create(32, 32);
            measuring_.context =
                std::make_unique<AGGContext>(&measuring_.image, wxRect(0, 0, 32, 32));
        }
        return *measuring_.context;
    }

private:
    // Must stay declared before lock_: members are initialised in this order, and lock_ takes its
    // mutex from here.
    Measuring& measuring_;
    std::lock_guard<std::mutex> lock_;
};

// What boxes made off the GUI thread start from, read on the GUI thread.
struct Defaults {
    // Guards the fields below, which CaptureDefaults writes and ReadDefaults reads. Until the
    // first capture the values given here apply.
    std::mutex mutex;
    wxString face; // empty: the measuring context's own default face
    int style = 90;
    int weight = 400;
    int displayDPI = 96;
};

Defaults& SharedDefaults()
{
    static Defaults* defaults = new Defaults;
    return *defaults;
}

// The defaults without their mutex, so that a caller can work with them after the lock is gone.
struct DefaultsSnapshot {
    wxString face;
    int style;
    int weight;
    int displayDPI;
};

DefaultsSnapshot ReadDefaults()
{
    Defaults& defaults = SharedDefaults();
    std::lock_guard<std::mutex> lock(defaults.mutex);
    // A deep copy: the snapshot leaves the lock.
    return {wxString(defaults.face.wc_str()), defaults.style, defaults.weight, defaults.displayDPI};
}

// The shared text blocks of the drawing passes, made on first use on the
// GUI thread and kept for the run.
TextBlock& SampleTextBlock()
{
    // The initialiser runs once, at the first call; later calls return the same block.
    static TextBlock* block = [] {
        auto* made = new TextBlock;
        wxFont font = GetDefaultFont();
        if (font.IsOk())
            font.SetPointSize(2);
        made->SetFont(font);
        made->SetColour(wxColour(0, 0, 0));
        made->hAlign = TextBlock::kLeft;
        made->SetText(wxS("Lorem ipsum dolor sit amet, consectetur adipisicing elit, sed do "
                          "eiusmod tempor incididunt ut labore et dolore magna aliqua. Ut enim ad "
                          "minim veniam, quis nostrud exercitation ullamco laboris nisi ut aliquip "
                          "ex ea commodo consequat. Duis aute irure dolor in reprehenderit in "
                          "voluptate velit esse cillum dolore eu fugiat nulla pariatur. Excepteur "
                          "sint occaecat cupidatat non proident, sunt in culpa qui officia "
                          "deserunt mollit anim id est laborum."));
        return made;
    }();
    return *block;
}

// One block serves all boxes, so Render sets its direction anew before each drawing.
TextBlock& YourTextBlock()
{
    static TextBlock* block = [] {
        auto* made = new TextBlock;
        made->SetFont(GetDefaultFont());
        made->SetColour(wxColour(255, 255, 255));
        made->hAlign = TextBlock::kCentre;
        made->SetText(wxS("Ihr Text"));
        return made;
    }();
    return *block;
}

// Expects the font to be selected and the measuring lock to be held. A space 7 wide gives 3; a
// negative width counts as 0.
int HalfOfSpace(RenderContext& context)
{
    int width = 0, height = 0;
    context.GetTextExtent(wxS(" "), &width, &height);
    return std::max(0, width) / 2;
}

} // namespace

// How a measurement selects its font: the box's description, or a toolkit
// font the text dialog hands in.
struct TextElement::FontRequest {
    // This pointer and the face reference are borrowed: a request is meant to live only for the
    // call it is passed to.
    const wxFont* font; // null: the description
    const wxString& face;
    int pointSize;
    int style;
    int weight;

    // An invalid toolkit font falls back to the description, just as a null one does.
    void Select(RenderContext& context) const
    {
        if (font && font->IsOk())
            context.SetFont(*font);
        else
            context.SetFont(face, pointSize, style, weight, false);
    }
};

// Supplies the class information by which CopyFrom recognises another text box.
wxIMPLEMENT_CLASS(TextElement, Element);

TextElement::TextElement(BookRoot* root, int32_t x, int32_t y, int32_t width, int32_t height)
    : Element(root, x, y, width, height), textBlock_(std::make_unique<TextBlock>())
{
    InitialiseFont(true);
}

TextElement::TextElement(BookRoot* root, const Frame& frame)
    : Element(root, frame), textBlock_(std::make_unique<TextBlock>())
{
    InitialiseFont(true);
}

// Leaves both insets at 0 and the font due; the SetFontFace call that must follow measures the one
// and settles the other.
TextElement::TextElement(BookRoot* root, int32_t x, int32_t y, int32_t width, int32_t height,
                         FaceFollows)
    : Element(root, x, y, width, height), textBlock_(std::make_unique<TextBlock>())
{
    InitialiseFont(false);
}

// Defined here because the header only declares TextBlock, and the unique_ptr needs the complete
// type to delete it.
TextElement::~TextElement() = default;

// Fills the description from the shared defaults. Without `measure` no font is made and no inset
// computed.
void TextElement::InitialiseFont(bool measure)
{
    textBlock_->vAlign = TextBlock::kMiddle;
    // Before the read below, so that a box made on the GUI thread starts from the current default
    // font and not from an earlier capture.
    if (wxIsMainThread())
        CaptureDefaults();
    const DefaultsSnapshot defaults = ReadDefaults();
    // Without a root, a page layout or a positive resolution the display's own value stays, and
    // the scaling below leaves the 28 points as they are.
    int dpi = defaults.displayDPI;
    const BookRoot* root = GetRoot();
    if (root && root->GetPageLayout() && root->GetPageLayout()->GetDpi() > 0)
        dpi = int(std::min<uint32_t>(root->GetPageLayout()->GetDpi(), INT32_MAX));
    face_ = defaults.face;
    pointSize_ = MulDivRound(kNewBoxPoints, dpi, defaults.displayDPI);
    style_ = defaults.style;
    weight_ = defaults.weight;
    fontDue_ = true;
    if (measure)
        UpdateInsets();
}

void TextElement::CaptureDefaults()
{
    // The toolkit is asked before the lock is taken, so other threads wait only for the
    // assignments.
    const wxFont font = GetDefaultFont();
    const int displayDPI = GetDisplayDPI();
    Defaults& defaults = SharedDefaults();
    std::lock_guard<std::mutex> lock(defaults.mutex);
    // An invalid default font leaves the face, style and weight of the previous capture in force.
    if (font.IsOk()) {
        defaults.face = GetCanonicalFaceName(font.GetFaceName());
        defaults.style = int(font.GetStyle());
        defaults.weight = int(font.GetWeight());
    }
    defaults.displayDPI = displayDPI > 0 ? displayDPI : 96;
}

void TextElement::SetMeasuringContextForTesting(RenderContext* context)
{
    // Waits for a measurement in progress. The caller must pass null again before destroying its
    // context, since the pointer is used by every later measurement.
    Measuring& measuring = SharedMeasuring();
    std::lock_guard<std::mutex> lock(measuring.mutex);
    measuring.replacement = context;
}

void TextElement::Accept(BookNodeVisitor& visitor)
{
    visitor.VisitText(this);
}

wxString TextElement::GetWarningText()
{
    return wxS("Textbox zu klein");
}

bool TextElement::IsEmpty()
{
    // The border is not considered here; Render tests it separately before showing the
    // placeholder.
    return !backgroundColour_.IsOk() && textBlock_->GetText().empty();
}

std::unique_ptr<Element> TextElement::Clone(const Frame* frame)
{
    auto clone = std::make_unique<TextElement>(GetRoot(), frame ? *frame : MakeFrame(Frame::kText));
    clone->CopyFrom(*this, false);
    // CopyFrom takes this box's angle; the frame's belongs to the geometry.
    if (frame)
        clone->SetAngle(int(int32_t(frame->angle)));
    return clone;
}

// The order matters: the font description and the inset flags are taken over before UpdateInsets
// measures with them. The source's inset values are not copied but computed anew from the font.
bool TextElement::CopyFrom(Element& other, bool withPosition)
{
    if (!other.IsKindOf(wxCLASSINFO(TextElement)))
        return false;
    auto& text = static_cast<TextElement&>(other);
    // Copying a box onto itself succeeds and changes nothing.
    if (&text == this)
        return true;
    CopyGeometryAndFrame(text, withPosition);

    face_ = text.face_;
    pointSize_ = text.pointSize_;
    style_ = text.style_;
    weight_ = text.weight_;
    missingFace_.clear();
    // The toolkit font is shared only on the GUI thread; elsewhere it is
    // made again from the description when it is needed.
    if (wxIsMainThread() && !text.fontDue_ && text.font_.IsOk()) {
        font_ = text.font_;
        textBlock_->SetFont(font_);
        fontDue_ = false;
    } else {
        fontDue_ = true;
    }
    SetBackgroundColour(text.backgroundColour_);
    SetOpacity(text.GetOpacity());

    horizontalInsetOn_ = text.horizontalInsetOn_;
    verticalInsetOn_ = text.verticalInsetOn_;
    // UpdateInsets writes only the insets that are on, so one that is off has to be zeroed here or
    // it would keep this box's old value.
    if (!horizontalInsetOn_)
        horizontalInset_ = 0;
    if (!verticalInsetOn_)
        verticalInset_ = 0;
    UpdateInsets();

    const TextBlock& from = *text.textBlock_;
    textBlock_->SetText(from.GetText());
    textBlock_->SetColour(from.GetColour());
    textBlock_->hAlign = from.hAlign;
    textBlock_->vAlign = from.vAlign;
    textBlock_->direction = from.direction;
    textBlock_->SetLineSpacing(from.GetLineSpacing());
    return true;
}

const wxFont& TextElement::GetFont()
{
    PrepareTextBlockFont();
    return font_;
}

// An invalid font leaves the description unchanged and marks the font as due, so UpdateInsets at
// the end makes one from the old description again.
void TextElement::SetFont(const wxFont& font)
{
    font_ = font;
    if (font.IsOk()) {
        face_ = GetCanonicalFaceName(font.GetFaceName());
        pointSize_ = font.GetPointSize();
        style_ = int(font.GetStyle());
        weight_ = int(font.GetWeight());
    }
    missingFace_.clear();
    textBlock_->SetFont(font_);
    fontDue_ = !font.IsOk();
    UpdateInsets();
}

// Size, style and weight are kept as asked even when the face is replaced. The toolkit font is
// only marked as due here; UpdateInsets makes it if this is the main thread.
bool TextElement::SetFontFace(const wxString& face, int pointSize, int style, int weight)
{
    const bool found = IsKnownFace(face);
    face_ = found ? GetCanonicalFaceName(face) : ReadDefaults().face;
    pointSize_ = pointSize;
    style_ = style;
    weight_ = weight;
    missingFace_ = found ? wxString() : face;
    fontDue_ = true;
    UpdateInsets();
    return found;
}

void TextElement::SetHorizontalInset(bool on)
{
    if (!on)
        horizontalInset_ = 0;
    horizontalInsetOn_ = on;
    UpdateInsets();
}

void TextElement::SetVerticalInset(bool on)
{
    if (!on)
        verticalInset_ = 0;
    verticalInsetOn_ = on;
    UpdateInsets();
}

// Takes the measuring lock itself, so it cannot be called from code that holds it; Fits uses
// HalfOfSpace directly for that reason.
int TextElement::HalfSpace(const FontRequest& request) const
{
    MeasuringLock lock;
    RenderContext& context = lock.Context();
    request.Select(context);
    return HalfOfSpace(context);
}

// Call it after every change of the description or the inset flags. One measurement serves both
// insets, and none is made when both are off. It also passes a due font on to the text block, so
// callers need not do so.
void TextElement::UpdateInsets()
{
    if (horizontalInsetOn_ || verticalInsetOn_) {
        const int half = HalfSpace({nullptr, face_, pointSize_, style_, weight_});
        if (horizontalInsetOn_)
            horizontalInset_ = half;
        if (verticalInsetOn_)
            verticalInset_ = half;
    }
    PrepareTextBlockFont();
}

// Does nothing unless the font is due. Off the main thread the font stays due after the block got
// the description, so the first call on the main thread still makes the toolkit font.
void TextElement::PrepareTextBlockFont()
{
    if (!fontDue_)
        return;
    if (wxIsMainThread()) {
        font_ = CreateFontOrDefault(pointSize_, kDefaultFamily, style_, weight_, false, face_);
        // Cleared even if no valid font came out: the block then goes on with the description, and
        // the attempt is not repeated at each drawing.
        fontDue_ = false;
        if (font_.IsOk()) {
            textBlock_->SetFont(font_);
            return;
        }
    }
    // No toolkit font here (another thread, or a program without a GUI):
    // the block draws from the description, and scales it as it would
    // scale the toolkit font.
    textBlock_->SetFont(face_, pointSize_, style_, weight_);
}

wxSize TextElement::GetInnerSize()
{
    const wxSize inner = Element::GetInnerSize();
    // Computed in 64 bits so that large insets cannot overflow. An inner width of 100 with an
    // inset of 4 gives 92; with an inset of 60 it gives 0, not -20.
    return wxSize(ClampToInt(std::max<int64_t>(0, inner.x - 2 * int64_t(horizontalInset_))),
                  ClampToInt(std::max<int64_t>(0, inner.y - 2 * int64_t(verticalInset_))));
}

// Measures the insets afresh from the requested font instead of using the stored ones, because the
// text dialog may ask about a font the box does not have yet. Everything runs under one lock, so
// the selected font stays in force from the space to the text.
bool TextElement::Fits(const FontRequest& request, const wxString& text, int32_t borderWidth)
{
    MeasuringLock lock;
    RenderContext& context = lock.Context();
    request.Select(context);
    const int half = horizontalInsetOn_ || verticalInsetOn_ ? HalfOfSpace(context) : 0;
    // Border and inset apply on both sides: a box 200 wide with border 3 and half a space of 4
    // leaves 200 - 2 * 7 = 186 for the text.
    const int64_t horizontal = int64_t(borderWidth) + (horizontalInsetOn_ ? half : 0);
    const int64_t vertical = int64_t(borderWidth) + (verticalInsetOn_ ? half : 0);
    const wxSize available(ClampToInt(std::max<int64_t>(0, GetSize().x - 2 * horizontal)),
                           ClampToInt(std::max<int64_t>(0, GetSize().y - 2 * vertical)));
    // The font is selected on the context already: the block measures in it.
    const wxSize needed = textBlock_->Measure(text, context, wxNullFont, available);
    return available.x >= needed.x && available.y >= needed.y;
}

bool TextElement::IsTextFitting(const wxString& text, const wxFont& font, int32_t borderWidth)
{
    // The description goes along as the fallback for an invalid `font`.
    return Fits({&font, face_, pointSize_, style_, weight_}, text, borderWidth);
}

bool TextElement::CheckQuality()
{
    return Fits({nullptr, face_, pointSize_, style_, weight_}, textBlock_->GetText(),
                GetBorderWidth());
}

wxSize TextElement::GetFittingSize()
{
    wxSize needed;
    {
        // The lock covers only the measuring; the sums below need just the box's own values.
        MeasuringLock lock;
        RenderContext& context = lock.Context();
        context.SetFont(face_, pointSize_, style_, weight_, false);
        needed = textBlock_->Measure(textBlock_->GetText(), context, wxNullFont, GetInnerSize());
    }
    // The extra 2 matches the pixel Render leaves free inside each side of a border. For text 100
    // wide, border 3 and inset 4 the result is 100 + 14 + 2 = 116; at scale 1 Render takes 8 for
    // the border and 8 for the insets and has 100 left.
    const int64_t border = GetBorderWidth();
    return wxSize(ClampToInt(needed.x + 2 * (border + horizontalInset_) + 2),
                  ClampToInt(needed.y + 2 * (border + verticalInset_) + 2));
}

// Expects the box to be placed, since the drawn rectangle and the scale come from there. The
// preview and the placeholder return early, without the base drawing.
bool TextElement::Render(RenderContext& context, RenderPass pass)
{
    const wxRect rect = GetDrawnRect();
    if (pass == RenderPass::kLayoutPreview) {
        SampleTextBlock().Draw(context, rect);
        return true;
    }
    // Tied to the editor's pass, so the placeholder text does not get into output. A box with a
    // border shows its border instead.
    if (pass == RenderPass::kEditor && IsEmpty() && GetBorderWidth() == 0) {
        context.SetPen(wxColour(0, 0, 0), 1, wxJOIN_BEVEL, wxCAP_BUTT);
        context.SetBrush(wxColour(128, 128, 128));
        context.DrawRectangle(rect);
        TextBlock& label = YourTextBlock();
        label.direction = textBlock_->direction;
        label.Draw(context, rect);
        return true;
    }

    if (backgroundColour_.IsOk()) {
        context.SetOpacity(GetOpacity());
        context.SetPen(wxColour(), 1, wxJOIN_BEVEL, wxCAP_BUTT);
        context.SetBrush(backgroundColour_);
        context.DrawRectangle(rect);
        // Back to full opacity: the box's opacity is meant for the background, not for the text
        // and border that follow.
        context.SetOpacity(100);
    }

    const double s = GetScale();
    // A negative border from a book file draws as none.
    const int bw = std::max(0, RoundToInt(GetBorderWidth() * s));
    // With a border the text keeps one more pixel of distance: a border of 3 on a rectangle 100
    // wide starts the text 4 in and leaves 92.
    wxRect text = rect;
    if (bw != 0)
        text = wxRect(rect.x + bw + 1, rect.y + bw + 1, rect.width - 2 * bw - 2,
                      rect.height - 2 * bw - 2);
    const int hi = RoundToInt(horizontalInset_ * s);
    const int vi = RoundToInt(verticalInset_ * s);
    if (hi != 0) {
        text.x += hi;
        text.width -= 2 * hi;
    }
    if (vi != 0) {
        text.y += vi;
        text.height -= 2 * vi;
    }
    PrepareTextBlockFont();
    // The rectangle is in drawn pixels, insets already scaled, while the inner size is passed
    // unscaled in layout pixels.
    textBlock_->DrawInRect(context, text, GetInnerSize());

    // Four filled bars drawn after the text, so they cover text that runs into the border. Each
    // reaches one pixel beyond the rectangle: for x = 10, w = 100 and bw = 3 the right bar spans
    // 107 to 110, where the rectangle ends at 109. A thin border at a small scale can round to 0
    // and is then left out.
    if (bw != 0) {
        const int x = rect.x, y = rect.y, w = rect.width, h = rect.height;
        context.SetPen(wxColour(), 1, wxJOIN_BEVEL, wxCAP_BUTT);
        context.SetBrush(GetBorderColour());
        context.DrawRectangle(wxRect(x - 1, y - 1, w + 2, bw + 1));
        context.DrawRectangle(wxRect(x - 1, y - 1, bw + 1, h + 2));
        context.DrawRectangle(wxRect(x - 1, y + h - bw, w + 2, bw + 1));
        context.DrawRectangle(wxRect(x + w - bw, y - 1, bw + 1, h + 2));
    }
    return Element::Render(context, pass);
}

// Returns an invalid image when the box has no area or the picture cannot be created, so callers
// must check it.
wxImage RenderTextElementImage(TextElement& element)
{
    PrintableArea* container = element.GetContainer();
    // A box without a container gets an area that just reaches its right and lower edge.
    const wxSize containerSize = container
        ? container->GetSize()
        : wxSize(element.GetPosition().x + element.GetSize().x,
                 element.GetPosition().y + element.GetSize().y);
    element.Place(wxRect(wxPoint(0, 0), containerSize));
    const wxRect rect = element.GetDrawnRect();
    if (rect.width <= 0 || rect.height <= 0)
        return wxImage();
    // The pixels are left uninitialised here; the Clear below fills all of them with the key
    // colour.
    wxImage image(rect.width, rect.height, false);
    if (!image.IsOk())
        return wxImage();

    wxColour text = element.GetTextBlock().GetColour();
    if (!text.IsOk())
        text = wxColour(0, 0, 0);
    // Next to the text colour in every channel, so that the text's
    // anti-aliased edge is never taken for the key.
    const auto key = [](unsigned char c) { return static_cast<unsigned char>(c <= 128 ? c + 2 : c - 2); };
    // Moving by 2 towards the middle cannot leave the byte range: 0 becomes 2, 128 becomes 130,
    // 129 becomes 127 and 255 becomes 253. So the key differs from the text colour in each
    // channel.
    const wxColour keyColour(key(text.Red()), key(text.Green()), key(text.Blue()), 255);
    {
        AGGContext context(&image, wxRect(0, 0, rect.width, rect.height));
        context.Clear(keyColour);
        // Moves the box's drawn corner to the picture's origin, as the picture covers the box
        // alone and not its container.
        context.Translate(-rect.x, -rect.y);
        element.Render(context, RenderPass::kOutput);
    }
    // Set after the drawing: pixels that still have the key colour count as transparent from here
    // on.
    image.SetMaskColour(keyColour.Red(), keyColour.Green(), keyColour.Blue());
    return image;
}
