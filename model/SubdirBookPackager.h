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

#include "model/BookPackager.h"

#include <string_view>
#include <unordered_map>
#include <unordered_set>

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

    // Whether `path`'s folder part is the picture folder.
    bool IsInPictureFolder(const wxString& path) const;

    wxString pictureFolder_; // without trailing '/'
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
};
