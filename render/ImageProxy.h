// A reference-counted handle on a picture that produces it at any requested
// pixel size and keeps what it produced (one image, one bitmap, one cut-out)
// until memory runs short. Every picture the designer shows or exports goes
// through one: file photos (FileImageProxy, PreshrinkImageProxy), bitmaps in
// memory (BitmapImageProxy) and the derived and rendered proxies built on
// them. What a proxy keeps counts against the two image-memory budgets of
// ImageMemory.h and is evicted least recently used first.
//
// Use: hold proxies through RefPtr<ImageProxy>. Ask GetImage, GetSubImage or
// GetBitmap for a product and keep the returned pointer while drawing it: the
// product stays alive even when the proxy drops it meanwhile (see
// ImageProducts.h for the rules on products). A request for the size already
// cached is answered at once, touching nothing.
//
// Threads: the GUI thread, the thumbnail worker and the preload thread may
// use the same proxy at once. Products of one proxy are made one at a time
// (the others wait); cached products are handed out without waiting for a
// product being made. Bitmaps are GUI-thread only.
//
// Subclasses implement CreateImage and the other abstract operations. Extra
// products they cache live in ProductSlot members, stored with Keep and
// dropped with Drop, so that they are counted and evicted like the three
// products of this class. Unload may run on any thread, under the memory
// manager's locks: it only drops products and never asks another lock.
//
// The memory manager meets a proxy with its first product (the first touch
// or Keep): until then no other thread can reach it through the manager, so
// making and destroying the many proxies of a book that are never drawn
// costs no list work and no locking.
#pragma once

#include "foundation/RefCounter.h"
#include "render/ImageProducts.h"
#include "render/ProductSlot.h"

#include <wx/datetime.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <atomic>
#include <mutex>
#include <vector>

// Bits of ImageProxy::Unload.
enum ImageUnloadFlags : int {
    // Drop every cached product.
    kUnloadAll = 1,
    // Also what lies beneath: nested proxies pass the call on to the proxy
    // they wrap, and every product made in place of an undecodable picture is
    // dropped, so that the next request reads the file again.
    kUnloadBeneath = 2,
    // Drop only the large products (above the large-image threshold); when
    // set, kUnloadAll is ignored.
    kUnloadLarge = 4,
};

class ImageProxy : public RefCounter {
public:
    ImageProxy();
    ~ImageProxy() override;
    ImageProxy& operator=(const ImageProxy&) = delete;

    // The cached image for `size`, made with CreateImage when needed.
    ImagePtr GetImage(const wxSize& size);
    // The cached bitmap for `size`, made with CreateBitmap. GUI thread only.
    BitmapPtr GetBitmap(const wxSize& size);
    // The cached cut-out of `rect` (in the picture's own pixels) scaled to
    // `size`, made with CreateSubImage.
    ImagePtr GetSubImage(const wxRect& rect, const wxSize& size);

    // A new image of the picture at `size`. Never null; the image may be
    // invalid only for a size with a side of 0 or less.
    virtual ImagePtr CreateImage(const wxSize& size) = 0;
    // A bitmap converted, at the screen's depth, from GetImage(size).
    // GUI thread only.
    virtual BitmapPtr CreateBitmap(const wxSize& size);
    // The part `rect` of the whole picture (GetImage(GetSize())) scaled to
    // `size` with ScaleImageToSize. The rectangle is clamped to the picture;
    // when nothing of it lies inside, or the picture cannot be had, the
    // result is black.
    virtual ImagePtr CreateSubImage(const wxRect& rect, const wxSize& size);

    virtual bool IsOk() const = 0;
    virtual wxString GetFileName() const = 0;
    // The name to show; GetFileName() unless a subclass knows better.
    virtual wxString GetName() const;
    // Modification times of the picture's file; none (invalid) and false here.
    virtual wxDateTime GetModificationTime();
    virtual bool HasChanged();
    virtual void SetModificationTime(const wxDateTime& time);
    virtual void UpdateModificationTime();
    // The size of the whole picture.
    virtual wxSize GetSize() = 0;
    // The Exif orientation, 1 (upright) to 8.
    virtual int GetOrientation() = 0;
    // The sizes the cached products answer for; (0, 0) when none is cached.
    virtual wxSize GetCachedImageSize() const;
    virtual wxSize GetCachedSubImageSize() const;
    virtual wxSize GetCachedBitmapSize() const;
    // Drops cached products; `flags` are ImageUnloadFlags.
    virtual void Unload(int flags);
    // Diagnostic hook; no output.
    virtual void Dump() = 0;

    // The manager's eviction, and Unload's default: drops the products in
    // this proxy's slots that `flags` select, without calling any virtual
    // operation (so it is safe on a proxy another thread is destroying).
    void DropProducts(int flags);

protected:
    // A copy is a new proxy with its own first reference and no products.
    ImageProxy(const ImageProxy& other);

    // The part `rect` of `picture` (kept inside it: crop data comes from
    // book files) scaled to `size`; the picture itself when the part is all
    // of it; black when nothing of `rect` lies inside.
    static ImagePtr CutAndScale(const ImagePtr& picture, const wxRect& rect, const wxSize& size);

    // Guards every slot of this proxy and whatever state a subclass keeps
    // with its products. Recursive; never held while asking for another lock.
    std::recursive_mutex& ProductsMutex() const { return productsMutex_; }
    // Serialises the making of products of this proxy. Held across decoding
    // and the memory manager's touch; recursive, so a product may be made
    // while making another.
    std::recursive_mutex& WorkMutex() const { return workMutex_; }

    // Stores `product` in `slot` and counts it, after dropping what the slot
    // held. The proxy is put on the large-image list first if eviction has
    // taken it off since it was touched, atomically with the store.
    // `standIn` marks a product made in place of an undecodable picture
    // (GetImage and its kin mark what they make while IsOk() is false).
    void Keep(ProductSlotBase& slot, std::shared_ptr<const void> product, const wxSize& size,
              const wxRect& rect = wxRect(0, 0, 0, 0), bool standIn = false);
    void Drop(ProductSlotBase& slot);

private:
    friend class ProductSlotBase;
    friend bool RegisterImageProxy(ImageProxy* proxy);
    friend void UnregisterImageProxy(ImageProxy* proxy);

    mutable std::recursive_mutex productsMutex_;
    mutable std::recursive_mutex workMutex_;
    // The slots, linked through ProductSlotBase; under productsMutex_ once
    // the proxy is registered.
    ProductSlotBase* slots_ = nullptr;
    // Known to the memory manager (on its list of all proxies): set before
    // the first product is kept, cleared as the destructor unregisters. A
    // proxy that is not registered holds no product.
    std::atomic<bool> registered_{false};
    ImageSlot image_;
    BitmapSlot bitmap_;
    ImageSlot subImage_;
};
