#include "render/ProductSlot.h"

#include "render/ImageMemory.h"
#include "render/ImageProxy.h"

#include <algorithm>

ProductSlotBase::ProductSlotBase(ImageProxy& owner) : owner_(owner)
{
    std::lock_guard<std::recursive_mutex> lock(owner_.productsMutex_);
    owner_.slots_.push_back(this);
}

ProductSlotBase::~ProductSlotBase()
{
    // The manager may be dropping this proxy's products on another thread
    // right now; it does so under the same lock.
    std::lock_guard<std::recursive_mutex> lock(owner_.productsMutex_);
    Release();
    auto& slots = owner_.slots_;
    slots.erase(std::remove(slots.begin(), slots.end(), this), slots.end());
}

void ProductSlotBase::Hold(std::shared_ptr<const void> product, const wxSize& size,
                           const wxRect& rect, bool standIn)
{
    Release();
    if (!product)
        return;
    product_ = std::move(product);
    size_ = size;
    rect_ = rect;
    standIn_ = standIn;
    pixels_ = size.x > 0 && size.y > 0 ? uint64_t(size.x) * uint64_t(size.y) : 0;
    large_ = AccountPixels(pixels_);
}

void ProductSlotBase::Release()
{
    if (!product_)
        return;
    // Uncounted from the counter it was counted in, whatever the threshold
    // says now.
    UnaccountPixels(pixels_, large_);
    product_.reset();
    size_ = wxSize(0, 0);
    rect_ = wxRect(0, 0, 0, 0);
    pixels_ = 0;
    large_ = false;
    standIn_ = false;
}
