// Lists the pages that are not complete (no box, no background) in the
// order the walk visits them, by their printed numbers (0 for cover pages
// and the pages of single-sheet products). For products whose spreads are
// not one surface; Book::FindEmptyPages chooses.
#pragma once

#include "model/BookNodeVisitor.h"

#include <vector>

class ElementContainer;

// Whether the customer sees something on the page: it is complete (a box, a
// background colour or picture, or a page nobody may design), or it lies on
// a cover spread whose one picture spans all its parts. The page's own
// background is not drawn then, so without that picture a cover holding
// the customer's photo across front and back counted as two empty pages.
bool IsFilledPage(ElementContainer* page);

class EmptyPageFinder : public BookNodeVisitor {
public:
    // Both borrowed; numbers are appended to `result`.
    EmptyPageFinder(BookRoot* root, std::vector<int>* result);

    void VisitPageBegin(BookPage* page) override;

private:
    BookRoot* root_;
    std::vector<int>* result_;
};
