// Stores one book document under one path and reads it back: where the book
// file and its pictures go, the backup of the previous file ("<name>.vorher"
// with the extension kept), removing a stored book with everything that
// belongs to it, and the error texts of these operations, collected in the
// packager's error list. SimplePersistenceStrategy keeps the book in one file
// with the backup beside it; SubdirPersistenceStrategy copies every picture
// into the picture folder "<book>-Dateien", which also holds the backup.
//
// Use: the document layer makes a new strategy for each operation, runs one
// of LoadBook (loader thread), SaveBook (saver thread) or Remove (GUI
// thread), appends GetPackager().GetErrors() to its own list and deletes the
// strategy. Nothing else touches the strategy or the book meanwhile; nothing
// is locked. Nothing here changes the process's working folder.
//
// Saving never puts the user's only copy at risk: the book is written to a
// temporary file beside the target, the new file takes the book's place only
// when everything was written without a message, and only then does the
// previous file become the backup. The picture copies the book names are
// written out to the disk before the book takes its place, so that a power
// cut never leaves a saved book without its pictures. A save that fails at
// any point (a picture that cannot be loaded or copied, no room for the new
// file, a new file or a copy that cannot be written out, a new file that
// cannot take the book's place, a folder whose new names cannot be written
// out) leaves the previous file, the older backup and the picture folder as
// they were: the pictures it copied go again. The book in memory changes
// only with a save that succeeded: its boxes then show the copies in the
// picture folder; after a failure they name the pictures they named. A save killed at any point leaves the previous file or
// the new one whole, and never a cut-short picture under a picture's name;
// the hidden files it leaves are tidied by the next save of the book, which
// keeps the newest whole previous version as the backup. The clean-up after
// a save keeps every picture that the book or its backup shows. Saves in
// several processes take turns for the tidying and the clean-up (FolderLock
// on the book's folder).
#pragma once

#include "foundation/RefPtr.h"
#include "model/Book.h"
#include "model/BookPackager.h"

#include <wx/string.h>

#include <memory>

class BookFactory;

class PersistenceStrategy {
public:
    // The factory is borrowed, the packager owned. A relative path is made
    // absolute against the working folder: GetPath is always absolute.
    PersistenceStrategy(BookFactory* factory, const wxString& path,
                        std::unique_ptr<BookPackager> packager);
    virtual ~PersistenceStrategy();
    PersistenceStrategy(const PersistenceStrategy&) = delete;
    PersistenceStrategy& operator=(const PersistenceStrategy&) = delete;

    // Writes the book to the path. False, with the reason among the
    // packager's errors, when anything failed; the previous file is then
    // where it was. A full disk or a read-only folder is said once, in
    // German, with the folder. True may leave texts there as well: the
    // book is saved, but the file it replaced could not become the backup
    // (a read-only picture folder), so the backup is older than that; or
    // the disk did not confirm the folder's new names, so a power cut could
    // still take the save back.
    bool SaveBook(Book& book);
    // A new book with one reference for the caller, or null. The reader's
    // texts are appended to the packager's errors whatever the outcome (its
    // opening line included); the caller shows them only for null. A book
    // whose folder cannot be entered gives "Fehler beim Öffnen des
    // Verzeichnisses %s", a file that cannot be read "Sorry, could not open
    // this file.".
    RefPtr<Book> LoadBook();
    // Makes LoadBook join every picture path to `folder` and refuse the
    // ones that leave it (for book files from outside, such as templates).
    void ConfinePicturesTo(const wxString& folder) { pictureFolder_ = folder; }
    // Deletes the book file and what belongs to it. True when there was no
    // file (nothing else is touched then) or everything was deleted.
    bool Remove();

    // Default: true. Makes what a save needs besides the book file.
    virtual bool PrepareSave();
    // Default: true. Deletes what belongs to a removed book file.
    virtual bool RemoveExtraFiles();
    virtual wxString GetBackupPath() const = 0;

    const wxString& GetPath() const { return path_; }
    BookPackager& GetPackager() { return *packager_; }

protected:
    // The book file's folder, without a trailing '/'.
    wxString GetFolder() const;
    // "<name>.vorher.<ext>" of the book file in `folder` (ending with '/').
    wxString MakeBackupPath(const wxString& folder) const;

private:
    wxString path_;
    std::unique_ptr<BookPackager> packager_;
    BookFactory* factory_;
    wxString pictureFolder_; // empty: pictures relative to the book file
};
