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
// Sizes are the display's own pixels (device pixels), so that a picture
// goes to the display at the size it shows, without resampling there.
//
// The pictures have a memory bound of their own, in bytes, counted as the
// toolkit's drawing surface holds them (four bytes a pixel). A whole book
// is meant to fit: KeptSize shrinks every picture of a book evenly until
// the book's thumbnails fit three quarters of the bound. The last quarter
// holds display copies: a kept picture enlarged once to the size it shows,
// made when it is drawn, so that each later paint copies it 1:1 (a display
// server without a graphics processor enlarges a picture many times slower
// than it copies one, and would do so at every repaint). Display copies
// go before any kept picture, those used longest ago first.
// Where even the kept pictures do not fit, a scroll through the book must
// not thrash: the pictures of the screen being painted are never dropped,
// and the others go newest first, so that a pass keeps what it holds from
// its start instead of dropping, one after the other, the pictures the
// next pass needs first. Pictures of another thumbnail size or background
// go before all others. GUI thread only.
//
// Use: BeginPaint at the start of each paint, then Find for each visible
// thumbnail (and StoreDisplay for a picture kept smaller than it shows)
// and Store for each one rendered.
#pragma once

#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/graphics.h>

#include <cstdint>
#include <set>
#include <vector>

class BookNode;

class ThumbnailCache {
public:
    // 320 MiB: every spread of a 120-page book at the thumbnail size of a
    // maximised 4K window (1,266 x 895 pixels each), or of a 400-page book
    // on a full-HD one, at full resolution.
    static constexpr uint64_t kDefaultBound = uint64_t(320) << 20;
    static constexpr uint64_t kBytesPerPixel = 4;

    struct Picture {
        wxGraphicsBitmap bitmap;
        // The bitmap's own size, which KeptSize may have made smaller than
        // it shows.
        wxSize pixels;
        // Where the bitmap shows, from the thumbnail's top-left corner, at
        // the thumbnail's size: a node fits itself into the thumbnail and
        // may draw less than all of it.
        wxRect shown;
        // The bitmap enlarged to the size it shows (StoreDisplay); null
        // while there is none, and for a bitmap kept at that size.
        wxGraphicsBitmap display;

        bool IsKeptSmaller() const { return pixels != shown.GetSize(); }
    };

    explicit ThumbnailCache(uint64_t boundBytes = kDefaultBound);

    // The size to render thumbnails of `thumbnail` size at, for keeping,
    // when `count` of them make the book: the thumbnail size when all fit
    // the bound; else smaller by one factor in both directions, so that they
    // fit three quarters of it, but never below half the thumbnail's width
    // and height.
    wxSize KeptSize(const wxSize& thumbnail, int count) const;

    // The pictures found or stored until the next call are on the screen
    // being painted, and stay.
    void BeginPaint();

    // The picture of thumbnail `index` when it was stored for this node,
    // size and background; else null. Valid until the next Store, Drop,
    // DropKeys, Clear or SetBound.
    const Picture* Find(int index, const BookNode* node, const wxSize& size,
                        const wxColour& background);
    // Whether Find would answer a picture; unlike Find, this counts as no
    // use (the look-ahead asks it of thumbnails not on the screen).
    bool Has(int index, const BookNode* node, const wxSize& size,
             const wxColour& background) const;
    // Keeps `picture` as thumbnail `index`'s, in place of the one held;
    // `key` names its area for DropKeys. Answers false when it is not kept:
    // larger than the whole bound, or no room without dropping a picture of
    // the screen being painted.
    bool Store(int index, const BookNode* node, const BookNode* key, const wxSize& size,
               const wxColour& background, Picture picture);
    // Keeps `display`, the picture of thumbnail `index` at the size it
    // shows, with the picture (which must be held). Makes room by dropping
    // other display copies not of the screen being painted, longest unused
    // first, never a kept picture; false when there is none to drop. (Store
    // drops display copies of the screen too: a kept picture goes first.)
    bool StoreDisplay(int index, wxGraphicsBitmap display);
    // Drops the pictures whose key is one of `keys`.
    void DropKeys(const std::set<const BookNode*>& keys);
    void Clear();

    // Drops pictures (those of another size or background first, then the
    // newest) until the held ones fit.
    void SetBound(uint64_t bytes);
    uint64_t GetBound() const { return bound_; }
    // The bytes the pictures held take, display copies included.
    uint64_t GetBytes() const { return bytes_; }
    // The bytes of the display copies alone.
    uint64_t GetDisplayBytes() const { return displayBytes_; }
    int GetCount() const;

    static uint64_t BytesOf(const wxSize& pixels);

private:
    struct Entry {
        const BookNode* node = nullptr;
        const BookNode* key = nullptr;
        wxSize size;
        wxColour background;
        Picture picture;
        uint64_t lastUse = 0;
        uint64_t paint = 0;
    };

    static bool Holds(const Entry& entry) { return !entry.picture.bitmap.IsNull(); }
    static bool HoldsDisplay(const Entry& entry) { return !entry.picture.display.IsNull(); }
    static uint64_t DisplayBytes(const Entry& entry);
    void Drop(Entry& entry);
    // Drops the display copy used longest ago, not `keep`'s and, unless
    // `evenThisPaint`, not of the current paint; false when there is none.
    bool DropDisplayOne(const Entry* keep, bool evenThisPaint);
    // Drops one picture that is not of the current paint and not `keep`:
    // one of another size or background than `size` and `background` when
    // there is one, else the one used last. False when there is none.
    bool DropOne(const Entry* keep, const wxSize& size, const wxColour& background);

    // Indexed by thumbnail; an entry without bitmap holds no picture.
    std::vector<Entry> entries_;
    uint64_t bound_;
    uint64_t bytes_ = 0;
    uint64_t displayBytes_ = 0;
    uint64_t clock_ = 0;
    uint64_t paint_ = 0;
    // The thumbnail size and background of the last Store.
    wxSize lastSize_;
    wxColour lastBackground_;
};
