// The user's own folders on Linux: the home folder and the XDG user folders
// (desktop, documents, pictures) as the desktop configures them in
// "$XDG_CONFIG_HOME/user-dirs.dirs". Read on every call, never cached.
#pragma once

#include <wx/string.h>

enum class UserFolder { Desktop, Documents, Pictures };

// $HOME, or the account's home folder when HOME is unset; ends with '/'.
wxString GetHomeFolder();

// The configured folder, ending with '/'. Without a configuration entry the
// desktop is "~/Desktop/" and the others are the home folder. Whether the
// folder exists is not checked.
wxString GetUserFolder(UserFolder which);
