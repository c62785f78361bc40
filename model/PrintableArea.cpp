/*
 * Manages an area's background and the order in which its layers are drawn. The background element
 * holds the uncut picture for the outer size, and backgroundReference_ caches its cut to the trim
 * region. The setters only replace the element's source; the next GetBackgroundReference call
 * notices the new pointer and computes the cut again. RenderLayers calls the drawing methods of
 * the derived class, for which PaintBackground draws the cached cut and PaintBackgroundClipped the
 * uncut picture.
 */
#include "model/PrintableArea.h"

#include "foundation/Arithmetic.h"
#include "model/BookNodeVisitor.h"
#include "model/ImageElement.h"
#include "render/RenderContext.h"
#include "render/RotatedImageProxy.h"

#include <cmath>

namespace {

const wxColour kInitialBackground(255, 255, 255);

} // namespace

wxIMPLEMENT_ABSTRACT_CLASS(PrintableArea, VisibleBookNode);

PrintableArea::PrintableArea(BookRoot* root)
    : VisibleBookNode(root), backgroundElement_(std::make_unique<ImageElement>(root, 0, 0, 1, 1))
{
    backgroundElement_->isBackground_ = true;
}

PrintableArea::~PrintableArea() = default;

void PrintableArea::Accept(BookNodeVisitor& visitor)
{
    visitor.VisitBackground(backgroundElement_.get());
}

bool PrintableArea::IsComplete()
{
    // A picture alone decides, whatever the colour. Without one the colour is compared by value,
    // so white that was set on purpose still counts as not chosen.
    if (!backgroundElement_->IsEmpty())
        return backgroundElement_->IsComplete();
    return backgroundColour_ != kInitialBackground;
}

wxSize PrintableArea::GetOuterSize()
{
    const wxSize size = GetSize();
    const Margins margins = GetMargins();
    return wxSize(size.x + margins.left + margins.right, size.y + margins.top + margins.bottom);
}

void PrintableArea::UpdateBackgroundSize()
{
    // The element does not follow later changes of size or margins by itself, and the constructor
    // cannot size it because GetSize is still pure virtual there. Until this is called it stays 1
    // x 1.
    backgroundElement_->SetSize(GetOuterSize());
}

bool PrintableArea::SetBackgroundImage(const RotatedImageProxy* proxy)
{
    RefPtr<RotatedImageProxy> copy;
    // Even setting the same picture again makes a new object, so the pointer comparison in
    // GetBackgroundReference sees a change.
    if (proxy)
        copy = MakeRef<RotatedImageProxy>(*proxy);
    backgroundElement_->GetReference().SetSource(std::move(copy));
    return true;
}

bool PrintableArea::SetBackgroundColour(const wxColour& colour)
{
    backgroundColour_ = colour;
    backgroundElement_->GetReference().SetSource(nullptr);
    return true;
}

ImageReference& PrintableArea::GetBackgroundReference()
{
    ImageReference& element = backgroundElement_->GetReference();
    RotatedImageProxy* source = element.GetSource();
    // The held reference keeps its source alive, so an equal pointer is
    // really the same picture and not a new one at a recycled address.
    if (source == backgroundReference_.GetSource())
        return backgroundReference_;

    // Stored before the null check, so that a removed picture also drops out of the cache and
    // later calls return early.
    backgroundReference_.SetSource(RefPtr<RotatedImageProxy>::Share(source));
    if (!source)
        return backgroundReference_;

    const wxSize outer = GetOuterSize();
    const Margins margins = GetMargins();
    // Source pixels per layout pixel of the background element. A crop
    // width of 0 stands for the whole cut the element shows, so its real
    // width is taken; the literal 0 would show the bleed inside the trim.
    int cropWidth = element.GetCropWidth();
    if (cropWidth <= 0)
        cropWidth = element.GetCropSize(outer).x;
    // With an outer width of 220, margins of 10, a trim width of 200 and a crop width of 440, the
    // ratio is 2: the origin moves by 20 and the cut becomes 400 wide. An outer width of 0 gives
    // ratio 0 instead of a division by zero.
    const double ratio = outer.x > 0 ? double(cropWidth) / double(outer.x) : 0.0;
    const wxPoint origin = element.GetCropOrigin();
    backgroundReference_.SetCropOrigin(wxPoint(origin.x + RoundToInt(margins.left * ratio),
                                               origin.y + RoundToInt(margins.top * ratio)));
    backgroundReference_.SetCropWidth(RoundToInt(GetSize().x * ratio));
    backgroundReference_.SetGradient(element.GetGradient());
    return backgroundReference_;
}

wxRect PrintableArea::GetOuterRect()
{
    Margins margins = GetMargins();
    // Scales a local copy, rounding each side on its own: a margin of 3 at scale 0.5 becomes 2, so
    // a trim width of 50 grows to 54.
    margins.Scale(GetScale());
    const wxRect& trim = GetDrawnRect();
    return wxRect(trim.x - margins.left, trim.y - margins.top,
                  trim.width + margins.left + margins.right,
                  trim.height + margins.top + margins.bottom);
}

bool PrintableArea::RenderLayers(RenderContext& context, RenderPass pass, bool contentInTrim)
{
    const wxRect trim = GetDrawnRect();
    const wxRect outer = GetOuterRect();
    // The background comes first so that the content lies over it. The foreground depends on the
    // content flag too, and the results of the drawing calls are ignored.
    if (drawBackground_)
        DrawBackground(context, trim, pass);
    if (drawContent_) {
        DrawContent(context, contentInTrim ? trim : outer, pass);
        DrawForeground(context, outer, pass);
    }
    return true;
}

void PrintableArea::PaintBackground(RenderContext& context, const wxRect& rect)
{
    context.SetPen(wxColour(), 1, wxJOIN_MITER, wxCAP_BUTT);
    context.SetBrush(backgroundColour_);
    context.DrawRectangle(rect);
    if (backgroundElement_->IsEmpty())
        return;
    // Set only after the colour is painted, so a translucent picture lets the full colour through.
    // The reset to 100 keeps later drawing from being faded.
    context.SetOpacity(backgroundElement_->GetOpacity());
    GetBackgroundReference().Draw(context, rect);
    context.SetOpacity(100);
}

void PrintableArea::PaintBackgroundClipped(RenderContext& context, const wxRect& rect,
                                           RenderPass pass)
{
    context.SetClippingRect(IsScreenPass(pass) ? GetDrawnRect() : rect);
    context.SetPen(wxColour(), 1, wxJOIN_MITER, wxCAP_BUTT);
    context.SetBrush(backgroundColour_);
    context.DrawRectangle(rect);
    if (!backgroundElement_->IsEmpty()) {
        context.SetOpacity(backgroundElement_->GetOpacity());
        backgroundElement_->GetReference().Draw(context, rect);
        context.SetOpacity(100);
    }
    // Must be reached without a picture as well, or the clip would cut off whatever is drawn next;
    // hence no early return as in PaintBackground.
    context.ResetClipping();
}
