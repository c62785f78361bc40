// The drawn pictures of the page overview's thumbnails, one per thumbnail,
// so that a repaint or a scroll back shows a thumbnail without rendering its
// spread again: in a book with more photos than the image memory holds, a
// render decodes the spread's photos anew.
//
// A picture is stored for the node it was drawn from, at one thumbnail size
// over one background colour, and found only while all three are the same.
// Nodes serve as names: they are compared, never dereferenced, so a picture
// may outlive its node. Each picture also carries the name change notices
// use for its area (the spread of a page); DropKeys drops the pictures of
// the areas a notice names.
//
// The pictures have a memory bound of their own, in pixels: storing one
// beyond it first drops those found or stored longest ago. GUI thread only.
#pragma once

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/gdicmn.h>

#include <cstdint>
#include <set>
#include <vector>

class BookNode;

class ThumbnailCache {
public:
    // 32 Mi pixels, about 134 MB at four bytes a pixel: every spread of a
    // 400-page "A4 hoch" book at the thumbnail size of a page area 1,400
    // pixels wide.
    static constexpr uint64_t kDefaultBound = uint64_t(32) << 20;

    struct Picture {
        wxBitmap bitmap;
        // Where the bitmap lies from the thumbnail's top-left corner: a node
        // fits itself into the thumbnail and may draw less than all of it.
        wxPoint offset;
    };

    explicit ThumbnailCache(uint64_t boundPixels = kDefaultBound);

    // The picture of thumbnail `index` when it was stored for this node,
    // size and background; else null. Valid until the next Store, Drop,
    // DropKeys, Clear or SetBound.
    const Picture* Find(int index, const BookNode* node, const wxSize& size,
                        const wxColour& background);
    // Keeps `picture` as thumbnail `index`'s, in place of the one held;
    // `key` names its area for DropKeys. A picture larger than the whole
    // bound is not kept.
    void Store(int index, const BookNode* node, const BookNode* key, const wxSize& size,
               const wxColour& background, Picture picture);
    // Drops the pictures whose key is one of `keys`.
    void DropKeys(const std::set<const BookNode*>& keys);
    void Clear();

    // Drops pictures, longest unused first, until the held ones fit.
    void SetBound(uint64_t pixels);
    uint64_t GetBound() const { return bound_; }
    // The pixels of the pictures held.
    uint64_t GetPixels() const { return pixels_; }
    int GetCount() const;

private:
    struct Entry {
        const BookNode* node = nullptr;
        const BookNode* key = nullptr;
        wxSize size;
        wxColour background;
        Picture picture;
        uint64_t lastUse = 0;
    };

    void Drop(Entry& entry);
    // Drops the longest unused picture other than `keep`; false when there
    // is none.
    bool DropOldest(const Entry* keep);

    // Indexed by thumbnail; an entry without bitmap holds no picture.
    std::vector<Entry> entries_;
    uint64_t bound_;
    uint64_t pixels_ = 0;
    uint64_t clock_ = 0;
};
