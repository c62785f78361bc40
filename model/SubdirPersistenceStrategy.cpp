#include "model/SubdirPersistenceStrategy.h"

#include "foundation/PlatformHelpers.h"
#include "model/SubdirBookPackager.h"

#include <wx/filename.h>

#include <sys/stat.h>

namespace {

wxString PictureFolderOf(const wxString& path)
{
    return path + "-Dateien";
}

} // namespace

SubdirPersistenceStrategy::SubdirPersistenceStrategy(BookFactory* factory, const wxString& path,
                                                     const wxString& creatorName,
                                                     const wxString& creatorVersion)
    : PersistenceStrategy(factory, path,
                          std::make_unique<SubdirBookPackager>(PictureFolderOf(path), creatorName,
                                                               creatorVersion)),
      pictureFolder_(PictureFolderOf(path))
{
    backupPath_ = MakeBackupPath(pictureFolder_ + "/");
}

bool SubdirPersistenceStrategy::PrepareSave()
{
    if (!wxDirExists(pictureFolder_) && mkdir(pictureFolder_.utf8_str(), 0777) != 0) {
        GetPackager().GetErrors().Add(wxString::Format(
            wxString::FromUTF8("Fehler beim Anlegen des Verzeichnisses %s"), pictureFolder_));
        return false;
    }
    SetFileHidden(pictureFolder_, true);
    return true;
}

bool SubdirPersistenceStrategy::RemoveExtraFiles()
{
    if (!wxDirExists(pictureFolder_))
        return true;
    return DeleteDirectory(pictureFolder_);
}
