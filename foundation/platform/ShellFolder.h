// The folder model the image chooser browses, addressed by item-id lists.
//
// The desktop is a virtual root whose children are the home folder, the
// desktop, pictures and documents folders, the mounted volumes (ListDrives)
// and the file system root "/". Below those, one item is one path component
// (its UTF-8 bytes). An item directly below the desktop holds the absolute
// path of that location; a list parsed from a path holds its components, so
// "/home/u/Bilder" is the three items "home", "u", "Bilder".
//
// Folders are reference counted; functions that hand out a folder give the
// caller its own reference in a RefPtr. Lists handed out are the caller's.
// GUI thread only (like the chooser), though nothing here touches a window.
#pragma once

#include "foundation/ItemIdList.h"
#include "foundation/RefCounter.h"
#include "foundation/RefPtr.h"

#include <wx/string.h>

#include <memory>
#include <vector>

// Special folders of GetSpecialFolderIdList, with the ids the chooser uses.
enum ShellSpecialFolder : int {
    kShellFolderDesktop = 0x0000,
    kShellFolderPersonal = 0x0005, // documents
    kShellFolderDrives = 0x0011,   // all volumes: the file system root
    kShellFolderPictures = 0x0027,
};

// Attribute bits of a folder's entries.
enum ShellItemAttribute : unsigned {
    kShellItemFolder = 1,
    kShellItemFileSystem = 2,         // a file or folder with a path
    kShellItemFileSystemAncestor = 4, // a folder that holds file-system items
    kShellItemHidden = 8,             // name starting with '.'
};

struct ShellFolderEntry {
    ItemIdList item; // one item, relative to the folder listed
    unsigned attributes = 0;
};

class ShellFolder : public RefCounter {
public:
    bool IsDesktop() const { return path_.empty(); }
    // The folder's list from the desktop; the empty list for the desktop.
    const ItemIdList& GetIdList() const { return idList_; }
    // The folder's path ending with '/'; "" for the desktop.
    const wxString& GetPath() const { return path_; }

    // The folder's entries in the order the system lists them; names that are
    // not valid UTF-8 are left out, hidden ones unless asked for.
    std::vector<ShellFolderEntry> EnumObjects(bool includeHidden) const;
    // Attributes of the item `relative` to this folder; 0 when it is missing.
    unsigned GetAttributesOf(const ItemIdList& relative) const;
    // The folder at `relative` below this one (an empty list: this folder),
    // or null when there is no such folder.
    RefPtr<ShellFolder> BindToObject(const ItemIdList& relative) const;
    // The list of a path relative to this folder: for the desktop an
    // absolute path, for another folder a path below it, absolute or
    // relative. "." and ".." are resolved first. Null when the path lies
    // outside the folder. Parsing does not look at the disk; binding does.
    std::unique_ptr<ItemIdList> ParseDisplayName(const wxString& path) const;
    // For parsing: the full path of the item (no trailing '/'; "/" for the
    // root); the desktop's is the desktop folder's path. Otherwise: the name
    // shown, which is the item's own name. "" for a malformed list. Names are
    // never shortened.
    wxString GetDisplayNameOf(const ItemIdList& relative, bool forParsing) const;

private:
    friend RefPtr<ShellFolder> GetDesktopFolder();
    ShellFolder(ItemIdList idList, wxString path);

    ItemIdList idList_;
    wxString path_;
};

// The desktop folder.
RefPtr<ShellFolder> GetDesktopFolder();
// folder->BindToObject(items); null for a null folder or list.
RefPtr<ShellFolder> BindToFolder(const ShellFolder* folder, const ItemIdList& items);
// folder->ParseDisplayName(path); null for a null folder.
std::unique_ptr<ItemIdList> ParseShellPath(const ShellFolder* folder, const wxString& path);
// The list of a special folder from the desktop; null for an unknown id. A
// configured folder that does not exist gives the home folder.
std::unique_ptr<ItemIdList> GetSpecialFolderIdList(int specialFolder);
// folder->GetDisplayNameOf(items, forParsing); "" for a null folder.
wxString GetShellDisplayName(const ShellFolder* folder, const ItemIdList& items, bool forParsing);
