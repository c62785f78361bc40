/*
 * Checks how the temporary folder is chosen from the environment and cached, and how unique
 * private folders are created inside it. The tests set their variables first and then create a
 * FreshTempCache, because a folder cached earlier would hide the new values. Creation is tested
 * with real names, with scripted names that are already taken, and in places where no folder can
 * be made, where the answer is an empty string.
 */
#include "foundation/platform/TempFolder.h"

#include "tests/foundation/FolderListing.h"
#include "tests/foundation/LockedFolder.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScopedTempDir.h"
#include "tests/support/TextFixtures.h"

#include <gtest/gtest.h>
#include <wx/filename.h>

#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using fixtures::U8;

// A folder, and no link to one.
bool IsFolderItself(const std::string& path)
{
    struct stat st {};
    // lstat looks at the entry itself, so a link to a folder fails S_ISDIR. This holds for a path
    // without a closing slash, as a slash makes the system follow the link.
    return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Puts the temporary-folder cache back to the test's environment.
class FreshTempCache {
public:
    FreshTempCache() { ResetTempDirectoryCacheForTesting(); }
    // Declared after the variables and so destroyed before them. No lookup happens in between, so
    // the next one starts from the restored environment.
    ~FreshTempCache() { ResetTempDirectoryCacheForTesting(); }
};

} // namespace

TEST(TempDirectoryTest, EnvironmentTable)
{
    struct Case {
        const char* tmpdir;
        const char* tmp;
        const char* temp;
        const char* expected; // null: the system's folder
    };
    // The order is TMPDIR, TMP, TEMP: with all three set "/a/b" wins, and an empty TMPDIR passes
    // the choice on to TMP. A closing slash is added only where it is missing. A null entry stands
    // for a variable that is not set.
    const Case cases[] = {
        {"", "/data/tmp", nullptr, "/data/tmp/"},     // an empty TMPDIR counts as unset
        {nullptr, "/data/tmp/", nullptr, "/data/tmp/"}, // no second '/'
        {"/a/b", "/c", "/d", "/a/b/"},
        {nullptr, nullptr, "/x//y", "/x//y/"},          // slashes are kept as they are
        {nullptr, nullptr, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        ScopedEnv tmpdir("TMPDIR", c.tmpdir);
        ScopedEnv tmp("TMP", c.tmp);
        ScopedEnv temp("TEMP", c.temp);
        FreshTempCache fresh;
        const wxString folder = wxString::FromUTF8(GetTempDirectory());
        if (c.expected) {
            EXPECT_EQ(U8(folder), c.expected);
        } else {
            EXPECT_EQ(folder, wxFileName::GetTempDir() + "/");
        }
        EXPECT_TRUE(folder.EndsWith(wxS("/")));
        EXPECT_FALSE(folder.EndsWith(wxS("//")));
    }
}

TEST(TempDirectoryTest, CachedUntilReset)
{
    ScopedEnv tmpdir("TMPDIR", "/first");
    FreshTempCache fresh;
    EXPECT_EQ(GetTempDirectory(), "/first/");
    // The variable changes but the cache is not reset, so the first answer must stay.
    ScopedEnv later("TMPDIR", "/second");
    EXPECT_EQ(GetTempDirectory(), "/first/");
}

TEST(UniqueTempDirectoryTest, TwoCallsGiveTwoPrivateFolders)
{
    ScopedTempDir dir;
    ScopedEnv tmpdir("TMPDIR", dir.Path().c_str());
    FreshTempCache fresh;

    const std::string first = CreateUniqueTempDirectory("vellora-update-");
    const std::string second = CreateUniqueTempDirectory("vellora-update-");
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    EXPECT_NE(first, second);
    for (const std::string& path : {first, second}) {
        // Searching backwards from position 0 can match only at the start, so this tests for the
        // prefix.
        EXPECT_EQ(path.rfind(dir.Path() + "vellora-update-", 0), 0u) << path;
        EXPECT_EQ(path.back(), '/');
        ASSERT_TRUE(IsFolderItself(path));
        struct stat st {};
        ::stat(path.c_str(), &st);
        // The mask includes the set-id and sticky bits, so exactly 0700 is required and nothing
        // beyond it.
        EXPECT_EQ(st.st_mode & 07777, 0700u);
    }
}

TEST(UniqueTempDirectoryTest, NeverReturnsWhatAlreadyExists)
{
    // The mended fault: predictable names in a shared folder let another user
    // plant a folder or a link that the program would then write into.
    ScopedTempDir dir;
    ScopedTempDir elsewhere;
    ScopedEnv tmpdir("TMPDIR", dir.Path().c_str());
    FreshTempCache fresh;
    ::mkdir(dir.File("p-taken").c_str(), 0777);
    ::symlink(elsewhere.Path().c_str(), dir.File("p-link").c_str());
    ::symlink(dir.File("nowhere").c_str(), dir.File("p-dangling").c_str());

    // The first three names meet an existing folder, a link to a folder and a link to nowhere; the
    // fourth is free. The source below starts over if more names are drawn.
    std::vector<std::string> names = {"taken", "link", "dangling", "free"};
    size_t next = 0;
    SetTempNameSourceForTesting([&] { return names[next++ % names.size()]; });
    const std::string folder = CreateUniqueTempDirectory("p-");
    // The source refers to local variables, so it must be removed before they go out of scope; it
    // would otherwise also affect later tests.
    SetTempNameSourceForTesting(nullptr);

    EXPECT_EQ(folder, dir.Path() + "p-free/");
    // Each refused name costs one draw, so the free one is the fourth.
    EXPECT_EQ(next, 4u);
    EXPECT_TRUE(IsFolderItself(dir.File("p-free")));
    // Neither link was followed: the folder behind the first stays empty and the target of the
    // second is not created.
    EXPECT_TRUE(ListingOrder(elsewhere.Path()).empty());
    EXPECT_FALSE(FileExists(dir.File("nowhere")));
}

TEST(UniqueTempDirectoryTest, UnusableTemporaryFolderGivesEmpty)
{
    ScopedTempDir dir;
    dir.Write("a-file", "x");
    // One path is a regular file and the other lies below a folder that does not exist; missing
    // parents are not created.
    for (const std::string& tmp : {dir.File("a-file"), dir.File("missing/deeper")}) {
        ScopedEnv tmpdir("TMPDIR", tmp.c_str());
        FreshTempCache fresh;
        EXPECT_EQ(CreateUniqueTempDirectory("p"), "") << tmp;
    }
}

TEST(UniqueTempDirectoryFaultTest, UnwritableTemporaryFolderGivesEmpty)
{
    ScopedTempDir dir;
    ::mkdir(dir.File("locked").c_str(), 0700);
    LockedFolder lock(dir.File("locked"));
    // Permissions do not bind a privileged user, so the test is skipped where the lock has no
    // effect.
    if (!lock.IsLocked())
        GTEST_SKIP() << lock.WhyNot();
    ScopedEnv tmpdir("TMPDIR", dir.File("locked").c_str());
    FreshTempCache fresh;
    EXPECT_EQ(CreateUniqueTempDirectory("p"), "");
}

TEST(DiskSpaceTest, TheTemporaryFolderHasRoom)
{
    ScopedTempDir dir;
    ScopedEnv tmpdir("TMPDIR", dir.Path().c_str());
    FreshTempCache fresh;
    // The amount depends on the machine, so the test can only require that it is not zero.
    EXPECT_GT(GetFreeDiskSpaceMB(), 0u);
}
