// Update lists whose files the designer's update check and the updater must
// judge alike: a list the updater refuses must never be handed to it, or
// the designer ends for nothing on every due check, and a list it takes must
// be installed whole, never reported complete with a listed file missing.
// Both test binaries run every case on an installation holding the file
// "gut.txt" and the folder "sub" (with "sub/tief/bleibt.txt"); each
// destination is listed after "gut.txt", with contents of its own unless
// `alike`. The last destination's "File" may give its size and digest
// otherwise than its contents have them. Take the destinations from
// UpdateDestinationNames: some depend on the installation's own path.
#pragma once

#include "foundation/platform/WorkFileNames.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace fixtures {

struct UpdateDestinationCase {
    const char* name;
    std::vector<std::string> destinations;
    bool refused;
    bool alike = false; // every destination of the case has the same contents
    // The last destination: an empty file; its "size" and "md5" texts in
    // place of its contents' (nullptr: as they are); its digest in upper case.
    bool empty = false;
    const char* size = nullptr;
    const char* md5 = nullptr;
    bool upperDigest = false;
    // When not 0: the one destination is "x" in folders of its own, so deep
    // that its path, the installation's included, has this many bytes.
    size_t pathBytes = 0;
};

inline const std::vector<UpdateDestinationCase>& UpdateDestinationCases()
{
    static const std::vector<UpdateDestinationCase> cases = {
        {"an existing folder", {"sub"}, true},
        {"an existing folder with a dot", {"sub/."}, true},
        {"a folder with a dot, not there yet", {"neu/."}, true},
        {"an existing folder by a longer way", {"./sub"}, true},
        {"below an existing file", {"gut.txt/x"}, true},
        {"the folder of another destination", {"neu", "neu/x"}, true},
        {"the folder of an earlier destination", {"neu/x", "neu"}, true},
        // One file named twice with other contents: the later one stayed,
        // and "update.xml" listed both.
        {"one file twice", {"a.txt", "a.txt"}, true},
        {"one file twice, once with a dot", {"a.txt", "./a.txt"}, true},
        {"one file twice, once with a backslash", {"neu/x.txt", "neu\\x.txt"}, true},
        {"one file twice, once with a doubled slash", {"neu/x.txt", "neu//x.txt"}, true},
        {"one file twice alike", {"a.txt", "./a.txt"}, false, true},
        {"names that only begin alike", {"neu", "neu-2/x", "neu.txt", "sub/neu"}, false},
        // A name the disk cannot take passed as "nothing there yet"; the
        // files listed before it were replaced, then it failed.
        {"a name longer than the disk takes", {std::string(256, 'n')}, true},
        {"such a name in a folder not there yet", {"neu/" + std::string(256, 'n')}, true},
        {"such a folder", {std::string(256, 'n') + "/x"}, true},
        {"a name as long as the disk takes", {std::string(255, 'n')}, false},
        // Files the list reader dropped: the rest was installed and the
        // run reported complete without them.
        {"an empty file", {"leer.txt"}, false, false, true},
        {"an empty file with another digest", {"leer.txt"}, true, false, false, "0"},
        {"a size beyond 32 bits", {"a.txt"}, true, false, false, "4294967296"},
        // 2^32 + 4: cut to 32 bits, the 4 bytes the file has.
        {"a size beyond 32 bits that wraps to the right one", {"a.txt"}, true, false, false,
         "4294967300"},
        {"a size in words", {"a.txt"}, true, false, false, "vier"},
        {"a size with letters after it", {"a.txt"}, true, false, false, "4b"},
        {"a negative size", {"a.txt"}, true, false, false, "-4"},
        {"a digest of 31 digits", {"a.txt"}, true, false, false, nullptr,
         "0123456789abcdef0123456789abcde"},
        {"a digest that is no hexadecimal number", {"a.txt"}, true, false, false, nullptr,
         "0123456789abcdef0123456789abcdeg"},
        // A valid spelling of the digest: the file failed after its download.
        {"a digest in upper case", {"a.txt"}, false, false, false, nullptr, nullptr, true},
        // The file is written through a hidden work file beside it, 18
        // bytes longer than a one-letter name: a path that fits with room
        // for the file but not for that passed, the files before it were
        // replaced, and it failed, leaving its folders behind.
        {"a path whose work file would be too long", {""}, true, false, false, nullptr, nullptr,
         false, 4078},
        {"the longest path whose work file fits", {""}, false, false, false, nullptr, nullptr,
         false, 4077},
        // The installed list was installed and then written over: it
        // recorded a file the disk did not hold, and every run fetched it
        // again.
        {"the installed list", {"update.xml"}, true},
        {"the installed list by a longer way", {"./update.xml"}, true},
        // A name the next run's tidy takes for a killed run's copy: it would
        // be installed and removed in turn.
        {"a killed run's copy of a file", {MakeWorkFileName("gut.txt", "")}, true},
    };
    return cases;
}

// The destinations of `c` for an installation at `installDir` (ending with
// '/').
inline std::vector<std::string> UpdateDestinationNames(const UpdateDestinationCase& c,
                                                       const std::string& installDir)
{
    if (c.pathBytes == 0)
        return c.destinations;
    // Folders of at most 200 bytes, each with its '/', then "x".
    const size_t folderBytes = c.pathBytes - installDir.size() - 2;
    const size_t folders = (folderBytes + 200) / 201;
    const size_t letters = folderBytes - (folders - 1);
    std::string dst;
    for (size_t i = 0; i < folders; ++i) {
        if (i > 0)
            dst += '/';
        dst += std::string(letters / folders + (i < letters % folders ? 1 : 0), 'd');
    }
    return {dst + "/x"};
}

// The contents the cases give destination `index` of `c`.
inline std::string UpdateDestinationBytes(const UpdateDestinationCase& c, size_t index)
{
    if (c.empty && index + 1 == c.destinations.size())
        return std::string();
    return c.alike ? std::string("neu") : "neu" + std::to_string(index);
}

// The "size" text the list gives destination `index` of `c`, whose contents
// have `size` bytes.
inline std::string UpdateDestinationSize(const UpdateDestinationCase& c, size_t index, size_t size)
{
    return c.size && index + 1 == c.destinations.size() ? std::string(c.size)
                                                        : std::to_string(size);
}

// The "md5" text the list gives destination `index` of `c`, whose contents
// have the lower-case digest `md5`.
inline std::string UpdateDestinationMD5(const UpdateDestinationCase& c, size_t index,
                                        std::string md5)
{
    if (index + 1 != c.destinations.size())
        return md5;
    if (c.md5)
        return c.md5;
    if (c.upperDigest)
        std::transform(md5.begin(), md5.end(), md5.begin(),
                       [](unsigned char ch) { return char(std::toupper(ch)); });
    return md5;
}

} // namespace fixtures
