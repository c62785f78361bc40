// Decides, while a book file is written, where each picture of the book goes
// and under which name the file records it. The writer (Book::Save) hands
// every picture to AddImage, or reserves a new picture file with
// AddTempImage and writes it, and records whatever name comes back. Three
// kinds exist: SimpleBookPackager (one book file, pictures stay where they
// are), SubdirBookPackager (pictures copied into the book's picture folder)
// and TransferBookPackager (pictures collected for an order).
//
// Use: make one packager per save or export, write the book with it, read
// GetErrors(); SyncToDisk() before the book file is committed, Finish()
// only after a save without errors, Abandon() after one that failed; then delete the packager, which deletes every
// temporary picture it made. Whoever needs the temporary pictures (the order
// export packs them) takes them before. One thread at a time; nothing is
// locked.
#pragma once

#include "foundation/ErrorList.h"
#include "foundation/TempFile.h"

#include <wx/string.h>

class BookPackager {
public:
    BookPackager(const wxString& creatorName, const wxString& creatorVersion);
    virtual ~BookPackager();
    BookPackager(const BookPackager&) = delete;
    BookPackager& operator=(const BookPackager&) = delete;

    // The book is written for an order: the writer then records no
    // "origFile".
    virtual bool IsForTransfer() const = 0;
    // The writer is to cut and shrink every picture to what the print needs
    // and hand it over as a temporary picture.
    virtual bool ExportsImages() const = 0;
    // The writer is to render every text box into a picture.
    virtual bool ExportsTexts() const = 0;
    // Hands over the existing picture at `filePath`, shown to the user as
    // `displayName`; answers the name the book file records. The background
    // flag says the picture is an area's background (unused so far).
    virtual wxString AddImage(const wxString& filePath, const wxString& displayName,
                              bool background) = 0;
    // Reserves a new empty temporary picture file (prefix "vli") that lives
    // until the packager is destroyed, stores its path in `*tempPath` (when
    // given) and answers AddImage(path, path, background). The writer then
    // writes the picture to that path. An empty path when no file could be
    // made.
    wxString AddTempImage(wxString* tempPath, bool background);
    // The folder (ending with '/') for the temporary pictures instead of the
    // temporary folder: an order export's own folder.
    void SetTempFolder(const wxString& folder) { tempFolder_ = folder; }
    // After the book was written and before it takes its place: writes
    // what the save put beside the book (copies of pictures) out to the
    // disk. False, with the reason among the errors, when that failed; the
    // save then fails. Default: nothing to write out.
    virtual bool SyncToDisk() { return true; }
    // After a save that succeeded.
    virtual void Finish() {}
    // After a save that failed: takes back what the save put beside the
    // book (copies of pictures), so that the folder is as it was.
    virtual void Abandon() {}

    const wxString& GetCreatorName() const { return creatorName_; }
    const wxString& GetCreatorVersion() const { return creatorVersion_; }
    // Every error of the save: the packager's, the writer's and the caller's.
    ErrorList& GetErrors() { return errors_; }
    const ErrorList& GetErrors() const { return errors_; }

private:
    wxString creatorName_;
    wxString creatorVersion_;
    wxString tempFolder_; // empty: the temporary folder
    TempFileList tempFiles_;
    ErrorList errors_;
};
