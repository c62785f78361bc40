// The strategies that deliver a list of files one by one (upload, folder):
// the list they share and its lookup.
#pragma once

#include "delivery/FileEntry.h"
#include "delivery/TransferStrategy.h"

#include <vector>

using FileEntryList = std::vector<FileEntry>;

class FileListStrategy : public TransferStrategy {
public:
    // Always true.
    bool AddFile(const wxString& source, const wxString& destination) override;
    unsigned GetFileCount() const override;

    // The entry of file `index`; null when there is none.
    const FileEntry* GetEntry(unsigned index) const;

protected:
    FileEntryList files_;
};
