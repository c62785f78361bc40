// The packager of a book saved together with its picture folder
// ("<book>.vl-Dateien" beside the book file): every picture is copied into
// the folder once, the book file records the copy, and Finish removes what
// the save did not use. A picture already in the folder is recorded where it
// is.
//
// Copies never overwrite: the target is created exclusively (a clash gets
// "-2", "-3", ... before the extension) and only then filled. The stored
// name is the picture's file name joined safely to the folder, so no name
// from a book can place a copy outside it.
#pragma once

#include "foundation/TextHashSet.h"
#include "foundation/TextTable.h"
#include "model/BookPackager.h"

#include <deque>
#include <memory>
#include <vector>

class SubdirBookPackager : public BookPackager {
public:
    // `pictureFolder`: the folder copies go to, with or without a trailing
    // '/'. It must exist.
    SubdirBookPackager(const wxString& pictureFolder, const wxString& creatorName,
                       const wxString& creatorVersion);

    bool IsForTransfer() const override { return false; }
    bool ExportsImages() const override { return false; }
    bool ExportsTexts() const override { return false; }
    // The path the picture has in the folder; the same for every box of the
    // same display name. A failed copy adds "Bild kann nicht kopiert
    // werden." and records nothing.
    wxString AddImage(const wxString& filePath, const wxString& displayName,
                      bool background) override;
    // As AddImage; a picture already in the folder is recorded without
    // copying either text (until EndKeptImages).
    const wxString& AddKeptImage(const wxString& filePath, const wxString& displayName,
                                 bool background) override;
    // Forgets the pictures recorded in place; copies stay recorded, and so
    // do the names Finish protects.
    void EndKeptImages() override;
    // Deletes every regular file of the folder this save did not record,
    // except "*.vl" files (the book's backup) and hidden files. Failures are
    // ignored; a folder that cannot be listed is left alone.
    void Finish() override;

    const wxString& GetPictureFolder() const { return pictureFolder_; }

private:
    // Creates a new file in the folder for the picture named `fileName`,
    // trying "name-2.ext", "name-3.ext", ... on a clash, copies `source`
    // into it and gives it the source's times. The new path, or empty.
    wxString CopyIntoFolder(const wxString& source, const wxString& fileName);

    // Finds or makes the record of `displayName`, copying the picture into
    // the folder where needed. With `kept` the record may view both texts
    // until EndKeptImages, else they must live as long as the packager.
    const wxString& Record(const wxString& filePath, const wxString& displayName, bool kept);
    // The path of a picture recorded in place under its own path as display
    // name since the last EndKeptImages, equal to `displayName`; or null.
    const wxString* FindSelfNamed(const wxString& displayName);

    // Whether `path` is a native path (no Windows one) whose folder part is
    // the picture folder; then `*nameAt` is where its file name begins.
    bool IsInPictureFolder(const wxString& path, size_t* nameAt) const;

    wxString pictureFolder_; // without trailing '/'
    bool folderIsWindows_ = false;
    struct Stored {
        // The stored path; null records nothing (a failed copy).
        const wxString* path = nullptr;
        // The key and the path are the texts AddKeptImage was handed.
        bool kept = false;
    };
    // Display name -> stored path, for every record but the pictures in the
    // folder shown under their own path (the common case), which answer
    // that path and are listed in selfNamed_ instead, while the table is
    // empty. A display name then gets the same answer either way.
    TextTable<Stored> storedByDisplayName_;
    // Stored paths (and display names AddImage was handed) the packager
    // owns; a deque, so that they never move.
    std::deque<wxString> ownedTexts_;
    // The paths AddKeptImage was handed of the pictures recorded under their
    // own path, until EndKeptImages; indexed by path only once a look-up
    // needs it.
    std::vector<const wxString*> selfNamed_;
    std::unique_ptr<TextTable<const wxString*>> selfNamedIndex_;
    // The names of the folder's files this packager recorded, as hashes:
    // Finish may then keep a file by mistake (a hash collision), but never
    // removes one that was recorded.
    TextHashSet usedFileNames_;
};
