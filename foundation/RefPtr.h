// Holds one reference to a RefCounter object and releases it when it goes
// away, so that counted objects are never released by hand.
// Use: RefPtr<Book>::Adopt(new Book(...)) or MakeRef<Book>(...) take over
// the first reference of a new object; RefPtr<T>::Share(raw) adds a
// reference to an object someone else holds.
#pragma once

#include <cstddef>
#include <utility>

template <typename T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}

    // Takes over a reference the caller holds (a new object's first one).
    static RefPtr Adopt(T* object)
    {
        RefPtr ptr;
        ptr.object_ = object;
        return ptr;
    }

    // Adds a reference of its own.
    static RefPtr Share(T* object)
    {
        if (object)
            object->IncRef();
        return Adopt(object);
    }

    RefPtr(const RefPtr& other) : object_(other.object_)
    {
        if (object_)
            object_->IncRef();
    }
    RefPtr(RefPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}

    template <typename U>
    RefPtr(const RefPtr<U>& other) : object_(other.get())
    {
        if (object_)
            object_->IncRef();
    }

    RefPtr& operator=(RefPtr other) noexcept
    {
        std::swap(object_, other.object_);
        return *this;
    }

    ~RefPtr()
    {
        if (object_)
            object_->DecRef();
    }

    T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }

    void reset() { RefPtr().swap(*this); }
    void swap(RefPtr& other) noexcept { std::swap(object_, other.object_); }

    // Hands the reference back to the caller, who must release it.
    T* release() { return std::exchange(object_, nullptr); }

    friend bool operator==(const RefPtr& a, const RefPtr& b) { return a.object_ == b.object_; }
    friend bool operator!=(const RefPtr& a, const RefPtr& b) { return a.object_ != b.object_; }

private:
    T* object_ = nullptr;
};

template <typename T, typename... Args>
RefPtr<T> MakeRef(Args&&... args)
{
    return RefPtr<T>::Adopt(new T(std::forward<Args>(args)...));
}
