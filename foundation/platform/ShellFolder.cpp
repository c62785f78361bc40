/*
 * Presents the file system as a tree below a virtual desktop, in which places are named by item
 * lists instead of paths. A folder joins its own absolute list with the relative one a caller
 * passes, and PathOfList turns the result into the path that the disk lookups and display names
 * work with. GetDesktopFolder gives the starting point, EnumObjects or ParseDisplayName gives
 * lists below a folder, and BindToObject turns such a list into the next folder. A list is no
 * proof that its target exists: the disk is asked again when attributes are read or a folder is
 * bound.
 */
#include "foundation/platform/ShellFolder.h"

#include "foundation/UTF8.h"
#include "foundation/platform/Drives.h"
#include "foundation/platform/UserFolders.h"

#include <algorithm>
#include <dirent.h>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

// "/home/a//" becomes "/home/a", but "/" stays: stripping it would leave the empty path, which
// PathOfList uses for the desktop.
std::string WithoutSlash(std::string path)
{
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

// A slash would let one item span several levels, and ".." would climb out of its parent. A NUL
// would end the path early at c_str(), so that another file than the named one is looked up.
bool IsComponent(const std::string& item)
{
    return !item.empty() && item != "." && item != ".." && item.find('/') == std::string::npos
        && item.find('\0') == std::string::npos;
}

// The parts of `path` with "." dropped and ".." applied; false for a path
// that is not absolute.
bool CleanParts(const std::string& path, std::vector<std::string>& parts)
{
    parts.clear();
    if (path.empty() || path[0] != '/')
        return false;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        const std::string part = path.substr(start, end - start);
        // Applied to the text alone, without asking the disk about links: "/a/b/../c" gives a and
        // c even when b is a link to elsewhere. At the root nothing is left to remove, so "/../x"
        // gives x.
        if (part == "..") {
            if (!parts.empty())
                parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    return true;
}

// A location below the desktop: an absolute, clean path.
bool IsAnchor(const std::string& item)
{
    std::vector<std::string> parts;
    if (item.find('\0') != std::string::npos || !CleanParts(item, parts))
        return false;
    std::string clean;
    for (const std::string& part : parts)
        clean += "/" + part;
    // Apart from trailing slashes, only the spelling rebuilt from the parts passes: "/a/" is
    // accepted, "//a" and "/a/../b" are not.
    return WithoutSlash(item) == (clean.empty() ? "/" : clean);
}

// The path an absolute list stands for ("" for the desktop); false for a
// malformed list. Only the first item may be a location of the desktop.
bool PathOfList(const ItemIdList& list, std::string& path)
{
    path.clear();
    if (list.IsNull())
        return false;
    const std::vector<std::string> items = list.GetItems();
    for (size_t i = 0; i < items.size(); ++i) {
        const std::string& item = items[i];
        if (i == 0 && !item.empty() && item[0] == '/') {
            if (!IsAnchor(item))
                return false;
            path = WithoutSlash(item);
        } else if (IsComponent(item)) {
            // {"/home/a", "b"} gives "/home/a/b". The root is blanked first, so {"/", "etc"} gives
            // "/etc" and not "//etc". A list without a location counts from the root: {"home",
            // "a"} gives "/home/a".
            path = (path == "/" ? std::string() : path) + "/" + item;
        } else {
            return false;
        }
    }
    return true;
}

bool IsDirectory(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Returns 0 when nothing exists at `path`, which EnumObjects takes as a reason to drop the entry.
// stat follows links, so a link to a directory counts as a folder. A `name` that is a whole
// location starts with '/', so it is not marked hidden even if its last part begins with a dot.
unsigned AttributesOfPath(const std::string& path, const std::string& name)
{
    unsigned attributes = 0;
    struct stat st;
    if (::stat(path.c_str(), &st) == 0) {
        attributes = kShellItemFileSystem;
        if (S_ISDIR(st.st_mode))
            attributes |= kShellItemFolder | kShellItemFileSystemAncestor;
    } else if (::lstat(path.c_str(), &st) == 0) {
        attributes = kShellItemFileSystem; // a dangling link
    }
    if (attributes != 0 && !name.empty() && name[0] == '.')
        attributes |= kShellItemHidden;
    return attributes;
}

std::string DesktopFolderPath()
{
    const std::string desktop = WithoutSlash(ToUTF8(GetUserFolder(UserFolder::Desktop)));
    return IsDirectory(desktop) ? desktop : WithoutSlash(ToUTF8(GetHomeFolder()));
}

// The locations the desktop lists, each once, in this order.
std::vector<std::string> DesktopLocations()
{
    std::vector<std::string> locations;
    auto add = [&locations](const std::string& path) {
        if (!IsAnchor(path) || !IsDirectory(path))
            return;
        for (const std::string& known : locations)
            if (known == path)
                return;
        locations.push_back(path);
    };
    add(WithoutSlash(ToUTF8(GetHomeFolder())));
    for (UserFolder folder : {UserFolder::Desktop, UserFolder::Pictures, UserFolder::Documents})
        add(WithoutSlash(ToUTF8(GetUserFolder(folder))));
    std::vector<std::string> roots;
    wxArrayString labels;
    std::vector<int32_t> kinds;
    ListDrives(roots, labels, kinds);
    // The root is skipped among the drives so that it comes after them, through the add below.
    for (const std::string& root : roots)
        if (root != "/")
            add(WithoutSlash(root));
    add("/");
    return locations;
}

// The name the desktop shows for one of its locations.
wxString LocationName(const std::string& location)
{
    if (location == "/")
        return wxString::FromUTF8("Dateisystem");
    if (location == WithoutSlash(ToUTF8(GetHomeFolder())))
        return wxString::FromUTF8("Persönlicher Ordner");
    return wxString::FromUTF8(location.substr(location.rfind('/') + 1));
}

ItemIdList Absolute(const ItemIdList& base, const ItemIdList& relative)
{
    return ItemIdList(base, relative);
}

} // namespace

ShellFolder::ShellFolder(ItemIdList idList, wxString path)
    : idList_(std::move(idList)), path_(std::move(path))
{
}

std::vector<ShellFolderEntry> ShellFolder::EnumObjects(bool includeHidden) const
{
    std::vector<ShellFolderEntry> entries;
    const unsigned folderAttributes =
        kShellItemFolder | kShellItemFileSystem | kShellItemFileSystemAncestor;
    // DesktopLocations has already checked that each location is a directory, so the attributes
    // are fixed here; `includeHidden` has no effect on the desktop.
    if (IsDesktop()) {
        for (const std::string& location : DesktopLocations())
            entries.push_back({ItemIdList::FromItems({location}), folderAttributes});
        return entries;
    }
    const std::string folder = ToUTF8(path_);
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return entries;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        if (!includeHidden && name[0] == '.')
            continue;
        // A name that is not UTF-8 cannot be shown or opened through a text path.
        if (wxString::FromUTF8(name).empty())
            continue;
        // Joining without a separator relies on the trailing slash that BindToObject gives path_.
        // An entry deleted since readdir returned it gets 0 and is left out.
        const unsigned attributes = AttributesOfPath(folder + name, name);
        if (attributes != 0)
            entries.push_back({ItemIdList::FromItems({name}), attributes});
    }
    ::closedir(dir);
    return entries;
}

unsigned ShellFolder::GetAttributesOf(const ItemIdList& relative) const
{
    if (relative.IsNull())
        return 0;
    const ItemIdList absolute = Absolute(idList_, relative);
    std::string path;
    if (!PathOfList(absolute, path))
        return 0;
    // The desktop is a folder without a path of its own, hence no kShellItemFileSystem.
    if (path.empty())
        return kShellItemFolder | kShellItemFileSystemAncestor;
    // A path that is not empty came from at least one item, so back() is valid.
    const std::vector<std::string> items = absolute.GetItems();
    return AttributesOfPath(path, items.back());
}

RefPtr<ShellFolder> ShellFolder::BindToObject(const ItemIdList& relative) const
{
    if (relative.IsNull())
        return nullptr;
    ItemIdList absolute = Absolute(idList_, relative);
    std::string path;
    if (!PathOfList(absolute, path))
        return nullptr;
    if (path.empty())
        return GetDesktopFolder();
    if (!IsDirectory(path))
        return nullptr;
    return RefPtr<ShellFolder>::Adopt(new ShellFolder(
        std::move(absolute), wxString::FromUTF8(path == "/" ? path : path + "/")));
}

std::unique_ptr<ItemIdList> ShellFolder::ParseDisplayName(const wxString& path) const
{
    std::string text = ToUTF8(path);
    if (text.empty())
        return nullptr;
    const std::string base = ToUTF8(path_);
    if (text[0] != '/') {
        if (IsDesktop())
            return nullptr;
        text = base + text;
    }
    std::vector<std::string> parts;
    if (!CleanParts(text, parts))
        return nullptr;

    if (IsDesktop()) {
        if (parts.empty())
            return std::make_unique<ItemIdList>(ItemIdList::FromItems({"/"}));
        // One item per part: "/home/a" becomes {"home", "a"}, whereas GetSpecialFolderIdList would
        // name the same place {"/home/a"}. Both resolve to one path, so compare places by path,
        // not by items.
        return std::make_unique<ItemIdList>(ItemIdList::FromItems(parts));
    }
    // Below this folder: the parts after the folder's own.
    std::vector<std::string> own;
    CleanParts(base, own);
    // Compared part by part, so "/home/ab" does not count as below "/home/a". In "/home/a/", the
    // text "b/../../c" cleans to "/home/c" and is refused.
    if (parts.size() < own.size() || !std::equal(own.begin(), own.end(), parts.begin()))
        return nullptr;
    auto list = std::make_unique<ItemIdList>(
        ItemIdList::FromItems(std::vector<std::string>(parts.begin() + own.size(), parts.end())));
    return list->IsNull() ? nullptr : std::move(list);
}

wxString ShellFolder::GetDisplayNameOf(const ItemIdList& relative, bool forParsing) const
{
    if (relative.IsNull())
        return wxString();
    const ItemIdList absolute = Absolute(idList_, relative);
    std::string path;
    if (!PathOfList(absolute, path))
        return wxString();
    if (path.empty())
        return forParsing ? wxString::FromUTF8(DesktopFolderPath()) : wxString(wxS("Desktop"));
    if (forParsing)
        return wxString::FromUTF8(path);
    const std::vector<std::string> items = absolute.GetItems();
    const std::string& last = items.back();
    // Only a single location item gets the desktop's label. The home folder reached as {"home",
    // "a"} is shown as plain "a".
    if (items.size() == 1 && last[0] == '/')
        return LocationName(path);
    return wxString::FromUTF8(last);
}

RefPtr<ShellFolder> GetDesktopFolder()
{
    // An empty list stands for the desktop, while a null one is refused by PathOfList, so the list
    // must be set empty explicitly.
    ItemIdList empty;
    empty.SetEmpty();
    return RefPtr<ShellFolder>::Adopt(new ShellFolder(std::move(empty), wxString()));
}

RefPtr<ShellFolder> BindToFolder(const ShellFolder* folder, const ItemIdList& items)
{
    return folder ? folder->BindToObject(items) : nullptr;
}

std::unique_ptr<ItemIdList> ParseShellPath(const ShellFolder* folder, const wxString& path)
{
    return folder ? folder->ParseDisplayName(path) : nullptr;
}

std::unique_ptr<ItemIdList> GetSpecialFolderIdList(int specialFolder)
{
    auto location = [](UserFolder which) {
        std::string path = WithoutSlash(ToUTF8(GetUserFolder(which)));
        // A missing user folder falls back to the home folder, so the list may name another place
        // than the one asked for.
        if (!IsDirectory(path))
            path = WithoutSlash(ToUTF8(GetHomeFolder()));
        return std::make_unique<ItemIdList>(ItemIdList::FromItems({path}));
    };
    switch (specialFolder) {
    case kShellFolderDesktop: {
        auto desktop = std::make_unique<ItemIdList>();
        desktop->SetEmpty();
        return desktop;
    }
    case kShellFolderPersonal:
        return location(UserFolder::Documents);
    case kShellFolderPictures:
        return location(UserFolder::Pictures);
    case kShellFolderDrives:
        return std::make_unique<ItemIdList>(ItemIdList::FromItems({"/"}));
    default:
        return nullptr;
    }
}

wxString GetShellDisplayName(const ShellFolder* folder, const ItemIdList& items, bool forParsing)
{
    return folder ? folder->GetDisplayNameOf(items, forParsing) : wxString();
}
