// Decides, for one view of a product, what view n and page n mean: which node
// of the book tree is shown and how view and page indexes convert. A view
// owns its strategy; the caption strategies read it to label the view.
//
// A strategy keeps only the index it shows and fetches the node from the
// book's root at each access: pages removed or spreads reordered while the
// strategy was not asked (an inactive child of a composite, say) must never
// leave it holding a node that is gone. The node is null when the index no
// longer exists.
#pragma once

#include "editor/Navigation.h"

class Book;
class BookRoot;
class PrintableArea;

class NavigationStrategy : public Navigation {
public:
    // The book is borrowed and must outlive the strategy.
    explicit NavigationStrategy(Book* book);

    // True when the current view is drawn turned by 180 degrees.
    virtual bool IsUpsideDown() = 0;
    // The node shown now (a spread, the cover spread or a page), or null.
    virtual PrintableArea* GetCurrentNode() = 0;
    // The range mask of the current node; 0 without one.
    int GetCurrentPageKinds() override;

    Book* GetBook() const { return book_; }
    BookRoot* GetRoot() const;

private:
    Book* book_;
};
