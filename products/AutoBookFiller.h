// Fills a new photo book with the user's pictures: adds the pages, decides
// how many pictures each content page gets, gives every page a content
// layout whose boxes match the orientations of its next pictures, places the
// pictures in list order, puts random design backgrounds on the pages,
// pictures on the cover and the title on the spine and the front cover.
// Chance decides, so the same pictures give another book each time.
//
// Use: make it over the format's layout table and the pictures (both
// borrowed, alive while it works), then Fill once. GUI thread (fitting the
// title measures text).
#pragma once

#include "model/ElementContainer.h"
#include "products/AutoBookHelpers.h"

#include <wx/gdicmn.h>
#include <wx/string.h>

#include <cstdint>
#include <vector>

class Book;
class ContentLayout;
class ContentLayoutTable;
class FacingPages;
class FrameSet;
class ImageElement;
class ImageProxy;
class TextElement;

class AutoBookFiller {
public:
    AutoBookFiller(const ContentLayoutTable& table, std::vector<ImageProxy*> images,
                   RandomDraw draw = DefaultRandomDraw());

    // Brings the book to `pageCount` pages (only adding; it stops at the
    // first page the book refuses), then fills the cover and the content
    // pages and marks the book as laid out automatically. `backgrounds` are
    // the design's backgrounds as (left, right) pairs; may be empty.
    void Fill(Book& book, const wxString& title, uint32_t pageCount,
              const std::vector<ImageProxy*>& backgrounds);

    // A layout for at most `count` pictures from `first` on: the mix of
    // orientations of the pictures that exist decides; with no layout for it
    // one picture fewer is tried, down to the table's minimum. Null when
    // none matches.
    const ContentLayout* ChooseContentLayout(size_t first, uint32_t count);
    // Lays out one spread for `left` and `right` pictures; answers the index
    // of the next picture to place.
    size_t FillSpread(size_t first, FacingPages& spread, uint32_t left, uint32_t right);
    // Applies the frame sets (null leaves that page as it is) to the spread's
    // pages, scaled by (sx, sy), reusing the boxes already there.
    size_t ApplyFrameSets(size_t first, FacingPages& spread, const FrameSet* left,
                          const FrameSet* right, double sx, double sy);
    // One page of `container`: a box per frame (reused from the lists, else
    // new), landscape boxes from the landscape pictures and portrait boxes
    // from the portrait ones, each in list order; boxes left over are
    // deleted. Without a frame set nothing changes.
    size_t FillPage(size_t first, ElementContainer& container, const FrameSet* frameSet,
                    const wxPoint& offset, double sx, double sy,
                    std::vector<ImageElement*>& imageBoxes, std::vector<TextElement*>& textBoxes);
    // A picture for a cover page of `size`, of the page's orientation: the
    // front looks from a third of the list upwards, the back from two thirds
    // downwards and never takes the first picture. Null when none fits.
    ImageProxy* FindCoverImage(const wxSize& size, bool fromOneThird) const;

private:
    void FillCover(Book& book, const wxString& title);
    void FillContent(Book& book, const std::vector<uint32_t>& counts,
                     const std::vector<ImageProxy*>& backgrounds);

    const ContentLayoutTable& table_;
    std::vector<ImageProxy*> images_;
    std::vector<bool> landscape_;
    RandomDraw draw_;
};
