/*
 * Converts between folder paths, their component names and the entries of two wx controls, keeping
 * no state of its own. Normalize and Ancestor work on the text alone; the disk is reached only
 * through CanOpen and List. The trailing '/' they produce matters, because List appends entry
 * names directly to the folder it is given.
 */
#include "app/PictureFolder.h"

#include "shell/ImageFileTypes.h"
#include "document/ImageListBox.h"
#include "foundation/UTF8.h"
#include "foundation/platform/FileSystem.h"

#include <wx/choice.h>

#include <string>
#include <vector>

namespace PictureFolder {

bool CanOpen(const wxString& path)
{
    return CanListFolder(ToUTF8(path));
}

wxString OpenableFolder(const wxString& path)
{
    const wxString folder = Normalize(path);
    return !folder.empty() && CanOpen(folder) ? folder : wxString();
}

void FillLocationChoice(wxChoice& choice, const wxString& folder, bool indent)
{
    const wxArrayString components = Components(folder);
    choice.Clear();
    choice.Append("/");
    // With indent, "/a/b/" gives "/", " a" and "  b": one more blank per level.
    for (size_t i = 0; i < components.size(); ++i)
        choice.Append(indent ? wxString(' ', i + 1) + components[i] : components[i]);
    // "/" is item 0, so the component count is the last item's index, and 0 for the root.
    choice.SetSelection(int(components.size()));
}

wxString Normalize(const wxString& path)
{
    if (!path.StartsWith("/"))
        return wxString();
    wxArrayString kept;
    // Escape character 0 turns off wxSplit's default backslash escaping, so a backslash in a
    // folder name survives.
    for (const wxString& part : wxSplit(path, '/', 0)) {
        if (part.empty() || part == ".")
            continue;
        if (part == "..") {
            // ".." at the root stays there: "/../a/./b/../c" becomes "/a/c/".
            if (!kept.empty())
                kept.RemoveAt(kept.size() - 1);
            continue;
        }
        kept.Add(part);
    }
    wxString result = "/";
    for (const wxString& part : kept)
        result += part + "/";
    return result;
}

wxArrayString Components(const wxString& folder)
{
    wxArrayString parts;
    for (const wxString& part : wxSplit(folder, '/', 0))
        if (!part.empty())
            parts.Add(part);
    return parts;
}

wxString Ancestor(const wxString& folder, size_t depth)
{
    const wxArrayString parts = Components(folder);
    wxString result = "/";
    // A depth beyond the last component gives the whole folder. Depth n matches item n of
    // FillLocationChoice.
    for (size_t i = 0; i < depth && i < parts.size(); ++i)
        result += parts[i] + "/";
    return result;
}

bool List(const wxString& folder, ImageListBox& list)
{
    list.Clear();
    const std::string prefix = ToUTF8(folder);
    std::vector<FolderEntry> entries;
    if (!ListFolder(prefix, &entries))
        return false;
    for (const FolderEntry& entry : entries) {
        if (entry.name[0] == '.')
            continue;
        const wxString name = wxString::FromUTF8(entry.name);
        if (name.empty())
            continue;   // not valid UTF-8: it could not be shown or reached again
        // Built from the name's original bytes, not from the converted wxString.
        const std::string full = prefix + entry.name;
        // Links are followed: a link to a folder or a picture is listed as such.
        const FileKind kind = GetFileInfo(full).kind;
        if (kind == FileKind::kNone)
            continue;   // dangling link or unreadable
        const wxString path = wxString::FromUTF8(full);
        if (kind == FileKind::kFolder)
            list.AddFolderEntry(path, name, 0);
        else if (kind == FileKind::kRegular && IsSupportedImageFile(name))
            list.AddImagePath(path, 0);
    }
    return true;
}

} // namespace PictureFolder
