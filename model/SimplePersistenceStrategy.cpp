/*
 * Hands the base a SimpleBookPackager and works out the backup path once, at construction, so
 * GetBackupPath only returns the stored text.
 */
#include "model/SimplePersistenceStrategy.h"

#include "model/SimpleBookPackager.h"

#include <wx/filename.h>

SimplePersistenceStrategy::SimplePersistenceStrategy(BookFactory* factory, const wxString& path,
                                                     bool nameOnly, const wxString& creatorName,
                                                     const wxString& creatorVersion)
    : PersistenceStrategy(factory, path,
                          std::make_unique<SimpleBookPackager>(nameOnly, creatorName,
                                                               creatorVersion))
{
    // The folder keeps its trailing separator: "/home/a/Urlaub.vl" gives "/home/a/".
    backupPath_ = MakeBackupPath(
        wxFileName(GetPath()).GetPath(wxPATH_GET_VOLUME | wxPATH_GET_SEPARATOR, wxPATH_UNIX));
}
