/*
 * Walks a folder tree and turns it into sorted text, so that two results made in one process can
 * be compared as plain strings.
 */
#include "tests/support/FolderSnapshot.h"

#include "tests/support/ScopedTempDir.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <vector>

std::string FolderSnapshot(const std::string& folder)
{
    namespace fs = std::filesystem;
    std::vector<std::string> lines;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        // With folder /tmp/a, the entry /tmp/a/b.txt becomes /b.txt.
        std::string line = entry.path().string().substr(folder.size());
        if (entry.is_regular_file()) {
            const std::string bytes = ReadFileBytes(entry.path().string());
            line += " " + std::to_string(bytes.size()) + " " +
                    std::to_string(std::hash<std::string>()(bytes));
        }
        lines.push_back(line);
    }
    // The iterator promises no order, so unsorted lines could differ for equal folders.
    std::sort(lines.begin(), lines.end());
    std::string joined;
    for (const std::string& line : lines)
        joined += line + "\n";
    return joined;
}
