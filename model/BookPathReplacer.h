// Points the boxes whose picture is missing at the same file in the folder
// the user named instead (Book::ReplacePaths, after pictures moved): a
// picture whose folder starts with the old prefix (exact, case-sensitive)
// and whose file is gone takes the file of the same name under the new
// prefix, when that one exists. Rotation, mirror, colours, shape, gradient
// and crop stay. A path written on Windows (drive letter or '\') is split
// at '\' too, and the new path is joined with '/'.
#pragma once

#include "model/BookNodeVisitor.h"

#include <wx/string.h>

class Book;

class BookPathReplacer : public BookNodeVisitor {
public:
    // The book is borrowed: it makes the new pictures.
    BookPathReplacer(Book* book, const wxString& oldPrefix, const wxString& newPrefix);

    void VisitImage(ImageElement* element) override;
    void VisitBackground(ImageElement* element) override { VisitImage(element); }

    // The path the picture at `path` would move to, or "" when its folder
    // does not start with the old prefix. Exposed for the tests.
    wxString MapPath(const wxString& path) const;

private:
    Book* book_;
    wxString oldPrefix_;
    wxString newPrefix_;
};
