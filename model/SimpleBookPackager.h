// The packager of a book saved as one file: the pictures stay where they
// are and the file records each by its path, or by its bare file name when
// the book is to travel without its folders (the template books of the
// catalogue are written that way).
#pragma once

#include "model/BookPackager.h"

class SimpleBookPackager : public BookPackager {
public:
    SimpleBookPackager(bool nameOnly, const wxString& creatorName,
                       const wxString& creatorVersion);

    bool IsForTransfer() const override { return false; }
    bool ExportsImages() const override { return false; }
    bool ExportsTexts() const override { return false; }
    // The file name part of the path ("Strand.jpg") with name only, else the
    // path unchanged. Nothing is copied.
    wxString AddImage(const wxString& filePath, const wxString& displayName,
                      bool background) override;

    bool IsNameOnly() const { return nameOnly_; }

private:
    bool nameOnly_;
};
