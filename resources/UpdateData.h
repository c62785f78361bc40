// One entry of an update list: the files that make up the installation of
// one client on one platform, with a description and the mandatory flag
// (install without asking). The entry owns its files, in file order.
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
