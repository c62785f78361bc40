// The packager of a book saved together with its picture folder
// ("<book>.vl-Dateien" beside the book file): every picture is copied into
// the folder once, the book file records the copy, and Finish removes what
// neither the new book nor its backup uses. A picture already in the folder
// is recorded where it is.
//
// Copies never overwrite: a copy is written under a hidden name and takes
// its own ("-2", "-3", ... before the extension on a clash) only when whole,
// so a copy cut short is never taken for a picture. The stored name is the
// picture's file name joined safely to the folder, so no name from a book
// can place a copy outside it. A save that fails takes its copies back
// (Abandon).
#pragma once

#include "model/BookPackager.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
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
    // same display name. A failed copy records nothing and fails the save:
    // the first one adds why (a full disk or a read-only folder, named,
    // else "Bild kann nicht kopiert werden."), and no further picture is
    // copied or reported.
    wxString AddImage(const wxString& filePath, const wxString& displayName,
                      bool background) override;
    // The book file whose pictures Finish keeps as well: the backup of the
    // previous save, which lives in the folder.
    void SetBackupPath(const wxString& path) { backupPath_ = path; }
    // Deletes every regular file of the folder that this save did not
    // record and that the backup (SetBackupPath) does not name, except
    // "*.vl" files and hidden files; a backup that cannot be read keeps
    // everything. Unfinished copies that a killed save left (hidden) go as
    // well. Failures are ignored; a folder that cannot be listed is left
    // alone. Call it only while no other save of the book runs.
    void Finish() override;
    // Writes the copies this save made, and the folder's names for them,
    // out to the disk. The first copy that cannot be written out fails it,
    // with why.
    bool SyncToDisk() override;
    // Deletes the copies this save made.
    void Abandon() override;

    const wxString& GetPictureFolder() const { return pictureFolder_; }

private:
    // Creates a new file in the folder for the picture named `fileName`,
    // trying "name-2.ext", "name-3.ext", ... on a clash, copies `source`
    // into it and gives it the source's times. The new path, or empty with
    // the errno of the failure (0 when unknown) in `*error`.
    wxString CopyIntoFolder(const wxString& source, const wxString& fileName, int* error);

    // Whether `path`'s folder part is the picture folder.
    bool IsInPictureFolder(const wxString& path) const;

    wxString pictureFolder_; // without trailing '/'
    wxString backupPath_;    // empty: no backup to keep pictures for
    // Paths share long beginnings: the standard library's string hash
    // spreads them well.
    struct Hash {
        size_t operator()(const wxString& text) const
        {
            return std::hash<std::wstring_view>()(std::wstring_view(text.wc_str(), text.length()));
        }
    };
    // Display name -> stored path; an empty path records nothing.
    std::unordered_map<wxString, wxString, Hash> storedByDisplayName_;
    // The names of the folder's files that this save recorded.
    std::unordered_set<wxString, Hash> usedFileNames_;
    // The copies this save made (UTF-8 paths), for Abandon.
    std::vector<std::string> copies_;
    bool copyFailed_ = false;
};
