// The picture's own corrections over a file proxy: a quarter-turn rotation,
// then a mirroring, then a colour effect. Made for a freshly placed photo it
// takes rotation and mirroring from the file's Exif orientation the first
// time they are needed; an explicit SetRotation or SetMirror cancels that, so
// a book read from a file keeps the choices it stored.
//
// Products are cached at the requested size; the cut-outs asked of the
// wrapped proxy stay cached there, so redrawing costs no decoding.
//
// Threads: the setters run on whichever single thread holds the book (the
// book loader builds proxies on its thread); products may be asked on any
// thread, like every proxy's.
#pragma once

#include "render/ColorEffect.h"
#include "render/NestedImageProxy.h"

#include <memory>

class ImageMirror;
class ImageRotation;

class RotatedImageProxy : public NestedImageProxy {
public:
    // No rotation, mirror or effect; the wrapped picture's Exif orientation
    // is pending. Takes over the caller's reference.
    explicit RotatedImageProxy(RefPtr<ImageProxy> wrapped);
    // The same wrapped proxy, rotation, mirror and pending flag, a clone of
    // the effect; no products.
    RotatedImageProxy(const RotatedImageProxy& other);

    // Cancels a pending orientation; a different rotation unloads the
    // products. Null: none.
    void SetRotation(ImageRotation* rotation);
    ImageRotation* GetRotation();
    void SetMirror(ImageMirror* mirror);
    ImageMirror* GetMirror();
    // Takes ownership. The effect already held changes nothing (the pointer
    // stays owned once); another one unloads the products and deletes the
    // old effect once no product being made uses it. Leaves a pending
    // orientation pending.
    void SetColorEffect(std::unique_ptr<ColorEffect> effect);
    // The owned effect, or null.
    const ColorEffect* GetColorEffect() const;
    // A copy of the owned effect, or null.
    std::unique_ptr<ColorEffect> CloneColorEffect() const;
    // Whether the wrapped picture's Exif orientation is still to be applied.
    bool IsOrientationPending() const;

    // The wrapped size through the rotation: quarter turns swap the sides.
    wxSize GetSize() override;
    // The wrapped proxy's, unchanged.
    int GetOrientation() override;
    // The wrapped picture at the size the rotation maps `size` to, filtered.
    ImagePtr CreateImage(const wxSize& size) override;
    // The wrapped proxy's cut-out of the rectangle the filters map `rect`
    // back to, filtered.
    ImagePtr CreateSubImage(const wxRect& rect, const wxSize& size) override;
    void Dump() override;

    // The rectangle of the wrapped picture that the filters turn into `rect`.
    wxRect MapRectToSource(const wxRect& rect);
    // `image` rotated, then mirrored, then coloured; the same product when
    // there is nothing to apply.
    ImagePtr ApplyFilters(const ImagePtr& image);

private:
    struct Filters {
        ImageRotation* rotation = nullptr;
        ImageMirror* mirror = nullptr;
        std::shared_ptr<const ColorEffect> effect;
    };

    // Sets rotation and mirror from the Exif orientation when pending.
    void ApplyPendingOrientation();
    Filters CurrentFilters() const;
    // `size` with its sides swapped by a quarter-turn rotation.
    static wxSize RotateSize(const ImageRotation* rotation, const wxSize& size);

    // Under the products lock:
    ImageRotation* rotation_ = nullptr;
    ImageMirror* mirror_ = nullptr;
    // Shared with products being made, so replacing it never pulls it away
    // from under a filter run on another thread.
    std::shared_ptr<const ColorEffect> effect_;
    bool orientationPending_ = true;
};
