// The picture of an image box prepared for display: a free rotation angle
// with its centre, the frame shape that cuts the picture and the gradient
// that fades its edges. It makes the turned, shaped cut-out that the
// device-context drawing shows (GetSubBitmap) and the shaped, unturned
// cut-out the anti-aliased drawing shows (GetShapedSubImage), and caches one
// of each per rectangle and size, counted like every product.
//
// Products are made one pixel larger than asked (width + 1, height + 1), and
// the rotation offset, where the turned product's top-left corner lies
// relative to the destination's top-left corner, is moved by (-1, -1) to
// match. GetCachedImageSize and GetCachedSubImageSize report the sizes that
// were asked, not the larger products.
//
// The centre is in the destination's own frame: (0, 0) is the destination's
// top-left corner, so the offset places the turned product around the
// destination's centre wherever the destination lies.
//
// Threads: setters run on whichever single thread holds the book; GetSubBitmap
// is GUI-thread only; the other products may be asked on any thread.
#pragma once

#include "render/ElementTransform.h"
#include "render/NestedImageProxy.h"

class Gradient;
class Shape;

class TransformedImageProxy : public NestedImageProxy {
public:
    // Angle 0 about (0, 0), no shape, no gradient, nothing cached. Takes over
    // the caller's reference (normally on a RotatedImageProxy).
    explicit TransformedImageProxy(RefPtr<ImageProxy> wrapped);
    // The same wrapped proxy, transform, rotation offset, shape and gradient;
    // nothing cached.
    TransformedImageProxy(const TransformedImageProxy& other);

    // Any whole degrees, normalised to 0..359; a change unloads the products.
    void SetAngle(int degrees);
    int GetAngle() const;
    // A change unloads the products.
    void SetCentre(const wxPoint& centre);
    wxPoint GetCentre() const;
    // Not owned (registered objects); a different one unloads the products.
    void SetShape(Shape* shape);
    Shape* GetShape() const;
    void SetGradient(Gradient* gradient);
    Gradient* GetGradient() const;
    // Of the last turned product (see above).
    wxPoint GetRotationOffset() const;

    wxSize GetSize() override;
    int GetOrientation() override;
    wxSize GetCachedImageSize() const override;
    wxSize GetCachedSubImageSize() const override;

    // The wrapped picture at (width + 1, height + 1), turned by the angle.
    ImagePtr CreateImage(const wxSize& size) override;
    // The wrapped proxy's cut-out of `rect` at (width + 1, height + 1), cut to
    // the shape (masked outside it, or given an alpha plane by a shape that
    // draws itself), turned by the angle.
    ImagePtr CreateSubImage(const wxRect& rect, const wxSize& size) override;
    // GetSubImage(rect, size) as a bitmap at the screen's depth, with its
    // mask, cached for this rectangle and size. GUI thread only.
    BitmapPtr GetSubBitmap(const wxRect& rect, const wxSize& size);
    // The wrapped proxy's cut-out, not turned. Without a shape, or with an
    // outline shape (the anti-aliased drawing cuts those itself), the
    // wrapped product; with a shape that draws itself a copy with the shape
    // in its alpha plane, cached for this rectangle and size.
    ImagePtr GetShapedSubImage(const wxRect& rect, const wxSize& size);
    void Dump() override;

    // The smallest rectangle holding the four corners of `rect` mapped by
    // the transform.
    wxRect GetRotatedBounds(const wxRect& rect) const;

private:
    // `image` turned by the angle; sets the rotation offset.
    ImagePtr RotateImage(const ImagePtr& image);
    // The wrapped proxy's cut-out, or black when there is none.
    ImagePtr WrappedSubImage(const wxRect& rect, const wxSize& size);

    // Under the products lock:
    ElementTransform transform_;
    wxPoint rotationOffset_{0, 0};
    wxSize requestedImageSize_{0, 0};
    wxSize requestedSubImageSize_{0, 0};
    wxSize subBitmapRequest_{0, 0};
    wxSize shapedRequest_{0, 0};
    Shape* shape_ = nullptr;
    Gradient* gradient_ = nullptr;
    BitmapSlot subBitmap_;
    ImageSlot shapedSubImage_;
};
