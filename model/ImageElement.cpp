/*
 * Draws a photo with its border, copies photo boxes and judges whether a picture has enough pixels
 * for its box. The reference holds the picture with its crop, shape and gradient; the box adds
 * border, opacity and the scaling limit. CheckQuality and GetFittingSize both start from the crop
 * the reference reports for the current box size. Render and PrepareAhead work on the drawn
 * rectangle, so the box must have been placed before either is called.
 */
#include "model/ImageElement.h"

#include "foundation/Arithmetic.h"
#include "model/BookNodeVisitor.h"
#include "model/BookRoot.h"
#include "render/BitmapImageProxy.h"
#include "render/FontRegistry.h"
#include "render/RenderContext.h"
#include "render/Shape.h"
#include "render/TextBlock.h"
#include "resources/Frame.h"
#include "resources/PageLayout.h"

#include <wx/bitmap.h>
#include <wx/image.h>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// The placeholder proxy. Held through a pointer that is never destroyed, so
// no bitmap outlives the toolkit at exit; replaced only by
// SetPlaceholderBitmap.
RefPtr<ImageProxy>& Placeholder()
{
    static auto* placeholder = new RefPtr<ImageProxy>;
    return *placeholder;
}

// Built at the first draw, so the default font is not asked for during static initialisation. Like
// the placeholder, it is never destroyed.
TextBlock& YourPictureTextBlock()
{
    static TextBlock* block = [] {
        auto* made = new TextBlock;
        made->SetFont(GetDefaultFont());
        made->SetColour(wxColour(0, 0, 0));
        made->hAlign = TextBlock::kCentre;
        made->SetText(wxString::FromUTF8("Ihr Bild"));
        return made;
    }();
    return *block;
}

} // namespace

wxIMPLEMENT_CLASS(ImageElement, Element);

ImageElement::ImageElement(BookRoot* root, int32_t x, int32_t y, int32_t width, int32_t height)
    : Element(root, x, y, width, height)
{
}

ImageElement::ImageElement(BookRoot* root, const Frame& frame) : Element(root, frame) {}

void ImageElement::Accept(BookNodeVisitor& visitor)
{
    visitor.VisitImage(this);
}

bool ImageElement::IsComplete()
{
    // The empty test must come first: without a source there is nothing to ask.
    return IsEmpty() || reference_.GetSource()->IsOk();
}

wxString ImageElement::GetWarningText()
{
    return wxString::FromUTF8("Bildqualität nicht ausreichend");
}

bool ImageElement::IsEmpty()
{
    return reference_.GetSource() == nullptr;
}

std::unique_ptr<Element> ImageElement::Clone(const Frame* frame)
{
    auto clone = std::make_unique<ImageElement>(GetRoot(), frame ? *frame : MakeFrame(Frame::kImage));
    clone->CopyFrom(*this, false);
    // CopyFrom takes this box's angle; the frame's belongs to the geometry.
    if (frame)
        clone->SetAngle(int(int32_t(frame->angle)));
    return clone;
}

bool ImageElement::CopyFrom(Element& other, bool withPosition)
{
    if (!other.IsKindOf(wxCLASSINFO(ImageElement)))
        return false;
    auto& image = static_cast<ImageElement&>(other);
    // Without this, the reference read below would be the very one being overwritten.
    if (&image == this)
        return true;
    CopyGeometryAndFrame(image, withPosition);

    const ImageReference& from = image.reference_;
    RefPtr<RotatedImageProxy> source;
    if (from.GetSource())
        source = MakeRef<RotatedImageProxy>(*from.GetSource());
    reference_.SetSource(std::move(source));
    reference_.SetShape(from.GetShape());
    reference_.SetGradient(from.GetGradient());
    // Compared after the geometry was copied: with withPosition this box already has the other's
    // size, and the crop comes along.
    if (GetSize() == image.GetSize()) {
        reference_.SetCropOrigin(from.GetCropOrigin());
        reference_.SetCropWidth(from.GetCropWidth());
    }
    return true;
}

int64_t ImageElement::GetMaxScaling() const
{
    const BookRoot* root = GetRoot();
    if (root && root->GetPageLayout())
        return root->GetPageLayout()->GetMaxScaling();
    return PageLayoutFields().maxScaling;
}

bool ImageElement::IsScalingAcceptable(const wxSize& cropSize, int32_t borderWidth)
{
    const int64_t m = GetMaxScaling();
    const int64_t border2 = 2 * int64_t(borderWidth);
    // A border wider than the box counts as inner size 0. The 64-bit arithmetic keeps the products
    // from overflowing.
    const int64_t innerWidth = std::max<int64_t>(0, int64_t(GetSize().x) - border2);
    const int64_t innerHeight = std::max<int64_t>(0, int64_t(GetSize().y) - border2);
    // Strictly less: with maxScaling 2, a crop 1000 wide and a border of 10, a box 2019 wide
    // passes (1999 < 2000) and one 2020 wide fails.
    return innerWidth < cropSize.x * m && innerHeight < cropSize.y * m;
}

bool ImageElement::CheckQuality()
{
    if (IsEmpty())
        return true;
    const wxSize crop = reference_.GetCropSize(GetSize());
    // A picture that cannot be read reports no size and so shows nothing:
    // not a quality problem but a missing file, reported elsewhere.
    if (crop.x <= 0 || crop.y <= 0)
        return true;
    return IsScalingAcceptable(crop, GetBorderWidth());
}

wxSize ImageElement::GetFittingSize()
{
    const wxSize crop = reference_.GetCropSize(GetSize());
    if (crop.x <= 0 || crop.y <= 0)
        return GetSize();
    const int64_t m = GetMaxScaling();
    const int64_t border2 = 2 * int64_t(GetBorderWidth());
    // One crop pixel less keeps the strict comparison true. A crop 1000 wide, maxScaling 2 and
    // border 10 give 999 * 2 + 20 = 2018, whose inner width 1998 passes; the next step, 2020,
    // would not.
    return wxSize(ClampToInt((crop.x - 1) * m + border2), ClampToInt((crop.y - 1) * m + border2));
}

void ImageElement::DrawPlaceholder(RenderContext& context, const wxRect& rect)
{
    if (rect.width <= 0 || rect.height <= 0)
        return;
    ImagePtr image = GetPlaceholder()->GetImage(rect.GetSize());
    if (image)
        context.DrawImage(rect.GetPosition(), *image);
}

int ImageElement::DrawnBorderWidth() const
{
    // A thin border can round to 0 at a small scale: 3 * 0.1 gives 0, and Render then draws the
    // picture without a frame.
    return int(std::lround(GetBorderWidth() * GetScale()));
}

wxRect ImageElement::PictureRect(const wxRect& rect, int bw)
{
    if (bw == 0)
        return rect;
    // The pen is centred on the picture's edge: the visible frame is bw
    // wide and ends one pixel inside the drawn rectangle.
    return wxRect(rect.x + bw + 1, rect.y + bw + 1, std::max(0, rect.width - 2 * bw - 2),
                  std::max(0, rect.height - 2 * bw - 2));
}

ImageReference::Ahead ImageElement::PrepareAhead()
{
    if (isBackground_ || IsEmpty())
        return ImageReference::Ahead();
    return reference_.PrepareAhead(PictureRect(GetDrawnRect(), DrawnBorderWidth()).GetSize());
}

bool ImageElement::Render(RenderContext& context, RenderPass pass)
{
    if (isBackground_)
        return false;
    const wxRect rect = GetDrawnRect();
    // The preview shows the placeholder even in a box that has a picture. This branch and the next
    // return before the base drawing.
    if (pass == RenderPass::kLayoutPreview) {
        DrawPlaceholder(context, rect);
        return true;
    }
    // IsComplete is true for an empty box, so emptiness needs its own test.
    if (pass == RenderPass::kEditor && (IsEmpty() || !IsComplete())) {
        DrawPlaceholder(context, rect);
        YourPictureTextBlock().Draw(context, rect);
        return true;
    }

    context.SetOpacity(GetOpacity());
    const int bw = DrawnBorderWidth();
    if (bw == 0) {
        reference_.Draw(context, rect);
    } else {
        Shape* shape = reference_.GetShape();
        // A shape on top is drawn over a picture that fills the whole rectangle. Otherwise the
        // picture comes last, inside the frame, and covers the inner half of the pen.
        const bool pictureFirst = shape && shape->IsOnTop();
        if (pictureFirst)
            reference_.Draw(context, rect);
        const wxRect picture = PictureRect(rect, bw);
        // Twice the border, since half of the pen falls inside the picture's edge. The absolute
        // value keeps a negative width from turning into a huge unsigned one.
        const unsigned penWidth = unsigned(std::abs(2 * bw));
        context.SetBrush(wxColour());
        if (!shape) {
            context.SetPen(GetBorderColour(), penWidth, wxJOIN_MITER, wxCAP_BUTT);
            context.DrawRectangle(picture);
        } else {
            context.SetPen(GetBorderColour(), penWidth, wxJOIN_ROUND, wxCAP_ROUND);
            context.FillShape(shape, picture);
        }
        if (!pictureFirst)
            reference_.Draw(context, picture);
    }
    // The context keeps its opacity, so it is reset before the base drawing.
    context.SetOpacity(100);
    return Element::Render(context, pass);
}

void ImageElement::SetPlaceholderBitmap(const wxBitmap* bitmap)
{
    wxBitmap* held = nullptr;
    if (bitmap) {
        // A toolkit bitmap copy shares the pixels; the caller's stays valid.
        held = new wxBitmap(*bitmap);
    } else {
        wxImage blank(32, 32);
        blank.SetRGB(wxRect(0, 0, 32, 32), 255, 255, 255);
        held = new wxBitmap(blank);
    }
    Placeholder() = MakeRef<BitmapImageProxy>(held);
}

ImageProxy* ImageElement::GetPlaceholder()
{
    if (!Placeholder())
        SetPlaceholderBitmap(nullptr);
    // The plain pointer does not keep the proxy alive: a later SetPlaceholderBitmap may release
    // it, so fetch it anew for each use.
    return Placeholder().get();
}
