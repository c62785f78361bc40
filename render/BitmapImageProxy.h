// An image proxy over a bitmap held in memory: the placeholder picture of
// image boxes and other pictures the program draws itself. GUI thread only:
// its images are converted from the bitmap.
#pragma once

#include "render/ImageProxy.h"

class BitmapImageProxy : public ImageProxy {
public:
    // Takes ownership of `bitmap`.
    explicit BitmapImageProxy(wxBitmap* bitmap);
    // A new proxy, without products, sharing the other's bitmap.
    BitmapImageProxy(const BitmapImageProxy& other);

    // The bitmap converted to an image; at another size than the bitmap's,
    // the centre-cut cover of it (ScaleImageToSize).
    ImagePtr CreateImage(const wxSize& size) override;
    // At the bitmap's own size, the held bitmap itself; else the default.
    BitmapPtr CreateBitmap(const wxSize& size) override;
    // True while a bitmap is held (its own validity is not asked).
    bool IsOk() const override;
    // "<bitmap>".
    wxString GetFileName() const override;
    // The bitmap's size; (0, 0) for a bitmap without data.
    wxSize GetSize() override;
    int GetOrientation() override;
    void Dump() override;

private:
    BitmapPtr bitmap_;
    wxSize size_; // read once on the GUI thread, so other threads never touch the bitmap
};
