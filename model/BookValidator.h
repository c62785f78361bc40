// Whether every node of a book is complete (Book::Validate): each page and
// spine that needs content has some, and every picture in a box or as a
// background can be loaded. An empty photo box is complete; one whose file
// is gone is not. Once one node fails, no further node is asked.
#pragma once

#include "model/BookNodeVisitor.h"

class BookNode;

class BookValidator : public BookNodeVisitor {
public:
    BookValidator() = default;

    void VisitRootBegin(BookRoot* root) override;
    void VisitSpreadBegin(FacingPages* spread) override;
    void VisitCoverSpreadBegin(FacingCoverPages* spread) override;
    void VisitSpineBegin(Spine* spine) override;
    void VisitPageBegin(BookPage* page) override;
    void VisitBackground(ImageElement* element) override;
    void VisitText(TextElement* element) override;
    void VisitImage(ImageElement* element) override;

    // Read after the walk.
    bool IsComplete() const { return complete_; }

private:
    void Check(BookNode* node);

    bool complete_ = true;
};
