// What file-status scopes remember between them: an unchanged folder is
// answered from memory, and every kind of change made before a scope opens
// is seen by it, through whichever path it was made; what the watch cannot
// vouch for (links, hard-linked files, folders it cannot watch, folders on
// file systems it does not trust, lost events) is looked at each time.

#include "render/FileStatusScope.h"

#include "foundation/platform/FileWatch.h"
#include "tests/support/ScopedTempDir.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <thread>

namespace {

struct Look {
    bool exists;
    int64_t seconds;
    bool operator==(const Look& other) const
    {
        return exists == other.exists && seconds == other.seconds;
    }
};

std::ostream& operator<<(std::ostream& out, const Look& look)
{
    return out << (look.exists ? "exists, " : "missing, ") << look.seconds;
}

// The answer of a scope of its own.
Look LookInScope(const std::string& path)
{
    FileStatusScope scope;
    Look look;
    look.exists = FileStatusScope::LookAt(path, &look.seconds);
    return look;
}

// What the file system says, without any scope.
Look Truth(const std::string& path)
{
    struct stat info;
    if (stat(path.c_str(), &info) != 0 || S_ISDIR(info.st_mode))
        return {false, 0};
    return {true, int64_t(info.st_mtim.tv_sec)};
}

void Touch(const std::string& path, time_t seconds)
{
    const struct timespec times[2] = {{seconds, 0}, {seconds, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
}

void WriteWithTime(const ScopedTempDir& dir, const std::string& name, time_t seconds)
{
    Touch(dir.Write(name, "picture"), seconds);
}

// The folder as listed by a scope, and as readdir tells it.
using Entries = std::map<std::string, unsigned char>;

Entries ListInScope(const std::string& folder)
{
    FileStatusScope scope;
    Entries entries;
    EXPECT_TRUE(FileStatusScope::ListFolder(
        folder, [&](const char* name, unsigned char type) { entries[name] = type; }));
    return entries;
}

Entries ListTruth(const std::string& folder)
{
    Entries entries;
    DIR* directory = opendir(folder.c_str());
    EXPECT_NE(directory, nullptr);
    while (const dirent* entry = directory ? readdir(directory) : nullptr)
        entries[entry->d_name] = entry->d_type;
    if (directory)
        closedir(directory);
    return entries;
}

bool Watchable(const std::string& folder)
{
    const int fd = open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    const bool local = FileWatch::SeesEveryChange(fd);
    close(fd);
    return local;
}

} // namespace

TEST(FileStatusScopeTest, AnUnchangedFolderIsAnsweredFromMemory)
{
    ScopedTempDir dir;
    if (!Watchable(dir.Path()))
        GTEST_SKIP() << "the temporary folder is on a file system the watch does not trust";
    WriteWithTime(dir, "da.jpg", 1600000000);
    const std::string there = dir.File("da.jpg");
    const std::string missing = dir.File("fehlt.jpg");

    EXPECT_EQ(LookInScope(there), (Look{true, 1600000000}));
    EXPECT_EQ(LookInScope(missing), (Look{false, 0}));
    EXPECT_EQ(ListInScope(dir.Path()), ListTruth(dir.Path()));

    const uint64_t looks = FileStatusScope::LooksOnThisThread();
    EXPECT_EQ(LookInScope(there), (Look{true, 1600000000}));
    EXPECT_EQ(LookInScope(missing), (Look{false, 0}));
    EXPECT_EQ(ListInScope(dir.Path()), ListTruth(dir.Path()));
    {
        FileStatusScope scope;
        bool exists = false;
        ASSERT_TRUE(FileStatusScope::AnswerExists(there, &exists));
        EXPECT_TRUE(exists);
        ASSERT_TRUE(FileStatusScope::AnswerExists(missing, &exists));
        EXPECT_FALSE(exists);
    }
    EXPECT_EQ(FileStatusScope::LooksOnThisThread(), looks);

    // A stamped answer stands in later scopes while its file is unchanged,
    // and only inside a scope; a change to another file of the folder leaves
    // it standing, a change to the file itself or to the folder voids it.
    uint64_t stamp = 0;
    {
        FileStatusScope scope;
        int64_t seconds = 0;
        EXPECT_TRUE(FileStatusScope::LookAt(there, &seconds, &stamp));
        EXPECT_NE(stamp, 0u);
    }
    {
        FileStatusScope scope;
        EXPECT_TRUE(FileStatusScope::IsUnchanged(there, stamp));
        EXPECT_FALSE(FileStatusScope::IsUnchanged(there, 0));
    }
    EXPECT_FALSE(FileStatusScope::IsUnchanged(there, stamp));
    WriteWithTime(dir, "nachbar.jpg", 1600000000);
    {
        FileStatusScope scope;
        EXPECT_TRUE(FileStatusScope::IsUnchanged(there, stamp));
        EXPECT_FALSE(FileStatusScope::IsUnchanged(dir.File("nachbar.jpg"), stamp));
    }
    Touch(there, 1600000100);
    {
        FileStatusScope scope;
        EXPECT_FALSE(FileStatusScope::IsUnchanged(there, stamp));
        EXPECT_TRUE(FileStatusScope::IsUnchanged(missing, stamp));
        int64_t seconds = 0;
        uint64_t again = 0;
        EXPECT_TRUE(FileStatusScope::LookAt(there, &seconds, &again));
        EXPECT_EQ(seconds, 1600000100);
        EXPECT_NE(again, stamp);
        EXPECT_TRUE(FileStatusScope::IsUnchanged(there, again));
        stamp = again;
    }
    // The folder's own change voids every answer.
    ASSERT_EQ(chmod(dir.Path().c_str(), 0750), 0);
    {
        FileStatusScope scope;
        EXPECT_FALSE(FileStatusScope::IsUnchanged(there, stamp));
        EXPECT_FALSE(FileStatusScope::IsUnchanged(missing, stamp));
    }
}

TEST(FileStatusScopeTest, ManyChangedNamesVoidOlderAnswersByStamp)
{
    ScopedTempDir dir;
    if (!Watchable(dir.Path()))
        GTEST_SKIP() << "the temporary folder is on a file system the watch does not trust";
    WriteWithTime(dir, "da.jpg", 1600000000);
    const std::string there = dir.File("da.jpg");
    uint64_t stamp = 0;
    {
        FileStatusScope scope;
        int64_t seconds = 0;
        ASSERT_TRUE(FileStatusScope::LookAt(there, &seconds, &stamp));
    }
    // A few changed names are told apart; past the folder's log of changed
    // names, older answers are looked at again.
    for (int i = 0; i < 8; ++i)
        dir.Write("neu-" + std::to_string(i) + ".jpg", "x");
    {
        FileStatusScope scope;
        EXPECT_TRUE(FileStatusScope::IsUnchanged(there, stamp));
    }
    for (int i = 0; i < 200; ++i)
        dir.Write("neu-" + std::to_string(i) + ".jpg", "x");
    {
        FileStatusScope scope;
        EXPECT_FALSE(FileStatusScope::IsUnchanged(there, stamp));
        EXPECT_EQ(LookInScope(there), (Look{true, 1600000000}));
    }
}

TEST(FileStatusScopeTest, TheNextScopeSeesEveryChange)
{
    struct Case {
        const char* what;
        // Makes the files before the first look; `path` is what is looked at.
        std::function<void(const ScopedTempDir&)> before;
        const char* path;
        std::function<void(const ScopedTempDir&)> change;
    };
    const Case cases[] = {
        {"written", [](const ScopedTempDir& d) { WriteWithTime(d, "a.jpg", 1600000000); }, "a.jpg",
         [](const ScopedTempDir& d) { d.Write("a.jpg", "another picture"); }},
        {"touched", [](const ScopedTempDir& d) { WriteWithTime(d, "a.jpg", 1600000000); }, "a.jpg",
         [](const ScopedTempDir& d) { Touch(d.File("a.jpg"), 1600000100); }},
        {"replaced by a rename",
         [](const ScopedTempDir& d) {
             WriteWithTime(d, "a.jpg", 1600000000);
             WriteWithTime(d, "b.jpg", 1600000200);
         },
         "a.jpg",
         [](const ScopedTempDir& d) {
             ASSERT_EQ(rename(d.File("b.jpg").c_str(), d.File("a.jpg").c_str()), 0);
         }},
        {"removed", [](const ScopedTempDir& d) { WriteWithTime(d, "a.jpg", 1600000000); }, "a.jpg",
         [](const ScopedTempDir& d) { ASSERT_EQ(unlink(d.File("a.jpg").c_str()), 0); }},
        {"created after it was missing", [](const ScopedTempDir&) {}, "a.jpg",
         [](const ScopedTempDir& d) { WriteWithTime(d, "a.jpg", 1600000300); }},
        {"replaced by a folder", [](const ScopedTempDir& d) { WriteWithTime(d, "a.jpg", 1600000000); },
         "a.jpg",
         [](const ScopedTempDir& d) {
             ASSERT_EQ(unlink(d.File("a.jpg").c_str()), 0);
             ASSERT_EQ(mkdir(d.File("a.jpg").c_str(), 0755), 0);
         }},
        {"replaced by a link",
         [](const ScopedTempDir& d) {
             WriteWithTime(d, "a.jpg", 1600000000);
             WriteWithTime(d, "anderswo/z.jpg", 1600000400);
         },
         "a.jpg",
         [](const ScopedTempDir& d) {
             ASSERT_EQ(unlink(d.File("a.jpg").c_str()), 0);
             ASSERT_EQ(symlink(d.File("anderswo/z.jpg").c_str(), d.File("a.jpg").c_str()), 0);
         }},
        // Changes this folder hears nothing of: the answers were never kept.
        {"a link's target touched",
         [](const ScopedTempDir& d) {
             WriteWithTime(d, "anderswo/z.jpg", 1600000000);
             ASSERT_EQ(symlink(d.File("anderswo/z.jpg").c_str(), d.File("a.jpg").c_str()), 0);
         },
         "a.jpg", [](const ScopedTempDir& d) { Touch(d.File("anderswo/z.jpg"), 1600000500); }},
        {"a hard-linked file touched through its other folder",
         [](const ScopedTempDir& d) {
             WriteWithTime(d, "anderswo/z.jpg", 1600000000);
             ASSERT_EQ(link(d.File("anderswo/z.jpg").c_str(), d.File("a.jpg").c_str()), 0);
         },
         "a.jpg", [](const ScopedTempDir& d) { Touch(d.File("anderswo/z.jpg"), 1600000600); }},
        {"its folder renamed and another made at its path",
         [](const ScopedTempDir& d) { WriteWithTime(d, "f/a.jpg", 1600000000); }, "f/a.jpg",
         [](const ScopedTempDir& d) {
             ASSERT_EQ(rename(d.File("f").c_str(), d.File("f-alt").c_str()), 0);
             WriteWithTime(d, "f/a.jpg", 1600000700);
         }},
        {"an ancestor renamed and another made at its path",
         [](const ScopedTempDir& d) { WriteWithTime(d, "oben/f/a.jpg", 1600000000); }, "oben/f/a.jpg",
         [](const ScopedTempDir& d) {
             ASSERT_EQ(rename(d.File("oben").c_str(), d.File("oben-alt").c_str()), 0);
             WriteWithTime(d, "oben/f/a.jpg", 1600000800);
         }},
        {"a folder link swapped",
         [](const ScopedTempDir& d) {
             WriteWithTime(d, "eins/a.jpg", 1600000000);
             WriteWithTime(d, "zwei/a.jpg", 1600000900);
             ASSERT_EQ(symlink(d.File("eins").c_str(), d.File("hier").c_str()), 0);
         },
         "hier/a.jpg",
         [](const ScopedTempDir& d) {
             ASSERT_EQ(symlink(d.File("zwei").c_str(), d.File("neu").c_str()), 0);
             ASSERT_EQ(rename(d.File("neu").c_str(), d.File("hier").c_str()), 0);
         }},
        {"its folder removed", [](const ScopedTempDir& d) { WriteWithTime(d, "f/a.jpg", 1600000000); },
         "f/a.jpg",
         [](const ScopedTempDir& d) {
             ASSERT_EQ(unlink(d.File("f/a.jpg").c_str()), 0);
             ASSERT_EQ(rmdir(d.File("f").c_str()), 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScopedTempDir dir;
        ASSERT_EQ(mkdir(dir.File("anderswo").c_str(), 0755), 0);
        c.before(dir);
        const std::string path = dir.File(c.path);
        const Look first = LookInScope(path);
        EXPECT_EQ(first, Truth(path));
        EXPECT_EQ(LookInScope(path), first); // kept or looked at again: the same
        // Stamped answers, as a proxy keeps them from one scope to the next.
        uint64_t lookStamp = 0;
        uint64_t existsStamp = 0;
        {
            FileStatusScope scope;
            Look look;
            look.exists = FileStatusScope::LookAt(path, &look.seconds, &lookStamp);
            EXPECT_EQ(look, first);
            bool exists = false;
            if (FileStatusScope::AnswerExists(path, &exists, &existsStamp))
                EXPECT_EQ(exists, first.exists);
        }
        c.change(dir);
        ASSERT_FALSE(Truth(path) == first) << "the change changes nothing";
        {
            FileStatusScope scope;
            EXPECT_FALSE(FileStatusScope::IsUnchanged(path, lookStamp));
            EXPECT_FALSE(FileStatusScope::IsUnchanged(path, existsStamp));
        }
        EXPECT_EQ(LookInScope(path), Truth(path));
        EXPECT_EQ(LookInScope(path), Truth(path));
    }
}

TEST(FileStatusScopeTest, AKeptListingFollowsTheFolder)
{
    ScopedTempDir dir;
    dir.Write("bleibt.jpg", "x");
    dir.Write("geht.jpg", "x");
    dir.Write("wird-link.jpg", "x");
    dir.Write("quelle.jpg", "x");
    ASSERT_EQ(mkdir(dir.File("unter").c_str(), 0755), 0);
    EXPECT_EQ(ListInScope(dir.Path()), ListTruth(dir.Path()));

    dir.Write("neu.jpg", "x");
    ASSERT_EQ(unlink(dir.File("geht.jpg").c_str()), 0);
    ASSERT_EQ(unlink(dir.File("wird-link.jpg").c_str()), 0);
    ASSERT_EQ(symlink("bleibt.jpg", dir.File("wird-link.jpg").c_str()), 0);
    ASSERT_EQ(rename(dir.File("quelle.jpg").c_str(), dir.File("ziel.jpg").c_str()), 0);
    ASSERT_EQ(rmdir(dir.File("unter").c_str()), 0);
    dir.Write("unter", "now a file");
    EXPECT_EQ(ListInScope(dir.Path()), ListTruth(dir.Path()));

    // Existence answers from the kept listing follow it too; a link's
    // answer is left to a look at the link.
    FileStatusScope scope;
    const char* names[] = {"bleibt.jpg", "geht.jpg", "quelle.jpg", "ziel.jpg", "neu.jpg", "unter"};
    for (const char* name : names) {
        bool exists = false;
        ASSERT_TRUE(FileStatusScope::AnswerExists(dir.File(name), &exists)) << name;
        EXPECT_EQ(exists, Truth(dir.File(name)).exists) << name;
    }
    bool exists = false;
    EXPECT_FALSE(FileStatusScope::AnswerExists(dir.File("wird-link.jpg"), &exists));
    // Changes within a scope are not taken in, but a listing asked for
    // takes in what was reported so far.
    dir.Write("spaet.jpg", "x");
    EXPECT_EQ(ListInScope(dir.Path()), ListTruth(dir.Path()));
}

TEST(FileStatusScopeTest, WhatTheWatchCannotVouchForIsLookedAtEachTime)
{
    ScopedTempDir dir;
    WriteWithTime(dir, "z.jpg", 1600000000);
    ASSERT_EQ(link(dir.File("z.jpg").c_str(), dir.File("zwilling.jpg").c_str()), 0);
    ASSERT_EQ(symlink("z.jpg", dir.File("verweis.jpg").c_str()), 0);
    ASSERT_EQ(mkdir(dir.File("ohne-wache").c_str(), 0755), 0);
    WriteWithTime(dir, "ohne-wache/a.jpg", 1600000000);

    struct Case {
        const char* what;
        std::string path;
        bool watchingAllowed;
    };
    const Case cases[] = {
        {"a hard-linked file", dir.File("zwilling.jpg"), true},
        {"a link", dir.File("verweis.jpg"), true},
        {"a folder that cannot be watched", dir.File("ohne-wache/a.jpg"), false},
        {"a file system the watch does not trust", "/proc/self/status", true},
    };
    for (const Case& c : cases) {
        FileWatch::Get().SetWatchingAllowed(c.watchingAllowed);
        LookInScope(c.path);
        const uint64_t looks = FileStatusScope::LooksOnThisThread();
        EXPECT_TRUE(LookInScope(c.path).exists) << c.what;
        EXPECT_GT(FileStatusScope::LooksOnThisThread(), looks) << c.what;
        {
            // Nor is a time answer stamped to stand in a later scope.
            FileStatusScope scope;
            int64_t seconds = 0;
            uint64_t stamp = 1;
            FileStatusScope::LookAt(c.path, &seconds, &stamp);
            EXPECT_EQ(stamp, 0u) << c.what;
        }
        FileWatch::Get().SetWatchingAllowed(true);
    }

    // A folder that could not be watched when first asked: a change is seen.
    ScopedTempDir other;
    WriteWithTime(other, "a.jpg", 1600000000);
    FileWatch::Get().SetWatchingAllowed(false);
    EXPECT_EQ(LookInScope(other.File("a.jpg")), (Look{true, 1600000000}));
    Touch(other.File("a.jpg"), 1600000100);
    EXPECT_EQ(LookInScope(other.File("a.jpg")), (Look{true, 1600000100}));
    FileWatch::Get().SetWatchingAllowed(true);

    // A file that comes and goes where no watch hears it: a descriptor of
    // this process under /proc.
    const int fd = open(dir.File("z.jpg").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    const std::string entry = "/proc/self/fd/" + std::to_string(fd);
    EXPECT_TRUE(LookInScope(entry).exists);
    close(fd);
    EXPECT_FALSE(LookInScope(entry).exists);
}

TEST(FileStatusScopeTest, LostChangesForgetEverything)
{
    int limit = 0;
    std::ifstream("/proc/sys/fs/inotify/max_queued_events") >> limit;
    if (limit <= 0 || limit > 200000)
        GTEST_SKIP() << "cannot fill the change queue here (" << limit << ")";
    ScopedTempDir dir;
    WriteWithTime(dir, "a.jpg", 1600000000);
    WriteWithTime(dir, "x.jpg", 1600000000);
    WriteWithTime(dir, "y.jpg", 1600000000);
    EXPECT_EQ(LookInScope(dir.File("a.jpg")), (Look{true, 1600000000}));

    // Alternating names are not merged into one event: the queue fills up,
    // and the change of a.jpg comes after it is full.
    for (int i = 0; i <= limit / 2 + 8; ++i) {
        Touch(dir.File("x.jpg"), 1600000000 + i);
        Touch(dir.File("y.jpg"), 1600000000 + i);
    }
    Touch(dir.File("a.jpg"), 1600000100);
    EXPECT_EQ(LookInScope(dir.File("a.jpg")), (Look{true, 1600000100}));
}

TEST(FileStatusScopeTest, AScopeOnAnotherThreadLeavesTheChangeForThisOne)
{
    ScopedTempDir dir;
    WriteWithTime(dir, "a.jpg", 1600000000);
    const std::string path = dir.File("a.jpg");
    EXPECT_EQ(LookInScope(path), (Look{true, 1600000000}));
    Touch(path, 1600000100);
    // The other thread's scope takes the report in first.
    Look seenThere{false, 0};
    std::thread other([&] { seenThere = LookInScope(path); });
    other.join();
    EXPECT_EQ(seenThere, (Look{true, 1600000100}));
    EXPECT_EQ(LookInScope(path), (Look{true, 1600000100}));
}
