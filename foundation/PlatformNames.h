// Platform ids and their fixed names. The name goes into the version text,
// the root element of every book file and the update check; update lists
// carry it back, so the names are compared and written exactly, lower case:
//   0 "linux", 1 "win32", 2 "macos", 3 "linux64", 4 "win64", 5 "macos64",
//   6 "macosppc", 7 "macosppc64".
#pragma once

#include <wx/string.h>

// The platform of this build: 3, "linux64".
int GetCurrentPlatform();

// The name of ids 0 to 7; "" for any other id, negative ones included.
wxString GetPlatformName(int id);

// True when `name` is one of the eight names exactly (case-sensitive); then
// its id is stored through `id` unless that is null. On false `*id` is left
// untouched.
bool ParsePlatformName(const wxString& name, int* id);
