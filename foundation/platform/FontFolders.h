// Where the installed fonts live: the font registry looks for a face's file
// there and in the client's own font folder.
#pragma once

#include <string>
#include <vector>

// The folders fontconfig scans for fonts, sub-folders included, each ending
// with '/', in UTF-8 bytes. Filled on first use; the list belongs to the
// process.
const std::vector<std::string>& GetFontDirectories();
