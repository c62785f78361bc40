// Page ranges: which kinds of page a content layout, frame set or background
// serves. Every page of a product has one kind, and kind k stands for the bit
// 1 << (k - 1); a range is a set of such bits. A mask asked for matches a
// range when every one of its bits lies in the range, so the empty mask
// matches everything.
#pragma once

#include <wx/string.h>

#include <cstdint>

// The kinds of page, as the book model numbers them.
enum PageKind : int32_t {
    kPageFirst = 1,
    kPageLast = 2,
    kPageLeft = 3,
    kPageRight = 4,
    kPageFrontCover = 5,
    kPageBackCover = 6,
};

// The range bits and the named sets of the layout file's "for" keywords.
enum PageRange : uint32_t {
    kRangeFirst = 1,         // "first"
    kRangeLast = 2,          // "last"
    kRangeLeft = 4,          // "left"
    kRangeRight = 8,         // "right"
    kRangeContentLeft = 6,   // "content-left": last, left
    kRangeContentRight = 9,  // "content-right": first, right
    kRangeContent = 15,      // "content": first, last, left, right
    kRangeFront = 16,        // "front"
    kRangeBack = 32,         // "back"
    kRangeCover = 48,        // "cover": front, back
    kRangeAllLeft = 22,      // "all-left": front, left, last
    kRangeAllRight = 41,     // "all-right": back, right, first
    kRangeAll = 63,          // "all"
};

// The bit of a page kind; 0 for a number that is no kind.
uint32_t GetPageKindRange(int32_t kind);

class RangeRestricted {
public:
    explicit RangeRestricted(uint32_t range = 0) : range_(range) {}
    virtual ~RangeRestricted() = default;

    uint32_t GetRange() const { return range_; }

    // True when every bit of `mask` lies in the range; always for mask 0.
    bool Matches(uint32_t mask) const { return (mask & range_) == mask; }

    // The keyword of one of the thirteen named sets; "" for any other mask.
    static wxString GetRangeName(uint32_t mask);
    // The set named by an exact keyword; false, leaving `mask` as it was, for
    // any other text.
    static bool ParseRange(const wxString& text, uint32_t& mask);

protected:
    void AddRange(uint32_t bits) { range_ |= bits; }

private:
    uint32_t range_;
};
