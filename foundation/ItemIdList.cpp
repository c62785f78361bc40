/*
 * Holds lists of variable-length items in one contiguous block. Each item starts with a 16-bit
 * size that counts its own two bytes, and a size of 0 ends the list. The pointer is null (no
 * list), the shared static empty list, or a malloc block owned by the object. New contents are
 * built completely in a fresh block and then taken over, which is what lets an object be its own
 * source.
 */
#include "foundation/ItemIdList.h"

#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

// The shared empty list: the terminator alone. Never freed or written.
uint8_t g_emptyList[2] = {0, 0};

// Sizes are read and written with memcpy: items have any length, so a size
// field may sit at an odd address.
uint16_t ItemSize(const uint8_t* item)
{
    uint16_t size;
    std::memcpy(&size, item, sizeof size);
    return size;
}

void SetItemSize(uint8_t* item, uint16_t size)
{
    std::memcpy(item, &size, sizeof size);
}

// Size of a raw list including the terminator; 0 for null.
size_t ListSize(const uint8_t* list)
{
    if (!list)
        return 0;
    size_t size = 0;
    for (uint16_t item; (item = ItemSize(list + size)) != 0;)
        size += item;
    return size + 2;
}

uint8_t* Allocate(size_t size)
{
    return static_cast<uint8_t*>(std::malloc(size));
}

uint8_t* CopyOf(const uint8_t* list)
{
    if (!list)
        return nullptr;
    const size_t size = ListSize(list);
    uint8_t* copy = Allocate(size);
    std::memcpy(copy, list, size);
    return copy;
}

} // namespace

bool ItemIdList::IsShared(const uint8_t* list)
{
    return list == g_emptyList;
}

// Takes ownership of the block and releases the old one, so the caller must have finished reading
// the old list.
void ItemIdList::Adopt(uint8_t* block)
{
    Free();
    pidl_ = block;
}

ItemIdList::ItemIdList(const uint8_t* raw)
    : pidl_(CopyOf(raw))
{
}

// Copies the items with index first up to but not including last; a negative last means to the
// end. Of four items, first 1 and last 3 give the second and third. If none match, the result is
// an empty list, not null.
ItemIdList::ItemIdList(const uint8_t* raw, int first, int last)
{
    if (!raw)
        return;
    const size_t whole = ListSize(raw);
    // Sized for the whole source, which is enough for any selection and saves a pass to measure
    // it.
    uint8_t* block = Allocate(whole);
    size_t out = 0;
    size_t in = 0;
    int index = 0;
    for (uint16_t item; (item = ItemSize(raw + in)) != 0; in += item, ++index) {
        if (last >= 0 && index >= last)
            break;
        if (index >= first) {
            std::memcpy(block + out, raw + in, item);
            out += item;
        }
    }
    SetItemSize(block + out, 0);
    pidl_ = block;
}

ItemIdList::ItemIdList(const ItemIdList& other)
    : pidl_(&other == this ? nullptr : CopyOf(other.pidl_))
{
}

ItemIdList::ItemIdList(ItemIdList&& other) noexcept
    : pidl_(std::exchange(other.pidl_, nullptr))
{
}

ItemIdList::ItemIdList(const ItemIdList& a, const ItemIdList& b)
{
    Concat(a, b);
}

ItemIdList::~ItemIdList()
{
    Free();
}

ItemIdList& ItemIdList::operator=(const ItemIdList& other)
{
    if (&other != this)
        Adopt(CopyOf(other.pidl_));
    return *this;
}

ItemIdList& ItemIdList::operator=(ItemIdList&& other) noexcept
{
    if (&other != this)
        Adopt(std::exchange(other.pidl_, nullptr));
    return *this;
}

ItemIdList& ItemIdList::Concat(const ItemIdList& a, const ItemIdList& b)
{
    if (!a.pidl_ || !b.pidl_) {
        // A null operand counts as absent: the other is copied, and two nulls give null.
        Adopt(CopyOf(a.pidl_ ? a.pidl_ : b.pidl_));
        return *this;
    }
    // The first list loses its terminator and the second one's ends the result. Lists of 8 and 6
    // bytes give 6 + 6 = 12.
    const size_t sizeA = ListSize(a.pidl_) - 2;
    const size_t sizeB = ListSize(b.pidl_);
    uint8_t* block = Allocate(sizeA + sizeB);
    std::memcpy(block, a.pidl_, sizeA);
    std::memcpy(block + sizeA, b.pidl_, sizeB);
    Adopt(block);
    return *this;
}

// Compares contents item by item. A null list differs from an empty one, while the shared empty
// list equals an allocated empty one.
bool ItemIdList::operator==(const ItemIdList& other) const
{
    if (pidl_ == other.pidl_)
        return true;
    if (!pidl_ || !other.pidl_)
        return false;
    const uint8_t* x = pidl_;
    const uint8_t* y = other.pidl_;
    for (;;) {
        const uint16_t sizeX = ItemSize(x);
        const uint16_t sizeY = ItemSize(y);
        if (sizeX != sizeY)
            return false;
        if (sizeX == 0)
            return true;
        if (std::memcmp(x, y, sizeX) != 0)
            return false;
        x += sizeX;
        y += sizeY;
    }
}

void ItemIdList::Free()
{
    // The shared list is static storage and must not reach free.
    if (pidl_ && !IsShared(pidl_))
        std::free(pidl_);
    pidl_ = nullptr;
}

void ItemIdList::SetEmpty()
{
    Free();
    pidl_ = g_emptyList;
}

unsigned ItemIdList::GetSize() const
{
    return static_cast<unsigned>(ListSize(pidl_));
}

unsigned ItemIdList::GetCount() const
{
    if (!pidl_)
        return 0;
    unsigned count = 0;
    for (const uint8_t* item = pidl_; ItemSize(item) != 0; item += ItemSize(item))
        ++count;
    return count;
}

std::unique_ptr<ItemIdList> ItemIdList::GetLastItem() const
{
    auto last = std::make_unique<ItemIdList>();
    const unsigned count = GetCount();
    // Without this check, count - 1 would wrap around for a list without items.
    if (count > 0)
        *last = ItemIdList(pidl_, static_cast<int>(count - 1), -1);
    return last;
}

// Shortens the list in place by turning the last item's size into the terminator; the block keeps
// its allocated length. Removing the only item leaves an empty list, not null.
ItemIdList& ItemIdList::RemoveLastItem()
{
    if (!pidl_ || IsShared(pidl_))
        return *this;
    uint8_t* last = nullptr;
    for (uint8_t* item = pidl_; ItemSize(item) != 0; item += ItemSize(item))
        last = item;
    if (last)
        SetItemSize(last, 0);
    return *this;
}

ItemIdList ItemIdList::FromItems(const std::vector<std::string>& items)
{
    size_t size = 2;
    for (const std::string& item : items) {
        // The 16-bit size includes its own two bytes, so an item can carry at most 65533. One
        // longer item rejects the whole list, before anything is allocated.
        if (item.size() > 0xFFFF - 2)
            return ItemIdList();
        size += item.size() + 2;
    }
    uint8_t* block = Allocate(size);
    size_t out = 0;
    for (const std::string& item : items) {
        // An empty string is stored with size 2, so it cannot be mistaken for the terminator. The
        // items "abc" and "" take 5 + 2 bytes plus 2 for the end, 9 in all.
        SetItemSize(block + out, static_cast<uint16_t>(item.size() + 2));
        std::memcpy(block + out + 2, item.data(), item.size());
        out += item.size() + 2;
    }
    SetItemSize(block + out, 0);
    ItemIdList list;
    list.pidl_ = block;
    return list;
}

std::vector<std::string> ItemIdList::GetItems() const
{
    std::vector<std::string> items;
    if (!pidl_)
        return items;
    // Skips the size field and passes an explicit length, so zero bytes inside an item are kept.
    for (const uint8_t* item = pidl_; ItemSize(item) != 0; item += ItemSize(item))
        items.emplace_back(reinterpret_cast<const char*>(item) + 2, ItemSize(item) - 2u);
    return items;
}
