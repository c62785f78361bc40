// Lists the pictures of a book that are missing (their file does not load)
// and those whose file changed since it was read; a changed picture's crop
// is fitted again. One entry per box. The known modification times are not
// updated, so a changed file is listed again until Book::RefreshImages runs
// (Book::CheckImages).
#pragma once

#include "model/BookImageFitter.h"

#include <wx/string.h>

#include <vector>

class BookImageChecker : public BookImageFitter {
public:
    // Either list may be null (not wanted); both borrowed.
    BookImageChecker(std::vector<wxString>* missing, std::vector<wxString>* changed);

    void VisitImage(ImageElement* element) override { Check(element); }
    void VisitBackground(ImageElement* element) override { Check(element); }

private:
    void Check(ImageElement* element);

    std::vector<wxString>* missing_;
    std::vector<wxString>* changed_;
};
