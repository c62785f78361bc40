#include "foundation/TempFile.h"

#include "foundation/UTF8.h"
#include "foundation/platform/FileDescriptor.h"
#include "foundation/platform/FileSystem.h"
#include "foundation/platform/TempFolder.h"

#include <string>

TempFile::TempFile(const wxString& prefix, const wxString& folder)
{
    // The file is created exclusively with mode 0600. The bytes are UTF-8
    // both ways, whatever the process locale.
    const std::string start = (folder.empty() ? GetTempDirectory() : ToUTF8(folder)) + ToUTF8(prefix);
    std::string bytes;
    const FileDescriptor file(CreateUniqueFile(start, &bytes));
    if (!file.IsOpen())
        return;
    path_ = wxString::FromUTF8(bytes);
}

TempFile::~TempFile()
{
    if (!path_.empty())
        RemoveFile(ToUTF8(path_));
}

wxString TempFile::Release()
{
    wxString released;
    released.swap(path_);
    return released;
}
