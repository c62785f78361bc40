// An owning item-id list: the address of a folder or file in the shell
// folder model (platform/ShellFolder.h) that the image chooser browses.
//
// Layout: a sequence of items, each starting with its total size in bytes
// as a native unsigned 16-bit value (the two size bytes included) followed by
// its bytes; a 16-bit zero ends the list. The list is null, the shared empty
// list (the terminator alone, standing for the desktop) or a block of its
// own. Copies are deep. The destructor frees the block; calling Free() first
// stays harmless.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ItemIdList {
public:
    ItemIdList() = default; // null
    // A deep copy of a well-formed raw list; null stays null.
    explicit ItemIdList(const uint8_t* raw);
    // The items first (negative: 0) up to but excluding last (negative: to
    // the end) of `raw`; the empty list when first lies beyond the end.
    ItemIdList(const uint8_t* raw, int first, int last);
    ItemIdList(const ItemIdList& other);
    ItemIdList(ItemIdList&& other) noexcept;
    // The items of a followed by those of b; a copy of one side when the
    // other is null; null when both are.
    ItemIdList(const ItemIdList& a, const ItemIdList& b);
    ~ItemIdList();

    ItemIdList& operator=(const ItemIdList& other);
    ItemIdList& operator=(ItemIdList&& other) noexcept;

    // The concatenation of a and b into this object; returns it.
    ItemIdList& Concat(const ItemIdList& a, const ItemIdList& b);

    // The same list, or both non-null with the same items byte for byte.
    bool operator==(const ItemIdList& other) const;
    bool operator!=(const ItemIdList& other) const { return !(*this == other); }

    // Releases the block (never the shared empty list) and becomes null.
    void Free();
    // Releases the block and becomes the shared empty list.
    void SetEmpty();

    // Sum of the item sizes plus 2 for the terminator; 0 for null.
    unsigned GetSize() const;
    // Number of items; 0 for null and for the empty list.
    unsigned GetCount() const;
    // A new list holding a copy of the last item only; it holds null when
    // this list is null or empty.
    std::unique_ptr<ItemIdList> GetLastItem() const;
    // Ends the list one item earlier (the parent): the last item's size
    // field becomes the terminator, the block keeps its size. Null and empty
    // lists stay unchanged. Returns this object.
    ItemIdList& RemoveLastItem();

    bool IsNull() const { return pidl_ == nullptr; }
    const uint8_t* GetRaw() const { return pidl_; }

    // A list of one item per entry holding the entry's bytes; null when an
    // entry does not fit an item (more than 65533 bytes).
    static ItemIdList FromItems(const std::vector<std::string>& items);
    // The bytes of each item, in order.
    std::vector<std::string> GetItems() const;

private:
    static bool IsShared(const uint8_t* list);
    void Adopt(uint8_t* block);

    uint8_t* pidl_ = nullptr;
};
