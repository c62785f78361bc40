/*
 * Reads a folder entry by entry without sorting, copying each name at once because the next read
 * may overwrite it.
 */
#include "tests/foundation/FolderListing.h"

#include <dirent.h>

std::vector<std::string> ListingOrder(const std::string& folder)
{
    std::vector<std::string> names;
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (const dirent* entry = ::readdir(dir)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..")
                names.push_back(name);
        }
        ::closedir(dir);
    }
    return names;
}
