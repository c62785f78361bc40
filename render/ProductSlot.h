// One cached product of an image proxy: the shared picture, the size it was
// made for, and how it is counted in the image-memory budgets.
//
// Every product a proxy keeps lives in a slot that is a member of the proxy
// (ImageProxy's three, and any a subclass adds): the slot links itself into
// its proxy's list when made and unlinks when destroyed, so Unload and
// eviction find every product of a proxy, and a held product is always
// counted exactly once. Slots are read and changed only under their proxy's products lock
// (ImageProxy::ProductsMutex); a proxy stores into a slot with
// ImageProxy::Keep and empties it with ImageProxy::Drop.
#pragma once

#include "render/ImageProducts.h"

#include <wx/gdicmn.h>

#include <cstdint>
#include <memory>

class ImageProxy;

class ProductSlotBase {
public:
    ProductSlotBase(const ProductSlotBase&) = delete;
    ProductSlotBase& operator=(const ProductSlotBase&) = delete;

    bool IsHeld() const { return product_ != nullptr; }
    // The product's width and height; (0, 0) when empty.
    const wxSize& GetSize() const { return size_; }
    // The source rectangle stored with a cut-out; all 0 otherwise.
    const wxRect& GetRect() const { return rect_; }
    // Counted as large (width x height above the threshold when it was kept).
    bool IsLarge() const { return large_; }
    // Made in place of a picture that could not be decoded; Unload with bit 2
    // drops it so that the next request tries the file again.
    bool IsStandIn() const { return standIn_; }

protected:
    explicit ProductSlotBase(ImageProxy& owner);
    ~ProductSlotBase();

    std::shared_ptr<const void> product_;

private:
    friend class ImageProxy;

    // Both with the owner's products lock held.
    void Hold(std::shared_ptr<const void> product, const wxSize& size, const wxRect& rect,
              bool standIn);
    void Release();

    ImageProxy& owner_;
    ProductSlotBase* next_ = nullptr; // the owner's next slot
    wxSize size_{0, 0};
    wxRect rect_{0, 0, 0, 0};
    uint64_t pixels_ = 0;
    bool large_ = false;
    bool standIn_ = false;
};

template <typename T>
class ProductSlot : public ProductSlotBase {
public:
    explicit ProductSlot(ImageProxy& owner) : ProductSlotBase(owner) {}

    // The held product, or null. Under the owner's products lock.
    std::shared_ptr<const T> Get() const { return std::static_pointer_cast<const T>(product_); }
};

using ImageSlot = ProductSlot<wxImage>;
using BitmapSlot = ProductSlot<wxBitmap>;
