// Update lists whose destinations the designer's update check and the
// updater must judge alike: a list the updater refuses must never be handed
// to it, or the designer ends for nothing on every due check. Both test
// binaries run every case on an installation holding the file "gut.txt"
// and the folder "sub" (with "sub/tief/bleibt.txt"); each destination is
// listed after "gut.txt", with contents of its own unless `alike`.
#pragma once

#include <string>
#include <vector>

namespace fixtures {

struct UpdateDestinationCase {
    const char* name;
    std::vector<std::string> destinations;
    bool refused;
    bool alike = false; // every destination of the case has the same contents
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
    };
    return cases;
}

// The contents the cases give destination `index` of `c`.
inline std::string UpdateDestinationBytes(const UpdateDestinationCase& c, size_t index)
{
    return c.alike ? std::string("neu") : "neu" + std::to_string(index);
}

} // namespace fixtures
