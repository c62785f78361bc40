#include "model/SubdirPersistenceStrategy.h"

#include "foundation/FileErrorTexts.h"
#include "foundation/UTF8.h"
#include "foundation/platform/DirectoryTree.h"
#include "foundation/platform/FileSystem.h"
#include "foundation/platform/Paths.h"
#include "model/BookPaths.h"
#include "model/SubdirBookPackager.h"

#include <wx/filefn.h>
#include <wx/filename.h>

namespace {

// The picture folder beside the book, for the absolute book path the base
// class keeps: the pictures' recorded paths are formed from it.
wxString PictureFolderOf(const wxString& path)
{
    return AbsoluteBookPath(wxString::FromUTF8(GetWorkingFolder()), path) + "-Dateien";
}

} // namespace

SubdirPersistenceStrategy::SubdirPersistenceStrategy(BookFactory* factory, const wxString& path,
                                                     const wxString& creatorName,
                                                     const wxString& creatorVersion)
    : PersistenceStrategy(factory, path,
                          std::make_unique<SubdirBookPackager>(PictureFolderOf(path), creatorName,
                                                               creatorVersion)),
      pictureFolder_(PictureFolderOf(GetPath()))
{
    backupPath_ = MakeBackupPath(pictureFolder_ + "/");
    // The clean-up after a save keeps the backup's pictures as well.
    static_cast<SubdirBookPackager&>(GetPackager()).SetBackupPath(backupPath_);
}

bool SubdirPersistenceStrategy::PrepareSave()
{
    int error = 0;
    if (!IsFolder(ToUTF8(pictureFolder_)) && !MakeFolder(ToUTF8(pictureFolder_), 0777, &error)) {
        // A full or read-only disk is said as such, for the book's folder.
        wxString text = WriteFailureText(error, GetFolder());
        if (text.empty())
            text = wxString::Format(
                wxString::FromUTF8("Fehler beim Anlegen des Verzeichnisses %s"), pictureFolder_);
        GetPackager().GetErrors().Add(text);
        return false;
    }
    SetFileHidden(ToUTF8(pictureFolder_), true);
    return true;
}

bool SubdirPersistenceStrategy::RemoveExtraFiles()
{
    if (!IsFolder(ToUTF8(pictureFolder_)))
        return true;
    return DeleteDirectory(ToUTF8(pictureFolder_));
}
