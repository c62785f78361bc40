// Where the installed fonts live: the font registry looks for a face's file
// there and in the client's own font folder.
#pragma once

#include <wx/arrstr.h>

// The folders fontconfig scans for fonts, sub-folders included, each ending
// with '/'. Filled on first use; the list belongs to the process.
const wxArrayString& GetFontDirectories();
