/*
 * Keeps the choices for one image box and turns them into a draw request. Rotation, mirror and
 * colour effect go to the source proxy; shape and gradient go to the display proxy, or wait in
 * fields until it is built over the source. Changing a correction also unloads the display, whose
 * products were made from the source as it was. Drawing derives a crop from the box size and
 * passes it on with the display. PrepareAhead and MakeAhead split that request so that the costly
 * part can run on another thread.
 */
#include "render/ImageReference.h"

#include "render/RectHelpers.h"
#include "render/RenderContext.h"

#include <wx/thread.h>

#include <algorithm>

void ImageReference::ResetCrop()
{
    cropOrigin_ = wxPoint(0, 0);
    cropWidth_ = 0;
}

void ImageReference::SetSource(RefPtr<RotatedImageProxy> source)
{
    if (source.get() == source_.get())
        return;
    // The display wraps the old source and holds a reference on it, so it cannot be reused for the
    // new one.
    display_.reset();
    shape_ = nullptr;
    gradient_ = nullptr;
    source_ = std::move(source);
    if (source_)
        ResetCrop();
}

void ImageReference::ReplaceSource(RefPtr<RotatedImageProxy> source)
{
    if (source.get() == source_.get())
        return;
    // Read before the reset below: once a display exists, it holds the current shape and gradient,
    // not the fields.
    Shape* shape = GetShape();
    Gradient* gradient = GetGradient();
    // Cloned because the old source owns its effect and may be destroyed when source_ is
    // overwritten.
    std::unique_ptr<ColorEffect> effect = source_ ? source_->CloneColorEffect() : nullptr;
    display_.reset();
    shape_ = nullptr;
    gradient_ = nullptr;
    source_ = std::move(source);
    if (!source_)
        return;
    shape_ = shape;
    gradient_ = gradient;
    source_->SetColorEffect(std::move(effect));
    ResetCrop();
}

TransformedImageProxy* ImageReference::GetDisplay() const
{
    // Setters bypass the two fields once a display exists, so whoever resets display_ must also
    // set the fields, or the next display would start with outdated values.
    if (!display_ && source_) {
        display_ = MakeRef<TransformedImageProxy>(RefPtr<ImageProxy>(source_));
        display_->SetShape(shape_);
        display_->SetGradient(gradient_);
    }
    return display_.get();
}

void ImageReference::SetImage(RefPtr<ImageProxy> image)
{
    ImageRotation* rotation = GetRotation();
    ImageMirror* mirror = GetMirror();
    std::unique_ptr<ColorEffect> effect = source_ ? source_->CloneColorEffect() : nullptr;
    Shape* shape = GetShape();
    Gradient* gradient = GetGradient();
    const wxPoint cropOrigin = cropOrigin_;
    const int cropWidth = cropWidth_;

    // The wrapper is always new, so SetSource's same-source shortcut cannot apply, even when
    // `image` is the picture already shown.
    SetSource(MakeRef<RotatedImageProxy>(std::move(image)));
    // Through the setters, which also cancel the new picture's pending
    // orientation.
    SetRotation(rotation);
    SetMirror(mirror);
    SetColorEffect(std::move(effect));
    SetShape(shape);
    SetGradient(gradient);
    // Restored last, since both SetSource and SetRotation reset the crop: an origin of (40, 30)
    // with width 200 would otherwise end as (0, 0) and 0.
    cropOrigin_ = cropOrigin;
    cropWidth_ = cropWidth;
}

void ImageReference::SetRotation(ImageRotation* rotation)
{
    if (!source_)
        return;
    source_->SetRotation(rotation);
    // Without this the display would go on answering from products made with the old rotation.
    if (display_)
        display_->Unload(kUnloadAll);
    ResetCrop();
}

void ImageReference::SetMirror(ImageMirror* mirror)
{
    if (!source_)
        return;
    source_->SetMirror(mirror);
    if (display_)
        display_->Unload(kUnloadAll);
}

void ImageReference::SetColorEffect(std::unique_ptr<ColorEffect> effect)
{
    if (!source_)
        return;
    source_->SetColorEffect(std::move(effect));
    if (display_)
        display_->Unload(kUnloadAll);
}

void ImageReference::SetShape(Shape* shape)
{
    if (display_)
        display_->SetShape(shape);
    else if (source_)
        shape_ = shape;
}

void ImageReference::SetGradient(Gradient* gradient)
{
    if (display_)
        display_->SetGradient(gradient);
    else if (source_)
        gradient_ = gradient;
}

ImageRotation* ImageReference::GetRotation() const
{
    return source_ ? source_->GetRotation() : nullptr;
}

ImageMirror* ImageReference::GetMirror() const
{
    return source_ ? source_->GetMirror() : nullptr;
}

const ColorEffect* ImageReference::GetColorEffect() const
{
    return source_ ? source_->GetColorEffect() : nullptr;
}

Shape* ImageReference::GetShape() const { return display_ ? display_->GetShape() : shape_; }

Gradient* ImageReference::GetGradient() const
{
    return display_ ? display_->GetGradient() : gradient_;
}

wxSize ImageReference::GetCropSize(const wxSize& target) const
{
    if (!source_)
        return wxSize(0, 0);
    return ComputeCropRect(target, source_->GetSize()).GetSize();
}

namespace {

// Depends on its arguments alone, so MakeAhead can call it off the book's thread and get the same
// rectangle as Draw. For a 400 x 300 source, origin (100, 0), crop width 200 and a square target,
// the container is 200 x 300 and the crop 200 x 200.
wxRect CropRectOf(const wxPoint& cropOrigin, int cropWidth, const wxSize& target,
                  const wxSize& source)
{
    // A picture that cannot be read reports a negative size.
    const int sourceWidth = std::max(source.x, 0);
    const int sourceHeight = std::max(source.y, 0);
    // A negative width from a book file would make a negative container.
    const int widthLimit = cropWidth > 0 ? cropWidth : sourceWidth;
    int x = 0;
    int remainingWidth = sourceWidth;
    // Each axis is checked separately. With a source width of 400, an origin of 400 is accepted
    // and leaves width 0, while 401 falls back to 0 with the full 400.
    if (cropOrigin.x >= 0 && cropOrigin.x <= sourceWidth) {
        x = cropOrigin.x;
        remainingWidth = sourceWidth - cropOrigin.x;
    }
    int y = 0;
    int remainingHeight = sourceHeight;
    if (cropOrigin.y >= 0 && cropOrigin.y <= sourceHeight) {
        y = cropOrigin.y;
        remainingHeight = sourceHeight - cropOrigin.y;
    }
    // The crop width is cut to what remains: origin 300 and width 200 in a 400 wide source leave
    // 100.
    const wxRect container(x, y, std::min(widthLimit, remainingWidth), remainingHeight);
    const wxRect box(0, 0, std::max(target.x, 0), std::max(target.y, 0));
    wxRect crop;
    FitRect(box, container, &crop, 0);
    if (crop.width <= 0 || crop.height <= 0)
        return wxRect(x, y, 0, 0);
    return crop;
}

} // namespace

wxRect ImageReference::ComputeCropRect(const wxSize& target, const wxSize& source) const
{
    return CropRectOf(cropOrigin_, cropWidth_, target, source);
}

ImageReference::Ahead ImageReference::PrepareAhead(const wxSize& size) const
{
    Ahead ahead;
    if (!source_ || size.x <= 0 || size.y <= 0)
        return ahead;
    ahead.source = source_;
    // Builds the display here, on the thread that holds the book, so the other thread never
    // touches display_; Share adds a reference for the snapshot.
    ahead.display = RefPtr<TransformedImageProxy>::Share(GetDisplay());
    ahead.cropOrigin = cropOrigin_;
    ahead.cropWidth = cropWidth_;
    ahead.size = size;
    return ahead;
}

void ImageReference::MakeAhead(const Ahead& ahead)
{
    if (!ahead.source || !ahead.display || !ahead.source->IsOk())
        return;
    const wxRect crop =
        CropRectOf(ahead.cropOrigin, ahead.cropWidth, ahead.size, ahead.source->GetSize());
    // The result is discarded on purpose: the display keeps it for Draw, which must ask with the
    // same crop and size to find it.
    if (!crop.IsEmpty())
        ahead.display->GetShapedSubImage(crop, ahead.size);
}

void ImageReference::Draw(RenderContext& context, const wxRect& rect) const
{
    // Unlike a plain assert, this check also returns in builds with debugging checks turned off.
    wxCHECK_RET(wxIsMainThread(), "image boxes are drawn on the GUI thread only");
    if (!source_ || rect.width <= 0 || rect.height <= 0)
        return;
    if (source_->IsOk()) {
        const wxRect crop = ComputeCropRect(rect.GetSize(), source_->GetSize());
        // A crop origin on the right or bottom edge shows nothing of the
        // picture: the placeholder stands in rather than a cut of size 0.
        if (!crop.IsEmpty()) {
            context.DrawImageProxy(GetDisplay(), crop, rect);
            return;
        }
    }
    // Reached for an unreadable picture and for an empty crop; the invalid pen colour means no
    // outline.
    context.SetPen(wxColour(), 1, wxJOIN_BEVEL, wxCAP_BUTT);
    context.SetBrush(wxColour(192, 192, 192));
    context.DrawRectangle(rect);
}
