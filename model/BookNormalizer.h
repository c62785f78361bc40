// Moves every box of a spread that is one surface onto its left page, in
// the coordinates of the whole spread (Book::Normalize, once after a book
// file was read: files keep each page's boxes apart). The cover spread of a
// bound book is joined with the spine's width as the gap. Spreads one above
// the other are left as they are.
#pragma once

#include "model/BookNodeVisitor.h"

class ElementContainer;

class BookNormalizer : public BookNodeVisitor {
public:
    BookNormalizer() = default;

    void VisitSpreadBegin(FacingPages* spread) override;
    void VisitCoverSpreadBegin(FacingCoverPages* spread) override;

    // Moves the boxes the right page holds now, in order, to the end of the
    // left page's list, shifted right by the left page's width plus `gap`.
    // Nothing when either page is missing.
    static void JoinPages(ElementContainer* left, ElementContainer* right, int gap);
};
