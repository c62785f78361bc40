// Path texts made absolute and clean, as the file system would resolve them
// but without asking it: "." and ".." are taken away by their text, and a
// leading "~" is the home folder.

#include "foundation/platform/Paths.h"

#include "foundation/UTF8.h"
#include "foundation/platform/UserFolders.h"

#include <wx/filefn.h>

#include <vector>

namespace {

// Removes "." and ".." from the absolute `path`; keeps a trailing '/' when
// `folder` is set. ".." at the root stays at the root.
wxString CleanAbsolute(const wxString& path, bool folder)
{
    // One pass: every part is appended as "/part", and ".." takes back the
    // last part appended (a book's reader resolves every picture path here).
    const wchar_t* text = path.wc_str();
    const size_t length = path.length();
    wxString result;
    result.reserve(length + 1);
    std::vector<size_t> starts;
    for (size_t at = 0; at <= length;) {
        size_t end = at;
        while (end < length && text[end] != L'/')
            ++end;
        const size_t size = end - at;
        if (size == 2 && text[at] == L'.' && text[at + 1] == L'.') {
            if (!starts.empty()) {
                result.erase(starts.back());
                starts.pop_back();
            }
        } else if (size != 0 && !(size == 1 && text[at] == L'.')) {
            starts.push_back(result.length());
            result += L'/';
            result.append(text + at, size);
        }
        at = end + 1;
    }
    if (result.empty() || folder)
        result += L'/';
    return result;
}

// True when the form of `path` says it names a folder: a trailing '/', or a
// last part "." or "..", or "~" alone.
bool NamesFolder(const wxString& path)
{
    return path.empty() || path.EndsWith(wxS("/")) || path == wxS(".") || path == wxS("..")
        || path.EndsWith(wxS("/.")) || path.EndsWith(wxS("/..")) || path == wxS("~");
}

// A leading "~" (alone or before '/') replaced by the home folder.
wxString ExpandTilde(const wxString& path)
{
    if (path == wxS("~") || path.StartsWith(wxS("~/")))
        return GetHomeFolder() + path.Mid(1);
    return path;
}

// ResolvePath on the texts the program holds.
wxString Resolve(const wxString& base, const wxString& path)
{
    if (path.StartsWith(wxS("/")))
        return CleanAbsolute(path, NamesFolder(path));
    const wxString expanded = ExpandTilde(path);
    wxString full;
    if (expanded.StartsWith(wxS("/"))) {
        full = expanded;
    } else {
        wxString folder = ExpandTilde(base);
        if (!folder.StartsWith(wxS("/")))
            folder = wxString::FromUTF8(GetWorkingFolder()) + wxS("/") + folder;
        full = folder + wxS("/") + expanded;
    }
    return CleanAbsolute(full, NamesFolder(path));
}

} // namespace

std::string GetWorkingFolder()
{
    return ToUTF8(wxGetCwd());
}

std::string NormalizePath(const std::string& path)
{
    return ToUTF8(Resolve(wxString::FromUTF8(GetWorkingFolder()), wxString::FromUTF8(path)));
}

std::string ResolvePath(const std::string& base, const std::string& path)
{
    return ToUTF8(Resolve(wxString::FromUTF8(base), wxString::FromUTF8(path)));
}
