// The book file with its picture folder beside it: "Urlaub.vl" keeps a copy
// of every picture it uses in "Urlaub.vl-Dateien", and the backup of the
// previous file as "Urlaub.vl-Dateien/Urlaub.vorher.vl" (which the clean-up
// after a save keeps, being a "vl" file, with every picture it shows). The folder is made by the first
// save, and again when it was deleted by hand, with mode 0777 less the
// umask; it has no leading dot, so books copied between systems keep it.
#pragma once

#include "model/PersistenceStrategy.h"

class SubdirPersistenceStrategy : public PersistenceStrategy {
public:
    SubdirPersistenceStrategy(BookFactory* factory, const wxString& path,
                              const wxString& creatorName, const wxString& creatorVersion);

    // Makes the picture folder when it is missing (not its parents); false
    // with "Fehler beim Anlegen des Verzeichnisses %s" when it cannot.
    bool PrepareSave() override;
    // Deletes the picture folder with everything in it; links inside are
    // removed as links. True when there is no folder.
    bool RemoveExtraFiles() override;
    wxString GetBackupPath() const override { return backupPath_; }

    const wxString& GetPictureFolder() const { return pictureFolder_; }

private:
    wxString pictureFolder_;
    wxString backupPath_;
};
