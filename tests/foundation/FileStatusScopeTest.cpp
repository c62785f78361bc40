// The per-task file-status scope: its number on each thread, and file looks
// relative to the folder that answer as stat(2) does, inside a scope and
// outside.

#include "foundation/platform/FileStatusScope.h"

#include "tests/support/ScopedTempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <memory>
#include <string>
#include <thread>

namespace {

// Sets access and modification time alike, to whole seconds. With flags 0 a link is followed, so
// the time lands on its target.
bool SetFileTime(const std::string& path, int64_t seconds)
{
    const timespec times[2] = {{time_t(seconds), 0}, {time_t(seconds), 0}};
    return utimensat(AT_FDCWD, path.c_str(), times, 0) == 0;
}

} // namespace

// 0 stands for no scope. A nested scope reports the outer one's number, and its end leaves that
// number in force.
TEST(FileStatusScopeTest, EachOutermostScopeHasItsOwnNumberOnItsThread)
{
    EXPECT_EQ(FileStatusScope::Current(), 0u);
    uint64_t first;
    {
        FileStatusScope outer;
        first = FileStatusScope::Current();
        EXPECT_NE(first, 0u);
        {
            FileStatusScope nested;
            EXPECT_EQ(FileStatusScope::Current(), first);
        }
        EXPECT_EQ(FileStatusScope::Current(), first);
        // Starts at 1 so that the expected 0 can only have been written by the other thread, which
        // has no scope although this one does.
        uint64_t elsewhere = 1;
        std::thread other([&elsewhere] { elsewhere = FileStatusScope::Current(); });
        other.join();
        EXPECT_EQ(elsewhere, 0u);
    }
    EXPECT_EQ(FileStatusScope::Current(), 0u);
    FileStatusScope next;
    // The first scope has ended by now, yet its number is not handed out again to the next one.
    EXPECT_NE(FileStatusScope::Current(), first);
}

TEST(FileStatusScopeTest, LooksAnswerAsTheFileSystemDoes)
{
    ScopedTempDir dir;
    ASSERT_TRUE(SetFileTime(dir.Write("bild.jpg", "x"), 1600000000));
    ASSERT_EQ(symlink(dir.File("bild.jpg").c_str(), dir.File("link.jpg").c_str()), 0);
    // The target weg.jpg is never created, so this link leads nowhere.
    ASSERT_EQ(symlink(dir.File("weg.jpg").c_str(), dir.File("kaputt.jpg").c_str()), 0);
    ASSERT_EQ(mkdir(dir.File("ordner").c_str(), 0755), 0);
    struct Case {
        std::string path;
        bool exists;
        int64_t seconds;
    };
    // Only what resolves to a regular file counts as existing here; a folder answers like a
    // missing file, with 0 seconds.
    const Case kCases[] = {
        {dir.File("bild.jpg"), true, 1600000000},
        {dir.File("link.jpg"), true, 1600000000}, // the link's target
        {dir.File("kaputt.jpg"), false, 0},
        {dir.File("ordner"), false, 0},
        {dir.File("fehlt.jpg"), false, 0},
        {dir.File("fehlt/bild.jpg"), false, 0},
        {dir.File("bild.jpg/x"), false, 0},
        {dir.File("ordner/"), false, 0},
        {"/", false, 0},
    };
    for (const bool inScope : {false, true}) {
        std::unique_ptr<FileStatusScope> scope;
        if (inScope)
            scope = std::make_unique<FileStatusScope>();
        for (const Case& c : kCases) {
            SCOPED_TRACE(c.path + (inScope ? " in a scope" : ""));
            // Starting at -1 shows that a failed look writes 0 and does not leave the caller's
            // value in place.
            int64_t seconds = -1;
            EXPECT_EQ(FileStatusScope::LookAt(c.path, &seconds), c.exists);
            EXPECT_EQ(seconds, c.seconds);
        }
    }
    // Every look in a scope is a fresh one: the scope keeps the folder, not
    // what was found in it.
    FileStatusScope scope;
    int64_t seconds = 0;
    ASSERT_TRUE(FileStatusScope::LookAt(dir.File("bild.jpg"), &seconds));
    // The time moves by 100 seconds and the file then disappears, both while the scope stays open,
    // so an answer remembered from the first look would show.
    ASSERT_TRUE(SetFileTime(dir.File("bild.jpg"), 1600000100));
    ASSERT_TRUE(FileStatusScope::LookAt(dir.File("bild.jpg"), &seconds));
    EXPECT_EQ(seconds, 1600000100);
    ASSERT_EQ(unlink(dir.File("bild.jpg").c_str()), 0);
    EXPECT_FALSE(FileStatusScope::LookAt(dir.File("bild.jpg"), &seconds));
}
