#include "foundation/TempFile.h"

#include "foundation/PlatformHelpers.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

TempFile::TempFile(const wxString& prefix, const wxString& folder)
{
    // mkstemp creates the file exclusively with mode 0600. The bytes are
    // UTF-8 both ways, whatever the process locale.
    const wxString pattern = (folder.empty() ? GetTempDirectory() : folder) + prefix + "XXXXXX";
    std::string bytes(pattern.utf8_str().data());
    const int fd = mkstemp(&bytes[0]);
    if (fd < 0)
        return;
    close(fd);
    path = wxString::FromUTF8(bytes);
}

TempFile::~TempFile()
{
    if (!path.empty())
        unlink(path.utf8_str());
}

wxString TempFile::Release()
{
    wxString released;
    released.swap(path);
    return released;
}
