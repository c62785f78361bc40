// A list of objects that its holder owns, kept in insertion order and handed
// out read-only. The layout model keeps its pages, covers, frame sets,
// options and the like in these, so that the pointers books keep into the
// model stay valid for the list's whole life.
//
// Use: Add while building; afterwards range-for over `const T&`, or
// GetCount and operator[].
#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

template <typename T>
class OwnedList {
    using Items = std::vector<std::unique_ptr<T>>;

public:
    // Yields `const T&` where the vector would yield the owning pointer.
    class const_iterator {
    public:
        explicit const_iterator(typename Items::const_iterator at) : at_(at) {}
        const T& operator*() const { return **at_; }
        const T* operator->() const { return at_->get(); }
        const_iterator& operator++()
        {
            ++at_;
            return *this;
        }
        bool operator==(const const_iterator& other) const { return at_ == other.at_; }
        bool operator!=(const const_iterator& other) const { return at_ != other.at_; }

    private:
        typename Items::const_iterator at_;
    };

    OwnedList() = default;
    OwnedList(const OwnedList&) = delete;
    OwnedList& operator=(const OwnedList&) = delete;

    // Appends `item` (not null) and returns it, still usable for building.
    T& Add(std::unique_ptr<T> item)
    {
        items_.push_back(std::move(item));
        return *items_.back();
    }

    // Destroys the object at `index` and puts `item` (not null) in its place.
    T& Replace(size_t index, std::unique_ptr<T> item)
    {
        items_[index] = std::move(item);
        return *items_[index];
    }

    size_t GetCount() const { return items_.size(); }
    bool IsEmpty() const { return items_.empty(); }
    // `index` must be below GetCount().
    const T& operator[](size_t index) const { return *items_[index]; }
    // The first object, or null for an empty list.
    const T* GetFirst() const { return items_.empty() ? nullptr : items_.front().get(); }

    const_iterator begin() const { return const_iterator(items_.begin()); }
    const_iterator end() const { return const_iterator(items_.end()); }

private:
    Items items_;
};
