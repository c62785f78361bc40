/*
 * Splits stored picture paths into folder and file name, and joins the two again. Both getters cut
 * at the one position that LastSeparator finds, and that function takes a backslash into account
 * only for paths that IsWindowsPicturePath accepts.
 */
#include "model/PicturePaths.h"

#include <algorithm>

namespace {

// The position of the separator before the file name, or npos.
size_t LastSeparator(const wxString& path)
{
    const size_t slash = path.rfind('/');
    if (!IsWindowsPicturePath(path))
        return slash;
    const size_t backslash = path.rfind('\\');
    if (slash == wxString::npos)
        return backslash;
    // npos is the largest size_t, so std::max would pick it: both missing cases must be gone
    // before the comparison. In "D:\a/b.jpg" the positions are 2 and 4, and the cut is at 4.
    if (backslash == wxString::npos)
        return slash;
    return std::max(slash, backslash);
}

} // namespace

bool IsWindowsPicturePath(const wxString& path)
{
    if (path.length() >= 2 && path[1] == ':') {
        const wxUniChar c = path[0];
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
            return true;
    }
    return path.find('\\') != wxString::npos;
}

wxString GetPictureFileName(const wxString& path)
{
    const size_t separator = LastSeparator(path);
    if (separator != wxString::npos)
        return path.substr(separator + 1);
    // "D:Strand.jpg": relative to the drive's current folder.
    if (IsWindowsPicturePath(path) && path.length() >= 2 && path[1] == ':')
        return path.substr(2);
    return path;
}

wxString GetPictureFolder(const wxString& path)
{
    const size_t separator = LastSeparator(path);
    return separator == wxString::npos ? wxString() : path.substr(0, separator);
}

wxString JoinPicturePath(const wxString& folder, const wxString& name)
{
    // Without this case a bare name would become "/name", an absolute path.
    if (folder.empty())
        return name;
    const wxUniChar last = folder.Last();
    if (last == '/' || last == '\\')
        return folder + name;
    return folder + '/' + name;
}
