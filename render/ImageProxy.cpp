/*
 * Answers picture requests from single-product caches and makes a product only on a miss. Each
 * getter looks under the products lock, takes the work lock, looks again, drops the old product,
 * touches the memory manager, calls the matching Create operation and keeps the result. Making
 * nests: the default bitmap and cut-out go through GetImage, hence the recursive work lock.
 * DropProducts takes the products lock alone, so eviction need not wait for a decode.
 */
#include "render/ImageProxy.h"

#include "render/ImageMemory.h"

#include <wx/thread.h>

namespace {

// An image asked at a size with a side of 0 or less is invalid, and wx
// asserts when asked the size of an invalid image.
wxSize SizeOf(const wxImage& image)
{
    return image.IsOk() ? image.GetSize() : wxSize(0, 0);
}

} // namespace

// Members are initialised in declaration order, so slots_ is already null when the three slots
// receive this proxy.
ImageProxy::ImageProxy() : image_(*this), bitmap_(*this), subImage_(*this)
{
    CountImageProxyMade();
}

ImageProxy::ImageProxy(const ImageProxy& other)
    : RefCounter(other), image_(*this), bitmap_(*this), subImage_(*this)
{
    CountImageProxyMade();
}

ImageProxy::~ImageProxy()
{
    // The slots drop and uncount their products as they are destroyed. No
    // other thread can register a proxy being destroyed (registering takes a
    // reference), so the flag is settled here.
    if (registered_.load(std::memory_order_acquire))
        UnregisterImageProxy(this);
    CountImageProxyGone();
}

ImagePtr ImageProxy::GetImage(const wxSize& size)
{
    auto cached = [&]() -> ImagePtr {
        std::lock_guard<std::recursive_mutex> lock(productsMutex_);
        // An empty slot and a kept invalid image both report (0, 0), so IsHeld tells them apart.
        // The lock ends with the lambda and is not held while waiting for the work lock.
        return image_.IsHeld() && GetCachedImageSize() == size ? image_.Get() : nullptr;
    };
    if (ImagePtr image = cached())
        return image;
    std::lock_guard<std::recursive_mutex> work(workMutex_);
    // Another thread may have made it while this one waited.
    if (ImagePtr image = cached())
        return image;
    // Dropped before the touch, so the old pixels no longer count when the manager compares use
    // with the budgets.
    Drop(image_);
    TouchImageProxy(this);
    ImagePtr image = CreateImage(size);
    Keep(image_, image, SizeOf(*image), wxRect(0, 0, 0, 0), !IsOk());
    // Returns the local share instead of reading the slot again, which eviction on another thread
    // may have emptied since.
    return image;
}

BitmapPtr ImageProxy::GetBitmap(const wxSize& size)
{
    wxASSERT_MSG(wxIsMainThread(), "bitmaps are made on the GUI thread only");
    auto cached = [&]() -> BitmapPtr {
        std::lock_guard<std::recursive_mutex> lock(productsMutex_);
        return bitmap_.IsHeld() && GetCachedBitmapSize() == size ? bitmap_.Get() : nullptr;
    };
    if (BitmapPtr bitmap = cached())
        return bitmap;
    std::lock_guard<std::recursive_mutex> work(workMutex_);
    if (BitmapPtr bitmap = cached())
        return bitmap;
    Drop(bitmap_);
    TouchImageProxy(this);
    // The default CreateBitmap asks GetImage for the same size, so one request at 1000 x 800 can
    // leave an image and a bitmap cached, 800,000 pixels counted for each.
    BitmapPtr bitmap = CreateBitmap(size);
    const wxSize made = bitmap && bitmap->IsOk() ? bitmap->GetSize() : wxSize(0, 0);
    Keep(bitmap_, bitmap, made, wxRect(0, 0, 0, 0), !IsOk());
    return bitmap;
}

ImagePtr ImageProxy::GetSubImage(const wxRect& rect, const wxSize& size)
{
    auto cached = [&]() -> ImagePtr {
        std::lock_guard<std::recursive_mutex> lock(productsMutex_);
        // Compares the rectangle as requested, before clamping: on a 100 x 100 picture (50, 50,
        // 50, 50) and (50, 50, 90, 90) cut the same part but do not share a cache hit.
        return subImage_.IsHeld() && GetCachedSubImageSize() == size && subImage_.GetRect() == rect
            ? subImage_.Get()
            : nullptr;
    };
    if (ImagePtr image = cached())
        return image;
    std::lock_guard<std::recursive_mutex> work(workMutex_);
    if (ImagePtr image = cached())
        return image;
    Drop(subImage_);
    TouchImageProxy(this);
    ImagePtr image = CreateSubImage(rect, size);
    Keep(subImage_, image, SizeOf(*image), rect, !IsOk());
    return image;
}

BitmapPtr ImageProxy::CreateBitmap(const wxSize& size)
{
    wxASSERT_MSG(wxIsMainThread(), "bitmaps are made on the GUI thread only");
    const ImagePtr image = GetImage(size);
    if (!image->IsOk())
        return MakeBitmapProduct(new wxBitmap());
    return MakeBitmapProduct(new wxBitmap(*image));
}

ImagePtr ImageProxy::CreateSubImage(const wxRect& rect, const wxSize& size)
{
    const wxSize whole = GetSize();
    if (whole.x <= 0 || whole.y <= 0)
        return MakeBlackImage(size);
    // Goes through the cache, so further cut-outs of this picture need no new decode while the
    // whole image stays held.
    const ImagePtr full = GetImage(whole);
    if (!full->IsOk())
        return MakeBlackImage(size);
    return CutAndScale(full, rect, size);
}

ImagePtr ImageProxy::CutAndScale(const ImagePtr& picture, const wxRect& rect, const wxSize& size)
{
    // `picture` must be valid, because wx asserts when an invalid image is asked its size.
    const wxRect whole(picture->GetSize());
    const wxRect clamped = rect.Intersect(whole);
    if (clamped.IsEmpty())
        return MakeBlackImage(size);
    // A cut covering everything reuses the shared picture and copies no pixels.
    const ImagePtr cut =
        clamped == whole ? picture : MakeImageProduct(picture->GetSubImage(clamped));
    return ScaleImageToSize(cut, size);
}

wxString ImageProxy::GetName() const { return GetFileName(); }

wxDateTime ImageProxy::GetModificationTime() { return wxDateTime(); }

bool ImageProxy::HasChanged() { return false; }

void ImageProxy::SetModificationTime(const wxDateTime&) {}

void ImageProxy::UpdateModificationTime() {}

wxSize ImageProxy::GetCachedImageSize() const
{
    std::lock_guard<std::recursive_mutex> lock(productsMutex_);
    return image_.GetSize();
}

wxSize ImageProxy::GetCachedSubImageSize() const
{
    std::lock_guard<std::recursive_mutex> lock(productsMutex_);
    return subImage_.GetSize();
}

wxSize ImageProxy::GetCachedBitmapSize() const
{
    std::lock_guard<std::recursive_mutex> lock(productsMutex_);
    return bitmap_.GetSize();
}

void ImageProxy::Unload(int flags) { DropProducts(flags); }

void ImageProxy::DropProducts(int flags)
{
    // Products are kept only after registering.
    if (!registered_.load(std::memory_order_acquire))
        return;
    std::lock_guard<std::recursive_mutex> lock(productsMutex_);
    for (ProductSlotBase* slot = slots_; slot != nullptr; slot = slot->next_) {
        if (flags & kUnloadLarge) {
            if (slot->IsLarge())
                slot->Release();
        } else if (flags & kUnloadAll) {
            slot->Release();
        } else if (flags & kUnloadBeneath) {
            if (slot->IsStandIn())
                slot->Release();
        }
    }
}

void ImageProxy::Keep(ProductSlotBase& slot, std::shared_ptr<const void> product,
                      const wxSize& size, const wxRect& rect, bool standIn)
{
    // The products lock is taken inside the callback because the manager's list lock comes before
    // it in the lock order; taking it outside could deadlock with an eviction.
    KeepOnLargeImageList(this, [&] {
        std::lock_guard<std::recursive_mutex> lock(productsMutex_);
        slot.Hold(std::move(product), size, rect, standIn);
    });
}

void ImageProxy::Drop(ProductSlotBase& slot)
{
    std::lock_guard<std::recursive_mutex> lock(productsMutex_);
    slot.Release();
}
