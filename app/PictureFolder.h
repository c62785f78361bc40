// The file-system side of the picture choosers: folder paths as the
// choosers keep them (absolute, ending with '/') and the listing of one
// folder into an ImageListBox.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

class ImageListBox;
class wxChoice;

namespace PictureFolder {

// Whether `path` names a folder this process can open for reading.
bool CanOpen(const wxString& path);

// Normalize(path) when that folder can be opened, else empty.
wxString OpenableFolder(const wxString& path);

// Fills `choice` with "/" and one item per folder of `folder` (indented by
// depth with blanks when `indent`), and selects the last.
void FillLocationChoice(wxChoice& choice, const wxString& folder, bool indent);

// `path` as an absolute folder path ending with '/', "." and ".." resolved
// by name (links are not followed); empty for a relative path.
wxString Normalize(const wxString& path);

// The folder names below "/" of a normalized path: "/a/b/" gives a, b.
wxArrayString Components(const wxString& folder);

// The first `depth` components of `folder` as a folder path ("/" for 0).
wxString Ancestor(const wxString& folder, size_t depth);

// Clears `list` and fills it with the folder's sub-folders (followed links
// included) and its regular picture files, passing over hidden entries,
// names that are not valid UTF-8, dangling links, and FIFOs, devices or
// sockets, whatever their names. False (and an empty list) when the folder
// cannot be opened.
bool List(const wxString& folder, ImageListBox& list);

} // namespace PictureFolder
