/*
 * Prepares a picture for display by cutting it to a shape and turning it, and keeps the latest
 * bitmap and the latest shaped cut-out for reuse. A sub-image is fetched from the wrapped proxy
 * one pixel larger, shaped on a private copy, then passed to RotateImage, which also records where
 * the turned result lies. GetSubBitmap builds on that turned result, while GetShapedSubImage takes
 * the wrapped cut-out at its exact size and leaves it unturned. Settings, requested sizes and the
 * rotation offset are read and written under the products lock; the two cached products are made
 * under the work lock.
 */
#include "render/TransformedImageProxy.h"

#include "render/ImageMasks.h"
#include "render/ImageMemory.h"
#include "render/Shape.h"

#include <wx/thread.h>

#include <algorithm>
#include <cmath>

namespace {

// A request for 100 x 50 is made as 101 x 51; RotateImage moves its offset by (-1, -1) to go with
// this.
wxSize OnePixelLarger(const wxSize& size) { return wxSize(size.x + 1, size.y + 1); }

// Turns the mask colour a free rotation gave the uncovered corners into
// transparency for an image that also has an alpha plane (the toolkit's
// rotation leaves those corners opaque in the alpha plane).
void MaskToAlpha(wxImage& image)
{
    // Without an alpha plane the mask by itself makes the corners transparent, and without a mask
    // there is no colour to look for.
    if (!image.HasAlpha() || !image.HasMask())
        return;
    const unsigned char red = image.GetMaskRed();
    const unsigned char green = image.GetMaskGreen();
    const unsigned char blue = image.GetMaskBlue();
    const unsigned char* data = image.GetData();
    unsigned char* alpha = image.GetAlpha();
    const size_t pixels = size_t(image.GetWidth()) * size_t(image.GetHeight());
    for (size_t i = 0; i < pixels; ++i, data += 3) {
        // The match is by exact colour, so it relies on a rotation that does not blend pixels and
        // on a mask colour that stands for nothing visible in the picture.
        if (data[0] == red && data[1] == green && data[2] == blue)
            alpha[i] = 0;
    }
    // From here on the alpha plane alone carries the transparency.
    image.SetMask(false);
}

} // namespace

TransformedImageProxy::TransformedImageProxy(RefPtr<ImageProxy> wrapped)
    : NestedImageProxy(std::move(wrapped)), subBitmap_(*this), shapedSubImage_(*this)
{
}

// The slots are built afresh for this proxy, since each is bound to its owner, and the requested
// sizes stay at zero to match the empty cache. The other proxy's lock keeps the four copied
// settings consistent with one another.
TransformedImageProxy::TransformedImageProxy(const TransformedImageProxy& other)
    : NestedImageProxy(other), subBitmap_(*this), shapedSubImage_(*this)
{
    std::lock_guard<std::recursive_mutex> lock(other.ProductsMutex());
    transform_ = other.transform_;
    rotationOffset_ = other.rotationOffset_;
    shape_ = other.shape_;
    gradient_ = other.gradient_;
}

void TransformedImageProxy::SetAngle(int degrees)
{
    bool changed;
    {
        std::lock_guard<std::recursive_mutex> lock(ProductsMutex());
        const int old = transform_.GetAngle();
        transform_.SetAngle(degrees);
        // Compared after setting, because the transform normalises the angle: going from 0 to 360
        // leaves 0 and keeps the products.
        changed = transform_.GetAngle() != old;
    }
    // The products lock has been given back by now, so the unloading does not run inside this
    // block's lock.
    if (changed)
        Unload(kUnloadAll);
}

int TransformedImageProxy::GetAngle() const
{
    std::lock_guard<std::recursive_mutex> lock(ProductsMutex());
    return transform_.GetAngle();
}

void TransformedImageProxy::SetCentre(const wxPoint& centre)
{
    {
        std::lock_guard<std::recursive_mutex> lock(ProductsMutex());
        // Returning here keeps the cached products when nothing changes.
        if (transform_.GetCentre() == centre)
            return;
        transform_.SetCentre(centre);
    }
    Unload(kUnloadAll);
}

wxPoint TransformedImageProxy::GetCentre() const
{
    std::lock_guard<std::recursive_mutex> lock(ProductsMutex());
    return transform_.GetCentre();
}

void TransformedImageProxy::SetShape(Shape* shape)
{
    {
        std::lock_guard<std::recursive_mutex> lock(ProductsMutex());
        // Only the address is compared, so a change made inside the same shape object does not
        // unload anything.
        if (shape_ == shape)
            return;
        shape_ = shape;
    }
    Unload(kUnloadAll);
}

Shape* TransformedImageProxy::GetShape() const
{
    std::lock_guard<std::recursive_mutex> lock(ProductsMutex());
    return shape_;
}

void TransformedImageProxy::SetGradient(Gradient* gradient)
{
    {
        std::lock_guard<std::recursive_mutex> lock(ProductsMutex());
        if (gradient_ == gradient)
            return;
        gradient_ = gradient;
    }
    Unload(kUnloadAll);
}

Gradient* TransformedImageProxy::GetGradient() const
{
    std::lock_guard<std::recursive_mutex> lock(ProductsMutex());
    return gradient_;
}

wxPoint TransformedImageProxy::GetRotationOffset() const
{
    std::lock_guard<std::recursive_mutex> lock(ProductsMutex());
    return rotationOffset_;
}

wxSize TransformedImageProxy::GetSize()
{
    ImageProxy* wrapped = GetWrapped();
    return wrapped ? wrapped->GetSize() : wxSize(0, 0);
}

int TransformedImageProxy::GetOrientation()
{
    ImageProxy* wrapped = GetWrapped();
    return wrapped ? wrapped->GetOrientation() : 1;
}

wxSize TransformedImageProxy::GetCachedImageSize() const
{
    std::lock_guard<std::recursive_mutex> lock(ProductsMutex());
    // The base class's size only tells whether a product is held. The product itself may be 101 x
    // 51, or 51 x 101 after a quarter turn, where the caller asked for 100 x 50 and expects to see
    // that size again.
    return ImageProxy::GetCachedImageSize() == wxSize(0, 0) ? wxSize(0, 0) : requestedImageSize_;
}

wxSize TransformedImageProxy::GetCachedSubImageSize() const
{
    std::lock_guard<std::recursive_mutex> lock(ProductsMutex());
    return ImageProxy::GetCachedSubImageSize() == wxSize(0, 0) ? wxSize(0, 0)
                                                               : requestedSubImageSize_;
}

wxRect TransformedImageProxy::GetRotatedBounds(const wxRect& rect) const
{
    // One copy serves all four corners, so a setter on another thread cannot mix two transforms in
    // one result.
    ElementTransform transform;
    {
        std::lock_guard<std::recursive_mutex> lock(ProductsMutex());
        transform = transform_;
    }
    // The far corners lie at x + width and y + height, so the differences below give the full
    // size. A 100 x 50 rectangle at (0, 0) turned by 90 degrees about (50, 25) spans x 25 to 75
    // and y -25 to 75, giving origin (25, -25) and size 50 x 100.
    const wxPoint corners[4] = {
        transform.Map(wxPoint(rect.x, rect.y)),
        transform.Map(wxPoint(rect.x + rect.width, rect.y)),
        transform.Map(wxPoint(rect.x + rect.width, rect.y + rect.height)),
        transform.Map(wxPoint(rect.x, rect.y + rect.height)),
    };
    int minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const wxPoint& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return wxRect(minX, minY, maxX - minX, maxY - minY);
}

ImagePtr TransformedImageProxy::RotateImage(const ImagePtr& image)
{
    ElementTransform transform;
    {
        std::lock_guard<std::recursive_mutex> lock(ProductsMutex());
        transform = transform_;
    }
    const int angle = transform.GetAngle();
    wxPoint offset(0, 0);
    // At angle 0, or for a null or failed image, the same pointer is returned without a copy.
    ImagePtr result = image;
    if (angle != 0 && image && image->IsOk()) {
        const wxRect whole(wxPoint(0, 0), image->GetSize());
        // Quarter and half turns move whole pixels and uncover no corners, so they need no mask
        // colour. Angles count anticlockwise: 90 passes false for clockwise and 270 passes true.
        if (angle == 90) {
            offset = GetRotatedBounds(whole).GetTopLeft();
            result = MakeImageProduct(image->Rotate90(false));
        } else if (angle == 180) {
            // These calls report no offset, so it comes from the mapped corners. A 101 x 51
            // picture turned about (50, 25) has its far corner (101, 51) land on (-1, -1), and the
            // offset stored at the end is (-2, -2).
            offset = GetRotatedBounds(whole).GetTopLeft();
            result = MakeImageProduct(image->Rotate180());
        } else if (angle == 270) {
            offset = GetRotatedBounds(whole).GetTopLeft();
            result = MakeImageProduct(image->Rotate90(true));
        } else {
            // The corners the rotation uncovers take the mask colour: give
            // the picture one of its own, so that they come out transparent.
            const double radians = angle * M_PI / 180.0;
            wxImage rotated;
            if (image->HasMask()) {
                // Interpolation is off so that the uncovered corners keep exactly the mask colour
                // that MaskToAlpha compares with. The call also fills in the offset.
                rotated = image->Rotate(radians, transform.GetCentre(), false, &offset);
            } else {
                // Reserving a colour alters the image, and the one passed in may be a shared
                // product, so this works on a deep copy.
                wxImage source = image->Copy();
                ReserveMaskColour(source);
                rotated = source.Rotate(radians, transform.GetCentre(), false, &offset);
            }
            MaskToAlpha(rotated);
            result = MakeImageProduct(std::move(rotated));
        }
    }
    std::lock_guard<std::recursive_mutex> lock(ProductsMutex());
    // Stored for unturned pictures too, which get (-1, -1) for the extra pixel. The value belongs
    // to whichever product was turned last.
    rotationOffset_ = wxPoint(offset.x - 1, offset.y - 1);
    return result;
}

ImagePtr TransformedImageProxy::WrappedSubImage(const wxRect& rect, const wxSize& size)
{
    ImageProxy* wrapped = GetWrapped();
    return wrapped ? wrapped->GetSubImage(rect, size) : MakeBlackImage(size);
}

ImagePtr TransformedImageProxy::CreateImage(const wxSize& size)
{
    {
        std::lock_guard<std::recursive_mutex> lock(ProductsMutex());
        requestedImageSize_ = size;
    }
    // The qualified call reaches the base class's version; an unqualified one would come back here
    // without end.
    return RotateImage(NestedImageProxy::CreateImage(OnePixelLarger(size)));
}

ImagePtr TransformedImageProxy::CreateSubImage(const wxRect& rect, const wxSize& size)
{
    Shape* shape;
    {
        std::lock_guard<std::recursive_mutex> lock(ProductsMutex());
        requestedSubImageSize_ = size;
        shape = shape_;
    }
    const wxSize larger = OnePixelLarger(size);
    const ImagePtr cut = WrappedSubImage(rect, larger);
    // Even with nothing to cut, the image goes through RotateImage, which must set the offset for
    // it.
    if (!shape || !cut->IsOk())
        return RotateImage(cut);
    // The cut-out may be held by the wrapped proxy, so the shape is applied to a copy. Shaping
    // comes before turning so that the outline turns together with the picture.
    wxImage shaped = cut->Copy();
    if (shape->DrawsItself())
        shape->RenderMask(shaped, wxRect(wxPoint(0, 0), larger));
    else
        MaskOutsideShape(shaped, *shape, wxRect(wxPoint(0, 0), larger));
    return RotateImage(MakeImageProduct(std::move(shaped)));
}

BitmapPtr TransformedImageProxy::GetSubBitmap(const wxRect& rect, const wxSize& size)
{
    wxCHECK_MSG(wxIsMainThread(), nullptr, "bitmaps are made on the GUI thread only");
    auto cached = [&]() -> BitmapPtr {
        std::lock_guard<std::recursive_mutex> lock(ProductsMutex());
        // The asked size is kept beside the slot because the bitmap's own size differs from it by
        // the extra pixel and the turn.
        return subBitmap_.IsHeld() && subBitmap_.GetRect() == rect && subBitmapRequest_ == size
            ? subBitmap_.Get()
            : nullptr;
    };
    if (BitmapPtr bitmap = cached())
        return bitmap;
    // No second look at the cache is needed after this wait, since only the GUI thread fills this
    // slot.
    std::lock_guard<std::recursive_mutex> work(WorkMutex());
    // The old bitmap is let go before the new one is made, so the proxy never holds both.
    Drop(subBitmap_);
    TouchImageProxy(this);
    const ImagePtr image = GetSubImage(rect, size);
    // A failed image gives an empty bitmap, not a null pointer.
    BitmapPtr bitmap = MakeBitmapProduct(image->IsOk() ? new wxBitmap(*image) : new wxBitmap());
    {
        std::lock_guard<std::recursive_mutex> lock(ProductsMutex());
        // The slot is empty between Drop and Keep, so the new size can never be matched with the
        // old bitmap.
        subBitmapRequest_ = size;
    }
    Keep(subBitmap_, bitmap, SizeOf(bitmap), rect, !IsOk());
    return bitmap;
}

ImagePtr TransformedImageProxy::GetShapedSubImage(const wxRect& rect, const wxSize& size)
{
    Shape* shape = GetShape();
    // Here the wrapped product is passed on as it is and nothing is cached in this proxy.
    if (!shape || !shape->DrawsItself())
        return WrappedSubImage(rect, size);
    auto cached = [&]() -> ImagePtr {
        std::lock_guard<std::recursive_mutex> lock(ProductsMutex());
        return shapedSubImage_.IsHeld() && shapedSubImage_.GetRect() == rect
                && shapedRequest_ == size
            ? shapedSubImage_.Get()
            : nullptr;
    };
    if (ImagePtr image = cached())
        return image;
    std::lock_guard<std::recursive_mutex> work(WorkMutex());
    // Another thread may have made the same cut-out while this one waited for the work lock.
    if (ImagePtr image = cached())
        return image;
    Drop(shapedSubImage_);
    TouchImageProxy(this);
    const ImagePtr cut = WrappedSubImage(rect, size);
    // A failed cut-out is kept and returned unshaped, with size (0, 0).
    ImagePtr product = cut;
    if (cut->IsOk()) {
        wxImage shaped = cut->Copy();
        shape->RenderMask(shaped, wxRect(wxPoint(0, 0), size));
        product = MakeImageProduct(std::move(shaped));
    }
    {
        std::lock_guard<std::recursive_mutex> lock(ProductsMutex());
        shapedRequest_ = size;
    }
    Keep(shapedSubImage_, product, product->IsOk() ? product->GetSize() : wxSize(0, 0), rect,
         !IsOk());
    return product;
}

void TransformedImageProxy::Dump() {}
