#include "editor/ThumbnailCache.h"

#include <utility>

namespace {

uint64_t PixelsOf(const wxBitmap& bitmap)
{
    return bitmap.IsOk() ? uint64_t(bitmap.GetWidth()) * uint64_t(bitmap.GetHeight()) : 0;
}

} // namespace

ThumbnailCache::ThumbnailCache(uint64_t boundPixels) : bound_(boundPixels) {}

const ThumbnailCache::Picture* ThumbnailCache::Find(int index, const BookNode* node,
                                                    const wxSize& size,
                                                    const wxColour& background)
{
    if (index < 0 || size_t(index) >= entries_.size())
        return nullptr;
    Entry& entry = entries_[size_t(index)];
    if (!entry.picture.bitmap.IsOk() || entry.node != node || entry.size != size ||
        entry.background != background)
        return nullptr;
    entry.lastUse = ++clock_;
    return &entry.picture;
}

void ThumbnailCache::Store(int index, const BookNode* node, const BookNode* key,
                           const wxSize& size, const wxColour& background, Picture picture)
{
    if (index < 0)
        return;
    if (size_t(index) >= entries_.size())
        entries_.resize(size_t(index) + 1);
    Entry& entry = entries_[size_t(index)];
    Drop(entry);
    const uint64_t pixels = PixelsOf(picture.bitmap);
    if (pixels == 0 || pixels > bound_)
        return;
    while (pixels_ + pixels > bound_ && DropOldest(&entry)) {
    }
    entry.node = node;
    entry.key = key;
    entry.size = size;
    entry.background = background;
    entry.picture = std::move(picture);
    entry.lastUse = ++clock_;
    pixels_ += pixels;
}

void ThumbnailCache::DropKeys(const std::set<const BookNode*>& keys)
{
    for (Entry& entry : entries_)
        if (entry.picture.bitmap.IsOk() && keys.count(entry.key) != 0)
            Drop(entry);
}

void ThumbnailCache::Clear()
{
    entries_.clear();
    pixels_ = 0;
}

void ThumbnailCache::SetBound(uint64_t pixels)
{
    bound_ = pixels;
    while (pixels_ > bound_ && DropOldest(nullptr)) {
    }
}

int ThumbnailCache::GetCount() const
{
    int count = 0;
    for (const Entry& entry : entries_)
        count += entry.picture.bitmap.IsOk() ? 1 : 0;
    return count;
}

void ThumbnailCache::Drop(Entry& entry)
{
    pixels_ -= PixelsOf(entry.picture.bitmap);
    entry = Entry();
}

// A linear walk: an overview holds a few hundred thumbnails, and a picture
// is dropped only when one is drawn, which costs far more.
bool ThumbnailCache::DropOldest(const Entry* keep)
{
    Entry* oldest = nullptr;
    for (Entry& entry : entries_) {
        if (&entry == keep || !entry.picture.bitmap.IsOk())
            continue;
        if (!oldest || entry.lastUse < oldest->lastUse)
            oldest = &entry;
    }
    if (!oldest)
        return false;
    Drop(*oldest);
    return true;
}
