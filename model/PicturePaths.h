// Splitting the picture paths a book stores. Paths are native ('/') here,
// but a book written on Windows holds paths with a drive letter or '\'
// separators; those are split at '\' as well, so that the folder and the
// file name come out right whichever system wrote the book.
#pragma once

#include <wx/string.h>

// A path with a drive letter ("D:...") or a '\' anywhere.
bool IsWindowsPicturePath(const wxString& path);
// The file name part: after the last '/', and for a Windows path also after
// the last '\'. The whole path when it has no separator.
wxString GetPictureFileName(const wxString& path);
// The folder part, without its trailing separator (with the drive for a
// Windows path); empty when the path has no separator. "/x.jpg" gives "".
wxString GetPictureFolder(const wxString& path);
// `folder` + '/' + `name`, with no second separator when the folder already
// ends with one ('/' or '\').
wxString JoinPicturePath(const wxString& folder, const wxString& name);
