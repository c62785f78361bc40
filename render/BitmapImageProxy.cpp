/*
 * Serves images and bitmaps from one shared, reference-counted bitmap, converting it only when an
 * image or another size is asked for. The size is stored at construction, and copies take it over
 * together with the bitmap reference.
 */
#include "render/BitmapImageProxy.h"

#include "render/ImageMemory.h"

#include <wx/thread.h>

BitmapImageProxy::BitmapImageProxy(wxBitmap* bitmap)
    : bitmap_(bitmap ? MakeBitmapProduct(bitmap) : nullptr), size_(SizeOf(bitmap_))
{
}

BitmapImageProxy::BitmapImageProxy(const BitmapImageProxy& other)
    : ImageProxy(other), bitmap_(other.bitmap_), size_(other.size_)
{
}

ImagePtr BitmapImageProxy::CreateImage(const wxSize& size)
{
    wxASSERT_MSG(wxIsMainThread(), "a bitmap is converted on the GUI thread only");
    // IsOk() of the proxy can be true for a bitmap without data, so validity is tested here.
    if (!bitmap_ || !bitmap_->IsOk())
        return MakeBlackImage(size);
    const ImagePtr image = MakeImageProduct(bitmap_->ConvertToImage());
    return ScaleImageToSize(image, size);
}

BitmapPtr BitmapImageProxy::CreateBitmap(const wxSize& size)
{
    if (bitmap_ && size == size_)
        return bitmap_;
    return ImageProxy::CreateBitmap(size);
}

bool BitmapImageProxy::IsOk() const { return bitmap_ != nullptr; }

wxString BitmapImageProxy::GetFileName() const { return "<bitmap>"; }

wxSize BitmapImageProxy::GetSize() { return size_; }

int BitmapImageProxy::GetOrientation() { return 1; }

void BitmapImageProxy::Dump() {}
