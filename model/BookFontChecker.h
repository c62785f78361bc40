// Lists the font faces text boxes asked for and this machine lacks, one
// entry per box (a face missing in three boxes is listed three times), in
// walking order (Book::CheckFonts).
#pragma once

#include "model/BookNodeVisitor.h"

#include <wx/string.h>

#include <vector>

class BookFontChecker : public BookNodeVisitor {
public:
    // Borrowed; faces are appended.
    explicit BookFontChecker(std::vector<wxString>* result);

    void VisitText(TextElement* element) override;

private:
    std::vector<wxString>* result_;
};
