// The designer's document manager: the toolkit's, except that every change
// of the recent-file list (a book opened, a book saved under a new name)
// goes into the preferences and to disk at once, so that a designer that
// is killed afterwards still lists the book at the next start.
// CreateDocumentManager makes it; GUI thread only.
#pragma once

#include <wx/docview.h>

class DesignerDocManager : public wxDocManager {
public:
    DesignerDocManager();

    void AddFileToHistory(const wxString& file) override;
};
