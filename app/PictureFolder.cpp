#include "app/PictureFolder.h"

#include "app/shell/ImageFileTypes.h"
#include "editor/document/ImageListBox.h"

#include <wx/choice.h>

#include <dirent.h>
#include <sys/stat.h>

#include <memory>

namespace PictureFolder {

bool CanOpen(const wxString& path)
{
    DIR* dir = opendir(path.utf8_str());
    if (!dir)
        return false;
    closedir(dir);
    return true;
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
    for (size_t i = 0; i < components.size(); ++i)
        choice.Append(indent ? wxString(' ', i + 1) + components[i] : components[i]);
    choice.SetSelection(int(components.size()));
}

wxString Normalize(const wxString& path)
{
    if (!path.StartsWith("/"))
        return wxString();
    wxArrayString kept;
    for (const wxString& part : wxSplit(path, '/', 0)) {
        if (part.empty() || part == ".")
            continue;
        if (part == "..") {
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
    for (size_t i = 0; i < depth && i < parts.size(); ++i)
        result += parts[i] + "/";
    return result;
}

bool List(const wxString& folder, ImageListBox& list)
{
    list.Clear();
    const wxScopedCharBuffer base = folder.utf8_str();
    std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(base), closedir);
    if (!dir)
        return false;
    const std::string prefix(base.data(), base.length());
    while (const dirent* entry = readdir(dir.get())) {
        if (entry->d_name[0] == '.')
            continue;
        const wxString name = wxString::FromUTF8(entry->d_name);
        if (name.empty())
            continue;   // not valid UTF-8: it could not be shown or reached again
        const std::string full = prefix + entry->d_name;
        struct stat info;
        if (stat(full.c_str(), &info) != 0)
            continue;   // dangling link or unreadable
        const wxString path = wxString::FromUTF8(full);
        if (S_ISDIR(info.st_mode))
            list.AddFolderEntry(path, name, 0);
        else if (S_ISREG(info.st_mode) && IsSupportedImageFile(name))
            list.AddImagePath(path, 0);
    }
    return true;
}

} // namespace PictureFolder
