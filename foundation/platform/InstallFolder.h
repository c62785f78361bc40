// Where the program is installed: the client configuration, the font
// archives, the dictionaries and "update.xml" lie there. The updater, which
// runs from a temporary copy, takes the installation from its argument
// instead.
#pragma once

#include <string>

// The installation directory: the folder of the running program file
// (symbolic links followed), ending with '/', in UTF-8 bytes. Read once and
// kept; "" when the program file cannot be found (or its folder's name is
// no UTF-8).
const std::string& GetInstallDirectory();
