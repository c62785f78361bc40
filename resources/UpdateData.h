// One entry of an update list: the files that make up the installation of
// one client on one platform, with a description and the mandatory flag
// (install without asking). The entry owns its files, in file order.
//
// The designer's update check and the updater decide alike, here, where
// the files go (and in UpdateCheck.h which of them are installed): a list
// the updater would refuse is never handed to it.
#pragma once

#include "foundation/XMLExportable.h"
#include "resources/UpdateFile.h"

#include <wx/string.h>

#include <cstdint>
#include <memory>
#include <vector>

using UpdateFileList = std::vector<std::unique_ptr<UpdateFile>>;

class UpdateData : public XMLExportable {
public:
    // Empty description, no files.
    UpdateData(uint32_t mandantId, int32_t platform, bool mandatory);

    // The client id the list was read for (not stored in the file).
    uint32_t GetMandantId() const { return mandantId_; }
    // Platform number (GetPlatformName); 0 when the file named none.
    int32_t GetPlatform() const { return platform_; }
    bool IsMandatory() const { return mandatory_; }
    const wxString& GetDescription() const { return description_; }
    void SetDescription(const wxString& description) { description_ = description; }
    const UpdateFileList& GetFiles() const { return files_; }

    // Appends `file` (not null); the entry owns it.
    void AddFile(std::unique_ptr<UpdateFile> file);

    // Where each file goes below `installDir` (ending with '/'), in file
    // order: its target (UpdateFile::GetTargetPath), or "" for a file no
    // file can take. Refused are an incomplete file; a destination that
    // leaves the folder or names a folder ("sub/", "sub/."); one with a part
    // longer than the installation's file system takes (255 bytes on most),
    // or whose path, or that of the hidden work file it is written through
    // beside it, is longer as a whole than a path may be; one where a folder
    // is now, or below a file that is there now, or that cannot be looked
    // at; one that is the folder of another destination; one that names the
    // same file as another destination ("a.txt" and "./a.txt"; "x/a.txt",
    // "x\a.txt" and "x//a.txt" name one file each) with another size or
    // MD5: whichever came last would stay, and the installed list would
    // record both; and one the installation's own bookkeeping writes: the
    // installed list "update.xml", or a name the updater's tidy takes for a
    // hidden copy of a run cut short (IsInterruptedCopyName). Exact repeats
    // may stay. An entry with any "" is refused whole, before anything is
    // fetched.
    std::vector<wxString> GetTargetPaths(const wxString& installDir) const;
    // Whether every file has a target (GetTargetPaths holds no "").
    bool CanPlaceEveryFile(const wxString& installDir) const;

    // "Update" with the platform name, the "Description" (an empty element
    // when there is none) and every file. "mandatory" is not written.
    bool WriteXML(XMLWriter& writer) const override;

private:
    uint32_t mandantId_;
    int32_t platform_;
    bool mandatory_;
    wxString description_;
    UpdateFileList files_;
};
