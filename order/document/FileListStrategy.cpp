/*
 * Collects pairs of source and destination in the order added and hands them out by index, with
 * null past the end.
 */
#include "order/document/FileListStrategy.h"

bool FileListStrategy::AddFile(const wxString& source, const wxString& destination)
{
    files.push_back(FileEntry{source, destination});
    return true;
}

unsigned FileListStrategy::GetFileCount() const
{
    return static_cast<unsigned>(files.size());
}

const FileEntry* FileListStrategy::GetEntry(unsigned index) const
{
    return index < files.size() ? &files[index] : nullptr;
}
