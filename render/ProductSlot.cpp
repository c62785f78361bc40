#include "render/ProductSlot.h"

#include "render/ImageMemory.h"
#include "render/ImageProxy.h"

#include <mutex>

ProductSlotBase::ProductSlotBase(ImageProxy& owner) : owner_(owner)
{
    // The proxy is being made: the memory manager has not met it yet, so no
    // other thread walks its slots.
    next_ = owner_.slots_;
    owner_.slots_ = this;
}

ProductSlotBase::~ProductSlotBase()
{
    // The manager may be dropping this proxy's products on another thread
    // right now, under the same lock; it never does so for a proxy it has
    // not met, and such a proxy holds nothing.
    std::unique_lock<std::recursive_mutex> lock(owner_.productsMutex_, std::defer_lock);
    if (owner_.registered_.load(std::memory_order_acquire))
        lock.lock();
    Release();
    // Slots go in the reverse order of their making: this one is normally
    // the first of the list.
    ProductSlotBase** link = &owner_.slots_;
    while (*link != nullptr && *link != this)
        link = &(*link)->next_;
    if (*link == this)
        *link = next_;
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
