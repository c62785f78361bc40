// The clean-up of font folders that runs ended by a signal or a crash left in
// the temporary folder. A dead run's folder is made by a copy of the test
// process that is killed, exactly as the system leaves it.
#include "foundation/platform/FontFiles.h"
#include "foundation/platform/WorkFileNames.h"
#include "tests/support/OtherRun.h"
#include "tests/support/PrivateTempDirectory.h"
#include "tests/support/ScopedTempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

bool IsThere(const std::string& path)
{
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

TEST(FontFilesTest, OnlyFoldersOfRunsThatAreGoneAreRemoved)
{
    const PrivateTempDirectory privateTemp;
    const ScopedTempDir& temp = privateTemp.Folder();
    ScopedTempDir elsewhere;
    elsewhere.Write("target/font-01.ttf", "font");
    const std::vector<std::pair<std::string, std::string>> kFont = {{"font-01.ttf", "font"}};

    ForkedProcess deadRun;
    const std::string dead = StartRunWithFolder(deadRun, "vellora-fonts-", kFont);
    ASSERT_FALSE(dead.empty());
    deadRun.Kill();
    ForkedProcess livingRun;
    const std::string alive = StartRunWithFolder(livingRun, "vellora-fonts-", kFont);
    ASSERT_FALSE(alive.empty());
    ForkedProcess otherKind;
    const std::string other = StartRunWithFolder(otherKind, "vellora-update-", kFont);
    ASSERT_FALSE(other.empty());
    otherKind.Kill();
    // Not made by a run: a folder of the customer's own named alike, and
    // one named like a run's folder with its letters changed.
    temp.Write("vellora-fonts-kunde/font-01.ttf", "font");
    std::string changed = MakeOwnFolderName("vellora-fonts-");
    changed.back() = changed.back() == 'a' ? 'b' : 'a';
    temp.Write(changed + "/font-01.ttf", "font");
    // A link named like a dead run's folder is never followed.
    const std::string link = MakeOwnFolderName("vellora-fonts-");
    ASSERT_EQ(::symlink(elsewhere.File("target").c_str(), temp.File(link).c_str()), 0);

    RemoveLeftoverFontFolders();

    EXPECT_FALSE(IsThere(temp.File(dead)));
    EXPECT_TRUE(IsThere(temp.File(alive + "/font-01.ttf"))) << "its run holds it";
    EXPECT_TRUE(IsThere(temp.File(other + "/font-01.ttf"))) << "another kind of folder";
    EXPECT_TRUE(IsThere(temp.File("vellora-fonts-kunde/font-01.ttf")));
    EXPECT_TRUE(IsThere(temp.File(changed + "/font-01.ttf")));
    EXPECT_TRUE(IsThere(temp.File(link)));
    EXPECT_TRUE(IsThere(elsewhere.File("target/font-01.ttf")));

    // Once its run is gone, the folder goes at the next clean-up too.
    livingRun.Kill();
    RemoveLeftoverFontFolders();
    EXPECT_FALSE(IsThere(temp.File(alive)));
}

} // namespace
