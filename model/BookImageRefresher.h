// Lets every picture of a book take over its file's current modification
// time; a picture whose file changed drops what it cached and loads the new
// file when next shown (Book::RefreshImages, before every save).
#pragma once

#include "model/BookNodeVisitor.h"

class BookImageRefresher : public BookNodeVisitor {
public:
    BookImageRefresher() = default;

    void VisitImage(ImageElement* element) override;
    void VisitBackground(ImageElement* element) override { VisitImage(element); }
};
