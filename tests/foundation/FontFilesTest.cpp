// The clean-up of font folders that runs ended by a signal or a crash left in
// the temporary folder. A dead run's folder is made by hand: an owner file
// with a process id that nobody holds locked is exactly what the system
// leaves when it ends a run that held the lock.
#include "foundation/PlatformHelpers.h"
#include "foundation/platform/FontFiles.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScopedTempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace {

bool IsThere(const std::string& path)
{
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

TEST(FontFilesTest, OnlyFoldersOfRunsThatAreGoneAreRemoved)
{
    ScopedTempDir temp;
    ScopedEnv tmpdir("TMPDIR", temp.Path().c_str());
    ResetTempDirectoryCacheForTesting();
    ScopedTempDir elsewhere;
    elsewhere.Write("target/owner", "4242\n");
    elsewhere.Write("target/font-01.ttf", "font");

    struct Case {
        const char* name;
        const char* owner; // content of its owner file; null: no owner file
        bool removed;
    };
    const Case kCases[] = {
        {"vellora-fonts-dead", "4242\n", true},
        {"vellora-fonts-alive", "4243\n", false},     // its run holds the lock (below)
        {"vellora-fonts-claiming", "", false},        // owner file made, id not yet written
        {"vellora-fonts-bare", nullptr, false},       // folder made, owner file not yet
        {"vellora-update-other", "4244\n", false},    // another kind of folder
    };
    for (const Case& c : kCases) {
        temp.Write(std::string(c.name) + "/font-01.ttf", "font");
        if (c.owner)
            temp.Write(std::string(c.name) + "/owner", c.owner);
    }
    // A link named like a font folder is never followed.
    ASSERT_EQ(::symlink(elsewhere.File("target").c_str(), temp.File("vellora-fonts-link").c_str()), 0);
    // The living run: its own descriptor holds the lock.
    const int alive = ::open(temp.File("vellora-fonts-alive/owner").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(alive, 0);
    ASSERT_EQ(::flock(alive, LOCK_EX), 0);

    RemoveLeftoverFontFolders();

    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsThere(temp.File(c.name)), !c.removed);
    }
    EXPECT_TRUE(IsThere(temp.File("vellora-fonts-link")));
    EXPECT_TRUE(IsThere(elsewhere.File("target/font-01.ttf")));

    // Once its run is gone, the folder goes at the next clean-up too.
    ::close(alive);
    RemoveLeftoverFontFolders();
    EXPECT_FALSE(IsThere(temp.File("vellora-fonts-alive")));
    ResetTempDirectoryCacheForTesting();
}

} // namespace
