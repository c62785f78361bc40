// A picture drawn at the resolution of the screen it shows on, for the
// skinned controls and the designer's own drawings. The bitmap keeps its
// logical size, which layouts, size modes and hit tests count. At a device
// scale above 1 (foundation/platform/DisplayScale.h) it is drawn from a copy
// of device size that carries the scale, so that each pixel of the copy
// lands on one device pixel: a bitmap of logical size would be enlarged by
// the window system with a smooth filter, blurred, and pictures laid side by
// side (the slices of a button) would show seams where each one's edge
// fades out. At a whole scale the copy repeats each pixel, as sharp as the
// client drew it; a fractional scale resamples it smoothly.
//
// A bitmap that already carries a scale (made at device size, e.g. a
// preview shrunk from a larger picture) is drawn as it is at that scale.
//
// Use: keep one where a bitmap member was; draw it with Draw, passing the
// device scale of the window painted (GetDeviceScale). The copy is made on
// the first draw at a scale and kept until the scale or the bitmap changes.
// GUI thread only, like the bitmaps.
#pragma once

#include <wx/bitmap.h>
#include <wx/gdicmn.h>
#include <wx/image.h>

class wxDC;

class DeviceBitmap {
public:
    DeviceBitmap() = default;
    // A drop-in for a bitmap member: converts implicitly. The copy shares
    // the pixel data.
    DeviceBitmap(const wxBitmap& bitmap); // NOLINT(google-explicit-constructor)

    const wxBitmap& GetBitmap() const { return bitmap_; }
    bool IsOk() const { return bitmap_.IsOk(); }
    // The logical size (LogicalSize); 0 x 0 for a null bitmap or one that is
    // not ok.
    wxSize GetSize() const;

    // The bitmap to draw for a window of device scale `scale`: the bitmap
    // itself when it carries that scale or a larger one (so always at 1 or
    // below), else the copy of device size.
    const wxBitmap& ForScale(double scale) const;

    // Draws at the logical point (x, y), with the bitmap's mask or alpha;
    // nothing for a null, invalid or empty bitmap.
    void Draw(wxDC& dc, int x, int y, double scale) const;

private:
    wxBitmap bitmap_;
    mutable wxBitmap device_;
    mutable double deviceScale_ = 0.0;
};

// The size a bitmap covers in logical pixels: its pixels divided by the
// scale it carries, rounded; 0 x 0 for a null bitmap or one that is not ok.
wxSize LogicalSize(const wxBitmap& bitmap);

// A bitmap of `logical` size for device scale `scale`, made from `image`:
// the image resized to the device pixels that cover `logical` (with
// `quality`), marked with the scale so that it draws at the logical size.
// At a scale of 1 or below, the image resized to `logical` only. For a
// quality other than nearest a mask becomes alpha first, so that resampling
// blends no mask colour into the edges. An invalid bitmap for an invalid
// image or an empty size.
wxBitmap MakeDeviceBitmap(wxImage image, const wxSize& logical, double scale,
                          wxImageResizeQuality quality);
