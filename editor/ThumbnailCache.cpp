/*
 * Keeps one slot per thumbnail index and charges bitmaps and display copies against one byte
 * bound. Store empties the slot, frees room through DropDisplayOne and then DropOne, and only then
 * fills it; StoreDisplay frees room from display copies alone. Two counters steer what goes:
 * clock_ orders the uses, and paint_ marks what the current paint has touched. bytes_ counts
 * pictures and copies together and displayBytes_ the copies again on their own, so a change to a
 * copy has to adjust both.
 */
#include "editor/ThumbnailCache.h"

#include <algorithm>
#include <cmath>
#include <utility>

ThumbnailCache::ThumbnailCache(uint64_t boundBytes) : bound_(boundBytes) {}

uint64_t ThumbnailCache::BytesOf(const wxSize& pixels)
{
    // A negative side must not reach the casts, which would turn it into a huge count. Widening
    // before multiplying matters too: 30,000 x 30,000 pixels take 3,600,000,000 bytes, more than a
    // 32-bit int holds.
    if (pixels.x <= 0 || pixels.y <= 0)
        return 0;
    return uint64_t(pixels.x) * uint64_t(pixels.y) * kBytesPerPixel;
}

wxSize ThumbnailCache::KeptSize(const wxSize& thumbnail, int count) const
{
    const uint64_t all = BytesOf(thumbnail) * uint64_t(std::max(count, 1));
    if (all <= bound_)
        return thumbnail;
    // Below half the pictures blur too much to tell the pages apart; such a
    // book is rather kept in part. A quarter of the bound stays for the
    // display copies of the screen.
    const double factor = std::max(0.5, std::sqrt(0.75 * double(bound_) / double(all)));
    // The factor is a square root because it shrinks both sides. With the default bound, 200
    // thumbnails of 1000 x 800 take 640,000,000 bytes; 251,658,240 / 640,000,000 is about 0.393,
    // its root about 0.627, and the size becomes 627 x 501.
    return wxSize(std::max(1, int(thumbnail.x * factor)), std::max(1, int(thumbnail.y * factor)));
}

void ThumbnailCache::BeginPaint()
{
    ++paint_;
}

const ThumbnailCache::Picture* ThumbnailCache::Find(int index, const BookNode* node,
                                                    const wxSize& size,
                                                    const wxColour& background)
{
    if (!Has(index, node, size, background))
        return nullptr;
    Entry& entry = entries_[size_t(index)];
    entry.lastUse = ++clock_;
    // Bars DropOne from taking this picture until paint_ moves on.
    entry.paint = paint_;
    return &entry.picture;
}

bool ThumbnailCache::Has(int index, const BookNode* node, const wxSize& size,
                         const wxColour& background) const
{
    if (index < 0 || size_t(index) >= entries_.size())
        return false;
    const Entry& entry = entries_[size_t(index)];
    return Holds(entry) && entry.node == node && entry.size == size &&
           entry.background == background;
}

bool ThumbnailCache::Store(int index, const BookNode* node, const BookNode* key,
                           const wxSize& size, const wxColour& background, Picture picture)
{
    if (index < 0)
        return false;
    if (size_t(index) >= entries_.size())
        entries_.resize(size_t(index) + 1);
    // The old picture goes before the new one is checked, so a refused Store leaves the slot
    // empty.
    Drop(entries_[size_t(index)]);
    lastSize_ = size;
    lastBackground_ = background;
    const uint64_t bytes = BytesOf(picture.pixels);
    if (picture.bitmap.IsNull() || bytes == 0 || bytes > bound_)
        return false;
    Entry& entry = entries_[size_t(index)];
    // This ends because the picture fits the bound by itself and each round either frees something
    // or gives up.
    while (bytes_ + bytes > bound_)
        if (!DropDisplayOne(&entry, true) && !DropOne(&entry, size, background))
            return false;
    // A display copy handed in is kept as StoreDisplay keeps one.
    wxGraphicsBitmap display = std::move(picture.display);
    // A move may leave the source set. The entry would then hold a copy never added to bytes_, and
    // dropping it later would subtract too much.
    picture.display = wxGraphicsBitmap();
    entry.node = node;
    entry.key = key;
    entry.size = size;
    entry.background = background;
    entry.picture = std::move(picture);
    entry.lastUse = ++clock_;
    entry.paint = paint_;
    bytes_ += bytes;
    if (!display.IsNull())
        StoreDisplay(index, std::move(display));
    return true;
}

uint64_t ThumbnailCache::DisplayBytes(const Entry& entry)
{
    return HoldsDisplay(entry) ? BytesOf(entry.picture.shown.GetSize()) : 0;
}

bool ThumbnailCache::StoreDisplay(int index, wxGraphicsBitmap display)
{
    if (index < 0 || size_t(index) >= entries_.size() || display.IsNull())
        return false;
    Entry& entry = entries_[size_t(index)];
    if (!Holds(entry))
        return false;
    // Both totals must be lowered while the old copy is still set, since DisplayBytes answers 0
    // once it is null. The old copy is lost even when no room is found for the new one.
    bytes_ -= DisplayBytes(entry);
    displayBytes_ -= DisplayBytes(entry);
    entry.picture.display = wxGraphicsBitmap();
    const uint64_t bytes = BytesOf(entry.picture.shown.GetSize());
    while (bytes_ + bytes > bound_)
        if (!DropDisplayOne(&entry, false))
            return false;
    entry.picture.display = std::move(display);
    bytes_ += bytes;
    displayBytes_ += bytes;
    return true;
}

bool ThumbnailCache::DropDisplayOne(const Entry* keep, bool evenThisPaint)
{
    Entry* oldest = nullptr;
    for (Entry& entry : entries_) {
        if (&entry == keep || !HoldsDisplay(entry) || (entry.paint == paint_ && !evenThisPaint))
            continue;
        if (!oldest || entry.lastUse < oldest->lastUse)
            oldest = &entry;
    }
    if (!oldest)
        return false;
    bytes_ -= DisplayBytes(*oldest);
    displayBytes_ -= DisplayBytes(*oldest);
    oldest->picture.display = wxGraphicsBitmap();
    return true;
}

void ThumbnailCache::DropKeys(const std::set<const BookNode*>& keys)
{
    // Slots are emptied, not erased, so the other thumbnails keep their indices.
    for (Entry& entry : entries_)
        if (Holds(entry) && keys.count(entry.key) != 0)
            Drop(entry);
}

void ThumbnailCache::Clear()
{
    entries_.clear();
    bytes_ = 0;
    displayBytes_ = 0;
}

void ThumbnailCache::SetBound(uint64_t bytes)
{
    bound_ = bytes;
    // A new bound is no paint: any picture may go.
    ++paint_;
    // The size and background of the last Store count as the current ones here, so pictures of any
    // other go first.
    while (bytes_ > bound_ &&
           (DropDisplayOne(nullptr, true) || DropOne(nullptr, lastSize_, lastBackground_))) {
    }
}

int ThumbnailCache::GetCount() const
{
    return int(std::count_if(entries_.begin(), entries_.end(), Holds));
}

void ThumbnailCache::Drop(Entry& entry)
{
    if (Holds(entry)) {
        bytes_ -= BytesOf(entry.picture.pixels) + DisplayBytes(entry);
        displayBytes_ -= DisplayBytes(entry);
    }
    entry = Entry();
}

// A linear walk: an overview holds a few hundred thumbnails, and a picture
// is dropped only when one is rendered, which costs far more.
bool ThumbnailCache::DropOne(const Entry* keep, const wxSize& size, const wxColour& background)
{
    Entry* stale = nullptr;
    Entry* newest = nullptr;
    for (Entry& entry : entries_) {
        if (&entry == keep || !Holds(entry) || entry.paint == paint_)
            continue;
        if (entry.size != size || entry.background != background) {
            stale = &entry;
            break;
        }
        // With pages 0 to 3 held from earlier paints at lastUse 1 to 4, storing page 4 drops page
        // 3, and a new pass from the start still finds pages 0 to 2.
        if (!newest || entry.lastUse > newest->lastUse)
            newest = &entry;
    }
    Entry* victim = stale ? stale : newest;
    if (!victim)
        return false;
    Drop(*victim);
    return true;
}
