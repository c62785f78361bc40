// An intrusive reference count for objects shared between owners: the book
// (its document and the cart), the image proxies (caches, derived proxies,
// image references). The creator holds the first reference; DecRef() on the
// last one deletes the object through its virtual destructor.
//
// The count is atomic: proxies are referenced and released on the GUI,
// thumbnail and preload threads. Hold counted objects through RefPtr rather
// than calling IncRef/DecRef by hand.
#pragma once

#include <atomic>
#include <cstdint>

class RefCounter {
public:
    RefCounter() = default;
    // A copy is a new object with its own first reference.
    RefCounter(const RefCounter&) {}
    RefCounter& operator=(const RefCounter&) { return *this; }
    virtual ~RefCounter() = default;

    void IncRef() { count_.fetch_add(1, std::memory_order_relaxed); }

    void DecRef()
    {
        // acq_rel: every owner's last writes happen before the delete.
        if (count_.fetch_sub(1, std::memory_order_acq_rel) == 1)
            delete this;
    }

    // For diagnostics and tests; may be stale as soon as it is read.
    int32_t GetRefCount() const { return count_.load(std::memory_order_relaxed); }

private:
    std::atomic<int32_t> count_{1};
};
