// The process's folder watch: which changes it reports, that two paths of
// one folder share a watch, that it never blocks, and the file systems it
// trusts.

#include "foundation/platform/FileWatch.h"
#include "tests/support/ScopedTempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

// A descriptor that closes itself.
struct Fd {
    // By default O_PATH gives only a reference to the folder, for which no read permission on it
    // is needed, and O_DIRECTORY makes the open fail for anything else. A failed open leaves fd at
    // -1.
    explicit Fd(const std::string& path, int flags = O_PATH | O_DIRECTORY)
        : fd(open(path.c_str(), flags | O_CLOEXEC))
    {
    }
    ~Fd()
    {
        // After a failed open there is nothing to close.
        if (fd >= 0)
            close(fd);
    }
    int fd;
};

// Takes everything that is waiting. The watch object is shared by the whole process, so tests also
// call this just to clear out events that would otherwise turn up in a later check.
std::vector<FileWatch::Event> Pending()
{
    std::vector<FileWatch::Event> events;
    FileWatch::Get().ReadEvents(&events);
    return events;
}

// Looks for one event that matches in all three parts and ignores additional ones, since a single
// change may be reported more than once. An empty name stands for the watched folder itself.
bool Reports(const std::vector<FileWatch::Event>& events, int watch, FileWatch::EventKind kind,
             const std::string& name = std::string())
{
    for (const auto& event : events)
        if (event.watch == watch && event.kind == kind && event.name == name)
            return true;
    return false;
}

} // namespace

TEST(FileWatchTest, ReportsEachKindOfChangeByName)
{
    ScopedTempDir dir;
    dir.Write("alt.jpg", "a");
    dir.Write("weg.jpg", "b");
    dir.Write("quelle.jpg", "c");
    const std::string sub = dir.File("unter");
    ASSERT_EQ(mkdir(sub.c_str(), 0755), 0);
    Fd folder(dir.Path());
    FileWatch& watch = FileWatch::Get();
    const int id = watch.Watch(folder.fd);
    ASSERT_GE(id, 0);
    Pending(); // whatever other watches had waiting

    struct Case {
        const char* what;
        std::function<void()> change;
        const char* name;
    };
    const struct timespec times[2] = {{1600000000, 0}, {1600000000, 0}};
    // The order matters, as the cases work on the same folder: alt.jpg is written and touched
    // before quelle.jpg is renamed over it, and the link is made to the result.
    const Case cases[] = {
        {"created", [&] { dir.Write("neu.jpg", "x"); }, "neu.jpg"},
        {"written", [&] { dir.Write("alt.jpg", "longer"); }, "alt.jpg"},
        {"touched", [&] { ASSERT_EQ(utimensat(AT_FDCWD, dir.File("alt.jpg").c_str(), times, 0), 0); },
         "alt.jpg"},
        {"removed", [&] { ASSERT_EQ(unlink(dir.File("weg.jpg").c_str()), 0); }, "weg.jpg"},
        {"renamed over",
         [&] { ASSERT_EQ(rename(dir.File("quelle.jpg").c_str(), dir.File("alt.jpg").c_str()), 0); },
         "alt.jpg"},
        {"link made", [&] { ASSERT_EQ(symlink("alt.jpg", dir.File("verweis.jpg").c_str()), 0); },
         "verweis.jpg"},
        {"sub-folder removed", [&] { ASSERT_EQ(rmdir(sub.c_str()), 0); }, "unter"},
        {"the folder's own rights", [&] { ASSERT_EQ(chmod(dir.Path().c_str(), 0750), 0); }, ""},
    };
    for (const Case& c : cases) {
        c.change();
        // Events are read after every change, so the report of an earlier change to alt.jpg cannot
        // satisfy a later case with that name.
        EXPECT_TRUE(Reports(Pending(), id, FileWatch::EventKind::kChanged, c.name)) << c.what;
    }
    // Nothing waiting: the read comes back at once with nothing.
    EXPECT_TRUE(Pending().empty());
    watch.Unwatch(id);
    // Giving up a watch is itself reported as the folder being gone, under the old number.
    EXPECT_TRUE(Reports(Pending(), id, FileWatch::EventKind::kFolderGone));
}

TEST(FileWatchTest, TwoPathsOfOneFolderShareAWatch)
{
    ScopedTempDir dir;
    ASSERT_EQ(mkdir(dir.File("bilder").c_str(), 0755), 0);
    ASSERT_EQ(symlink(dir.File("bilder").c_str(), dir.File("auch").c_str()), 0);
    Fd direct(dir.File("bilder"));
    // Opened without O_NOFOLLOW, so this descriptor refers to the folder behind the link.
    Fd viaLink(dir.File("auch"));
    FileWatch& watch = FileWatch::Get();
    const int first = watch.Watch(direct.fd);
    ASSERT_GE(first, 0);
    EXPECT_EQ(watch.Watch(viaLink.fd), first);
    // Both calls returned one number, and one Unwatch is made for it. The read after it clears the
    // resulting event for the next test.
    watch.Unwatch(first);
    Pending();
}

TEST(FileWatchTest, ReportsTheFolderGoingAway)
{
    struct Case {
        const char* what;
        std::function<void(const ScopedTempDir&)> away;
    };
    const Case cases[] = {
        {"removed", [](const ScopedTempDir& dir) { ASSERT_EQ(rmdir(dir.File("f").c_str()), 0); }},
        {"renamed",
         [](const ScopedTempDir& dir) {
             ASSERT_EQ(rename(dir.File("f").c_str(), dir.File("g").c_str()), 0);
         }},
    };
    for (const Case& c : cases) {
        ScopedTempDir dir;
        ASSERT_EQ(mkdir(dir.File("f").c_str(), 0755), 0);
        int id;
        {
            // The descriptor is closed at the end of this block, before the folder goes away, so
            // the report cannot depend on keeping it open.
            Fd folder(dir.File("f"));
            id = FileWatch::Get().Watch(folder.fd);
        }
        ASSERT_GE(id, 0);
        Pending();
        c.away(dir);
        // A renamed folder still exists, but no longer under the watched path, and is reported
        // just like a removed one.
        EXPECT_TRUE(Reports(Pending(), id, FileWatch::EventKind::kFolderGone)) << c.what;
        FileWatch::Get().Unwatch(id);
        Pending();
    }
}

TEST(FileWatchTest, WhatCannotBeWatchedAnswersMinusOne)
{
    ScopedTempDir dir;
    const std::string file = dir.Write("datei.jpg", "x");
    // The default flags would refuse a plain file at open, and Watch would then see only -1;
    // O_RDONLY gives it a real descriptor to turn down.
    Fd plainFile(file, O_RDONLY);
    ASSERT_GE(plainFile.fd, 0);
    EXPECT_EQ(FileWatch::Get().Watch(plainFile.fd), -1);
    EXPECT_EQ(FileWatch::Get().Watch(-1), -1);

    Fd folder(dir.Path());
    FileWatch::Get().SetWatchingAllowed(false);
    EXPECT_EQ(FileWatch::Get().Watch(folder.fd), -1);
    // The switch belongs to the shared object, so it has to be on again for the tests that follow.
    // The check before it is an EXPECT, which lets this line run even when it fails.
    FileWatch::Get().SetWatchingAllowed(true);
}

TEST(FileWatchTest, TrustsLocalFileSystemsOnly)
{
    struct Case {
        int64_t type;
        bool local;
    };
    // btrfs appears twice because the top bit of its number is set: held in a signed 32-bit field
    // and widened to 64 bits it becomes 0xFFFFFFFF9123683E, and both forms must be recognised. A
    // type not known as local, such as 0, is refused.
    const Case cases[] = {
        {0xEF53, true},                  // ext2/3/4
        {0x58465342, true},              // xfs
        {0x9123683E, true},              // btrfs
        {int64_t(int32_t(0x9123683E)), true}, // btrfs as a signed f_type
        {0x01021994, true},              // tmpfs
        {0xF2F52010, true},              // f2fs
        {0x794C7630, true},              // overlay
        {0x6969, false},                 // NFS
        {0xFF534D42, false},             // CIFS
        {0xFE534D42, false},             // SMB2
        {0x65735546, false},             // FUSE
        {0x9FA0, false},                 // proc
        {0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FileWatch::IsLocalFileSystemType(c.type), c.local) << std::hex << c.type;

    // A real descriptor on proc, whose type number the table above lists as not local. A bad
    // descriptor gets the same answer, so a caller cannot mistake it for a folder that is fully
    // watched.
    Fd proc("/proc/self");
    EXPECT_FALSE(FileWatch::SeesEveryChange(proc.fd));
    EXPECT_FALSE(FileWatch::SeesEveryChange(-1));
}
