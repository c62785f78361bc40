// What an image element of the book owns: the picture with the user's
// corrections (a RotatedImageProxy), the display proxy over it (a
// TransformedImageProxy with the frame shape and gradient), and the crop
// that selects the part of the picture the box shows: an origin and a width
// in the corrected picture's pixels (width 0 or less: the whole width). The
// crop's height follows the box's aspect ratio.
//
// The display proxy is made on first use (GetDisplay or Draw): most boxes
// of a book just read are not drawn for a while, many never.
//
// Threads: build and change it on whichever single thread holds the book
// (the book loader builds references on its thread); Draw runs on the GUI
// thread. GetDisplay and Draw count as changes: one thread at a time. Crop
// values, angles and names come from book files and are taken as they are:
// ComputeCropRect makes any of them safe.
#pragma once

#include "foundation/RefPtr.h"
#include "render/RotatedImageProxy.h"
#include "render/TransformedImageProxy.h"

#include <wx/gdicmn.h>

#include <memory>

class ColorEffect;
class Gradient;
class ImageMirror;
class ImageProxy;
class ImageRotation;
class RenderContext;
class Shape;

class ImageReference {
public:
    ImageReference() = default;
    ImageReference(const ImageReference&) = delete;
    ImageReference& operator=(const ImageReference&) = delete;

    // Makes `source` the picture, with a new display proxy over it and the
    // crop reset. The current source again changes nothing.
    void SetSource(RefPtr<RotatedImageProxy> source);
    // As SetSource, but the display's shape and gradient and a copy of the
    // current colour effect carry over to the new source (whose own effect
    // they replace).
    void ReplaceSource(RefPtr<RotatedImageProxy> source);
    // Replaces the picture and keeps every choice: rotation, mirror, colour
    // effect, shape, gradient and crop. The new picture's Exif orientation
    // is not applied.
    void SetImage(RefPtr<ImageProxy> image);

    void SetCropOrigin(const wxPoint& origin) { cropOrigin_ = origin; }
    void SetCropWidth(int width) { cropWidth_ = width; }
    const wxPoint& GetCropOrigin() const { return cropOrigin_; }
    int GetCropWidth() const { return cropWidth_; }

    // Without a source these do nothing (an effect is then not taken over).
    // A rotation resets the crop, which no longer fits the turned picture;
    // mirroring keeps it.
    void SetRotation(ImageRotation* rotation);
    void SetMirror(ImageMirror* mirror);
    void SetColorEffect(std::unique_ptr<ColorEffect> effect);
    void SetShape(Shape* shape);
    void SetGradient(Gradient* gradient);

    // The source's (applying a pending Exif orientation) or the display's;
    // null without a source.
    ImageRotation* GetRotation() const;
    ImageMirror* GetMirror() const;
    const ColorEffect* GetColorEffect() const;
    Shape* GetShape() const;
    Gradient* GetGradient() const;

    RotatedImageProxy* GetSource() const { return source_.get(); }
    // Made on the first call; null without a source.
    TransformedImageProxy* GetDisplay() const;

    // The size of the crop a box of `target` size shows; (0, 0) without a
    // source.
    wxSize GetCropSize(const wxSize& target) const;
    // The part of a picture of `source` size that a box of `target` size
    // shows: the largest rectangle of the box's aspect ratio inside the crop
    // container, at the crop origin. An origin outside the picture counts
    // from the picture's edge (0); a width of 0 or less is the whole width.
    // A zero side gives a rectangle of size 0 at the origin.
    wxRect ComputeCropRect(const wxSize& target, const wxSize& source) const;

    // What Draw asks of the display proxy for a box of `size`, taken on the
    // thread that holds the book so that another thread can make it
    // beforehand (MakeAhead); Draw then finds the product made and decodes
    // nothing. Holds its proxies: the reference may change meanwhile.
    struct Ahead {
        RefPtr<RotatedImageProxy> source;
        RefPtr<TransformedImageProxy> display;
        wxPoint cropOrigin;
        int cropWidth = 0;
        wxSize size;
    };
    // Null proxies without a source or for an empty size.
    Ahead PrepareAhead(const wxSize& size) const;
    // Makes the product Draw asks for; any thread. Nothing for an empty
    // Ahead or a picture that cannot be read.
    static void MakeAhead(const Ahead& ahead);

    // Draws the picture into `rect`, or a light grey placeholder without
    // outline when the picture cannot be read or the crop shows nothing.
    // Nothing for an empty rectangle or without a source. GUI thread.
    void Draw(RenderContext& context, const wxRect& rect) const;

private:
    void ResetCrop();

    RefPtr<RotatedImageProxy> source_;
    // Null until first used; once made it keeps the shape and gradient,
    // which the two fields below hold until then.
    mutable RefPtr<TransformedImageProxy> display_;
    Shape* shape_ = nullptr;
    Gradient* gradient_ = nullptr;
    int cropWidth_ = 0;
    wxPoint cropOrigin_{0, 0};
};
