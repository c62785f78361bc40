// Lists the empty pages of a photo book, whose boxes may lie across the
// middle of a spread: an empty page still counts as used when a box of its
// neighbour reaches more than a tenth of the page into it (across the fold
// sideways, or up and down for spreads one above the other). Numbers are
// the printed page numbers (0 for cover pages), in the walk's order.
#pragma once

#include "model/BookNodeVisitor.h"

#include <vector>

class ElementContainer;

class EmptyFacingPageFinder : public BookNodeVisitor {
public:
    // Both borrowed; numbers are appended to `result`.
    EmptyFacingPageFinder(BookRoot* root, std::vector<int>* result);

    void VisitSpreadBegin(FacingPages* spread) override;
    void VisitCoverSpreadBegin(FacingCoverPages* spread) override;

private:
    void CheckSpread(FacingPages* spread);
    void Append(ElementContainer* page);

    BookRoot* root_;
    bool vertical_;
    std::vector<int>* result_;
};
