// A temporary file that deletes itself: created at once (which reserves the
// name) in the temporary folder, mode 0600, under an unpredictable name that
// starts with the given prefix ("vlu" downloads, "vlo" the order document).
// Destroying the object removes the file; a file someone else removed first
// is no error.
#pragma once

#include <wx/string.h>

#include <memory>
#include <vector>

class TempFile {
public:
    // `folder` (ending with '/') instead of the temporary folder, when given.
    explicit TempFile(const wxString& prefix, const wxString& folder = wxString());
    ~TempFile();

    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    // The full path of the file; empty when no file could be created.
    const wxString& GetPath() const { return path_; }
    // Hands the file over: answers its path, and the object no longer
    // removes it (the new owner does).
    wxString Release();

private:
    wxString path_;
};

// Temporary files kept for the length of one piece of work (an export's
// intermediate files); clearing the list deletes the files.
using TempFileList = std::vector<std::unique_ptr<TempFile>>;
