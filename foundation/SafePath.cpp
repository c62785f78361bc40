#include "foundation/SafePath.h"

#include "foundation/UTF8.h"
#include "foundation/platform/FileSystem.h"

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

// Hands each component to `take` as (start, length), split on both
// separators, empty and "." components left out. False for anything
// IsSafeRelativeName refuses. Names from template lists come by the
// thousand, so the components are found in place, without copies.
template <typename Take>
bool SplitSafe(const wxString& name, Take take)
{
    if (name.empty() || IsSeparator(name[0]))
        return false;
    if (name.length() >= 2 && IsAsciiLetter(name[0]) && name[1] == ':')
        return false;
    bool any = false;
    size_t start = 0;
    const size_t length = name.length();
    for (size_t i = 0; i <= length; ++i) {
        if (i < length) {
            const wxUniChar c = name[i];
            if (c == wxUniChar(0))
                return false;
            if (!IsSeparator(c))
                continue;
        }
        const size_t size = i - start;
        const bool dot = size >= 1 && name[start] == '.';
        if (size == 2 && dot && name[start + 1] == '.')
            return false;
        if (size > 0 && !(size == 1 && dot)) {
            take(start, size);
            any = true;
        }
        start = i + 1;
    }
    return any;
}

} // namespace

bool IsSafeRelativeName(const wxString& name)
{
    return SplitSafe(name, [](size_t, size_t) {});
}

wxString SafeJoinPath(const wxString& folder, const wxString& name)
{
    std::vector<wxString> parts;
    const auto take = [&](size_t start, size_t size) { parts.push_back(name.substr(start, size)); };
    if (folder.empty() || !SplitSafe(name, take))
        return wxString();

    wxString path = folder;
    if (path.Last() != '/')
        path += '/';
    bool checking = true;
    for (size_t i = 0; i < parts.size(); ++i) {
        path += parts[i];
        if (checking) {
            const FileKind kind = GetEntryInfo(ToUTF8(path)).kind;
            if (kind == FileKind::kNone) {
                // Nothing below a missing component exists yet.
                checking = false;
            } else if (kind == FileKind::kLink) {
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
