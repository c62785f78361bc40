// Checks that the pictures a book uses are still where it expects them and
// unchanged, and that its fonts exist, before a save, after an open, before
// an unmodified document closes (interactive) and for each cart product
// (silent). Findings are shown in message boxes captioned with the book's
// path; interactively the user may point to the new folder of moved
// pictures. Picture paths and font names are only tested and shown.
#pragma once

#include <wx/string.h>

#include <vector>

class Book;
class wxWindow;

enum BookCheckResult : int {
    kBookFilesFine = 0,
    // Moved pictures were found again or changed ones refreshed; nothing is
    // missing any more.
    kBookFilesChanged = 1,
    // Pictures are still missing, pictures changed in a silent check, or
    // fonts are missing.
    kBookFilesUnusable = 2,
};

// Runs the check; message boxes and the relocation dialog get `parent`.
int CheckBookFiles(Book* book, wxWindow* parent, bool interactive);

// Appends the first ten names to `text`, each followed by CR LF, then
// "...\r\n" when there are more; nothing for an empty list.
void AppendNameList(const std::vector<wxString>& names, wxString& text);
