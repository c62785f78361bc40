// Collects the text boxes, the photo boxes or both of a node and everything
// below it, in walking order, for edits of "all text boxes" and the like.
// Backgrounds and clip-art boxes are never collected.
#pragma once

#include "model/BookNodeVisitor.h"

#include <vector>

class Element;

class BookElementFinder : public BookNodeVisitor {
public:
    BookElementFinder(bool collectTexts, bool collectImages);

    void VisitText(TextElement* element) override;
    void VisitImage(ImageElement* element) override;

    // Read after the walk; the boxes stay their containers'.
    const std::vector<Element*>& GetElements() const { return elements_; }

private:
    bool collectTexts_;
    bool collectImages_;
    std::vector<Element*> elements_;
};
