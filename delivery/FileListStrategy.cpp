/*
 * Keeps the files of an order in the sequence they were added, for strategies that deliver them
 * one by one.
 */
#include "delivery/FileListStrategy.h"

bool FileListStrategy::AddFile(const wxString& source, const wxString& destination)
{
    files_.push_back(FileEntry{source, destination});
    return true;
}

unsigned FileListStrategy::GetFileCount() const
{
    return static_cast<unsigned>(files_.size());
}

// Null past the end; otherwise the pointer refers to the list's own entry, not a copy.
const FileEntry* FileListStrategy::GetEntry(unsigned index) const
{
    return index < files_.size() ? &files_[index] : nullptr;
}
