// Puts back in place every crop that reaches beyond its picture (after a
// picture was replaced by a smaller one, or a book was written elsewhere):
// such a crop is reset to the largest cut of the box's shape from the
// picture's top-left corner. Crops inside the picture, the edges included,
// stay (Book::FitImages).
#pragma once

#include "model/BookNodeVisitor.h"

class BookImageFitter : public BookNodeVisitor {
public:
    BookImageFitter() = default;

    void VisitImage(ImageElement* element) override { Fit(element); }
    void VisitBackground(ImageElement* element) override { Fit(element); }

    // The check and reset for one box; nothing without a loadable picture.
    static void Fit(ImageElement* element);
};
