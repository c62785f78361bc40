// Lists the names of the pictures a book shows (boxes and backgrounds whose
// picture loads), one entry per use, in walking order. Book::FindImages
// sorts them.
#pragma once

#include "model/BookNodeVisitor.h"

#include <wx/string.h>

#include <vector>

class BookImageFinder : public BookNodeVisitor {
public:
    // Borrowed; names are appended.
    explicit BookImageFinder(std::vector<wxString>* result);

    void VisitImage(ImageElement* element) override;
    void VisitBackground(ImageElement* element) override { VisitImage(element); }

private:
    std::vector<wxString>* result_;
};
