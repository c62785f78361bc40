#include "foundation/SafePath.h"

#include <sys/stat.h>

#include <cerrno>
#include <vector>

namespace {

bool IsSeparator(wxUniChar c)
{
    return c == '/' || c == '\\';
}

bool IsAsciiLetter(wxUniChar c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Splits on both separators, dropping empty and "." components. False for
// anything IsSafeRelativeName refuses.
bool SplitSafe(const wxString& name, std::vector<wxString>& parts)
{
    if (name.empty() || IsSeparator(name[0]))
        return false;
    if (name.length() >= 2 && IsAsciiLetter(name[0]) && name[1] == ':')
        return false;
    wxString part;
    for (size_t i = 0; i <= name.length(); ++i) {
        if (i < name.length() && name[i] == wxUniChar(0))
            return false;
        if (i == name.length() || IsSeparator(name[i])) {
            if (part == "..")
                return false;
            if (!part.empty() && part != ".")
                parts.push_back(part);
            part.clear();
        } else {
            part += name[i];
        }
    }
    return !parts.empty();
}

} // namespace

bool IsSafeRelativeName(const wxString& name)
{
    std::vector<wxString> parts;
    return SplitSafe(name, parts);
}

wxString SafeJoinPath(const wxString& folder, const wxString& name)
{
    std::vector<wxString> parts;
    if (folder.empty() || !SplitSafe(name, parts))
        return wxString();

    wxString path = folder;
    if (path.Last() != '/')
        path += '/';
    bool checking = true;
    for (size_t i = 0; i < parts.size(); ++i) {
        path += parts[i];
        if (checking) {
            struct stat info;
            if (lstat(path.utf8_str(), &info) != 0) {
                // Nothing below a missing component exists yet.
                checking = false;
            } else if (S_ISLNK(info.st_mode)) {
                return wxString();
            }
        }
        if (i + 1 < parts.size())
            path += '/';
    }
    if (IsSeparator(name.Last()))
        path += '/';
    return path;
}
