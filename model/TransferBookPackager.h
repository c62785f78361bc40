// The packager of the order export: every picture is collected in a
// numbered list and recorded as "image<index>.img"; the export then packs
// the listed files into the order package under those names. It asks the
// writer for cut and shrunk pictures, which arrive as temporary pictures
// (AddTempImage).
#pragma once

#include "model/BookPackager.h"

#include <vector>

class ProgressMonitor;

class TransferBookPackager : public BookPackager {
public:
    TransferBookPackager(const wxString& creatorName, const wxString& creatorVersion);

    bool IsForTransfer() const override { return true; }
    bool ExportsImages() const override { return true; }
    bool ExportsTexts() const override { return false; }
    // Appends the path and answers "image<n-1>.img" for the n-th picture,
    // telling the monitor "Verarbeite Bild <n>". The same picture twice gets
    // two entries. An empty path answers "" and adds nothing.
    wxString AddImage(const wxString& filePath, const wxString& displayName,
                      bool background) override;

    // Not owned; null for none.
    void SetProgressMonitor(ProgressMonitor* monitor) { monitor_ = monitor; }
    unsigned GetPictureCount() const { return unsigned(pictures_.size()); }
    // The path of the picture recorded as "image<index>.img"; "" beyond the
    // list.
    wxString GetPicture(unsigned index) const;

private:
    std::vector<wxString> pictures_;
    ProgressMonitor* monitor_ = nullptr;
};
