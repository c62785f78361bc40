// The user's own folders on Linux: the home folder, the XDG user folders
// (desktop, documents, pictures) as the desktop configures them in
// "$XDG_CONFIG_HOME/user-dirs.dirs", and the program's per-user data folder.
// Read on every call, never cached.
#pragma once

#include <wx/string.h>

enum class UserFolder { Desktop, Documents, Pictures };

// $HOME, or the account's home folder when HOME is unset; ends with '/'.
wxString GetHomeFolder();

// The configured folder, ending with '/'. Without a configuration entry the
// desktop is "~/Desktop/" and the others are the home folder. Whether the
// folder exists is not checked.
wxString GetUserFolder(UserFolder which);

// The program's per-user data folder, "$XDG_DATA_HOME/vellora/" (XDG_DATA_HOME
// unset, empty or relative: "~/.local/share"), ending with '/': preferences,
// caches, the template lists and the template-package folder live there.
// Created with its missing parents when missing, the folder itself with mode
// 0700; the path is returned whether or not that worked.
wxString GetUserDataFolder();
