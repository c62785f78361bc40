// The pictures image proxies hand out. A product is shared, never copied: the
// proxy's cache holds one share and every caller that draws it holds another,
// so eviction on another thread never frees a picture that is being drawn.
//
// Rules for holders:
// - Products are const. To change pixels, make a deep copy (wxImage::Copy)
//   or a new image (Scale, GetSubImage, ...).
// - Never copy the wxImage itself (`wxImage copy = *product;`): wx's own
//   reference count is not atomic, so a shallow copy must not cross threads.
//   Keep the shared pointer instead.
// - Bitmaps are made, drawn and destroyed on the GUI thread only; a bitmap
//   whose last share goes away on another thread is destroyed later on the
//   GUI thread (ReleaseDroppedBitmaps).
#pragma once

#include <wx/bitmap.h>
#include <wx/image.h>

#include <memory>

using ImagePtr = std::shared_ptr<const wxImage>;
using BitmapPtr = std::shared_ptr<const wxBitmap>;

// Wraps a new image as a product.
inline ImagePtr MakeImageProduct(wxImage&& image)
{
    return std::make_shared<const wxImage>(std::move(image));
}

// A black image of `size` (an invalid image when a side is 0 or less): what
// a proxy delivers when it has no picture to show.
ImagePtr MakeBlackImage(const wxSize& size);

// The size of a bitmap product; (0, 0) for none or a broken one.
inline wxSize SizeOf(const BitmapPtr& bitmap)
{
    return bitmap && bitmap->IsOk() ? bitmap->GetSize() : wxSize(0, 0);
}

// Wraps a bitmap made on the GUI thread as a product; takes ownership. The
// product is destroyed on the GUI thread whoever lets go of it last.
BitmapPtr MakeBitmapProduct(wxBitmap* bitmap);

// Destroys the bitmaps let go of on other threads. Runs on the GUI thread
// (the proxies call it whenever they pass there); elsewhere it does nothing.
void ReleaseDroppedBitmaps();
