/*
 * Runs the file-system helpers against real entries in a temporary folder and compares their
 * answers with the errno values and file modes Linux gives. Most tests share a fixture that lays
 * out one entry of each kind, and many loop over a table of names below that folder. Looks come in
 * two forms, one that follows links and one that describes the entry itself, and the second is
 * used to check what removing, renaming and making folders left behind. The tree walk is checked
 * separately for links and for mounts, where the mount test is skipped if mounting is not
 * possible.
 */
#include "foundation/platform/FileSystem.h"

#include "foundation/platform/FileDescriptor.h"
#include "tests/support/ScopedMount.h"
#include "tests/support/ScopedTempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Gives the kinds names, so that a failed comparison prints a word. The switch has no default; a
// value outside the enumerators falls through to the question mark.
const char* KindName(FileKind kind)
{
    switch (kind) {
    case FileKind::kNone: return "none";
    case FileKind::kRegular: return "regular";
    case FileKind::kFolder: return "folder";
    case FileKind::kLink: return "link";
    case FileKind::kOther: return "other";
    }
    return "?";
}

// A path below the test's folder and the errno a step on it fails with.
struct NameAndError {
    const char* name;
    int error;
};

// A folder with one thing of each kind a customer's folder may hold:
// "file" (5 bytes), ".hidden", "folder", "to-file" and "to-folder" (links),
// "dangling" (a link to nothing), "fifo", and "bad-\xff" (a name that is no
// UTF-8).
class FileSystemTest : public testing::Test {
protected:
    // A fatal failure in here keeps the test body from running, so the tests can rely on every
    // entry being present.
    void SetUp() override
    {
        dir_.Write("file", "12345");
        dir_.Write(".hidden", "");
        dir_.Write("bad-\xff", "x");
        ASSERT_EQ(::mkdir(dir_.File("folder").c_str(), 0755), 0);
        // The link targets are relative and resolve from the folder that holds the link, so they
        // stay inside the temporary folder.
        ASSERT_EQ(::symlink("file", dir_.File("to-file").c_str()), 0);
        ASSERT_EQ(::symlink("folder", dir_.File("to-folder").c_str()), 0);
        ASSERT_EQ(::symlink("nowhere", dir_.File("dangling").c_str()), 0);
        ASSERT_EQ(::mkfifo(dir_.File("fifo").c_str(), 0600), 0);
    }

    // GoogleTest builds a new fixture object for each test, so what one test removes or renames is
    // there again for the next.
    ScopedTempDir dir_;
};

} // namespace

// GetFileInfo follows links and GetEntryInfo describes the entry itself. They differ only for
// links: to-folder is a folder to the first and a link to the second.
TEST_F(FileSystemTest, LooksFollowLinksOrNot)
{
    struct Case {
        const char* name;
        FileKind followed;
        FileKind itself;
        int error; // of the followed look, when it fails
    };
    const Case cases[] = {
        {"file", FileKind::kRegular, FileKind::kRegular, 0},
        {"folder", FileKind::kFolder, FileKind::kFolder, 0},
        {"to-file", FileKind::kRegular, FileKind::kLink, 0},
        {"to-folder", FileKind::kFolder, FileKind::kLink, 0},
        {"dangling", FileKind::kNone, FileKind::kLink, ENOENT},
        {"fifo", FileKind::kOther, FileKind::kOther, 0},
        {"missing", FileKind::kNone, FileKind::kNone, ENOENT},
        // A file taken for a folder: the update check tells this from a
        // missing part.
        {"file/below", FileKind::kNone, FileKind::kNone, ENOTDIR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FileInfo followed = GetFileInfo(dir_.File(c.name));
        const FileInfo itself = GetEntryInfo(dir_.File(c.name));
        EXPECT_STREQ(KindName(followed.kind), KindName(c.followed));
        EXPECT_STREQ(KindName(itself.kind), KindName(c.itself));
        EXPECT_EQ(followed.error, c.error);
        // A dangling link fails when followed but exists as an entry, so the second look's errno
        // is compared only where there is no entry at all.
        if (c.itself == FileKind::kNone) {
            EXPECT_EQ(itself.error, c.error);
        }
    }
    // The size is the file's, through the link too.
    EXPECT_EQ(GetFileInfo(dir_.File("file")).size, 5u);
    // A link's own size would be the length of its target text, 4 for "file"; the 5 proves that
    // the link was followed.
    EXPECT_EQ(GetFileInfo(dir_.File("to-file")).size, 5u);
}

TEST_F(FileSystemTest, ListingNamesEveryEntryAsItIs)
{
    // The stale entry must be gone afterwards: a listing replaces the vector's content and does
    // not add to it.
    std::vector<FolderEntry> entries{{"stale", FileKind::kRegular}};
    ASSERT_TRUE(ListFolder(dir_.Path(), &entries));
    std::vector<std::pair<std::string, std::string>> seen;
    for (const FolderEntry& entry : entries)
        seen.emplace_back(entry.name, KindName(entry.kind));
    // A folder is read in no promised order, so the result is sorted by bytes to match the
    // expected list, which is written in that order.
    std::sort(seen.begin(), seen.end());
    const std::vector<std::pair<std::string, std::string>> expected = {
        {".hidden", "regular"},  {"bad-\xff", "regular"},  {"dangling", "link"},
        {"fifo", "other"},       {"file", "regular"},      {"folder", "folder"},
        {"to-file", "link"},     {"to-folder", "link"},
    };
    // Links are listed as links, even those to folders, and the folder's own "." and ".." do not
    // appear.
    EXPECT_EQ(seen, expected);
}

TEST_F(FileSystemTest, WhatCannotBeListed)
{
    const char* const names[] = {"missing", "file", "to-file", "fifo"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        // Filled beforehand to show that a failed listing also empties the vector, so no caller
        // can go on with old entries.
        std::vector<FolderEntry> entries{{"stale", FileKind::kRegular}};
        EXPECT_FALSE(ListFolder(dir_.File(name), &entries));
        EXPECT_TRUE(entries.empty());
        EXPECT_FALSE(CanListFolder(dir_.File(name)));
        // With a slash at the end the path can only resolve to a folder, which none of these names
        // does.
        EXPECT_FALSE(CanEnterFolder(dir_.File(name) + "/"));
    }
    // A link to a folder is as good as the folder for listing, entering and writing.
    for (const char* name : {"folder", "to-folder"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(CanListFolder(dir_.File(name)));
        EXPECT_TRUE(CanEnterFolder(dir_.File(name)));
        EXPECT_TRUE(CanWriteInFolder(dir_.File(name)));
    }
    EXPECT_FALSE(CanWriteInFolder(dir_.File("missing")));
}

TEST_F(FileSystemTest, RemovingTakesLinksAsLinks)
{
    // Only the link goes; the file it points to must still be there.
    EXPECT_TRUE(RemoveFile(dir_.File("to-file")));
    EXPECT_EQ(GetEntryInfo(dir_.File("to-file")).kind, FileKind::kNone);
    EXPECT_EQ(GetEntryInfo(dir_.File("file")).kind, FileKind::kRegular);
    EXPECT_TRUE(RemoveFile(dir_.File("dangling")));
    // The name is passed on as raw bytes, so one that is no valid UTF-8 can be removed like any
    // other.
    EXPECT_TRUE(RemoveFile(dir_.File("bad-\xff")));
    EXPECT_EQ(GetEntryInfo(dir_.File("bad-\xff")).kind, FileKind::kNone);

    // The folder is empty, so the refusal comes from its being a folder and not from its content.
    EXPECT_FALSE(RemoveFile(dir_.File("folder")));
    EXPECT_EQ(GetEntryInfo(dir_.File("folder")).kind, FileKind::kFolder);
    EXPECT_FALSE(RemoveFile(dir_.File("missing")));
}

TEST_F(FileSystemTest, MakingFolders)
{
    int error = 0;
    // 0700 has no group or other bits for a usual umask such as 022 to take away, so the mode can
    // be compared exactly below.
    ASSERT_TRUE(MakeFolder(dir_.File("new"), 0700, &error));
    struct stat made {};
    // Uses lstat, so that a link to a folder would not pass for a new folder.
    ASSERT_EQ(::lstat(dir_.File("new").c_str(), &made), 0);
    EXPECT_TRUE(S_ISDIR(made.st_mode));
    EXPECT_EQ(made.st_mode & 0777, 0700u);

    // Only the last part of the path is made: a missing parent gives ENOENT, a file used as parent
    // ENOTDIR, and a name already taken by anything EEXIST.
    const NameAndError refused[] = {
        {"new", EEXIST},
        {"file", EEXIST},
        {"dangling", EEXIST}, // a link is never made into a folder
        {"missing/new", ENOENT},
        {"file/new", ENOTDIR},
    };
    for (const NameAndError& c : refused) {
        SCOPED_TRACE(c.name);
        // Reset for each case, so that an errno left from the one before cannot match by chance.
        error = 0;
        EXPECT_FALSE(MakeFolder(dir_.File(c.name), 0700, &error));
        EXPECT_EQ(error, c.error);
    }
    // The refused "dangling" must not have created the folder its link names.
    EXPECT_EQ(GetEntryInfo(dir_.File("nowhere")).kind, FileKind::kNone);
}

TEST_F(FileSystemTest, UniqueFilesArePrivateAndNew)
{
    std::string first;
    std::string second;
    // The caller gets an open descriptor and has to close it; the path comes back through the
    // second argument.
    const int a = CreateUniqueFile(dir_.File("vlt"), &first);
    const int b = CreateUniqueFile(dir_.File("vlt"), &second);
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    EXPECT_NE(first, second);
    for (const std::string& path : {first, second}) {
        // Searching backwards from position 0 can only match at the start, so this asks whether
        // the path begins with the given prefix. The unique part is the six characters after it.
        EXPECT_EQ(path.rfind(dir_.File("vlt"), 0), 0u) << path;
        EXPECT_EQ(path.size(), dir_.File("vlt").size() + 6);
        struct stat info {};
        ASSERT_EQ(::lstat(path.c_str(), &info), 0);
        EXPECT_TRUE(S_ISREG(info.st_mode));
        // Nobody but the owner may read or write the file, from its creation on and without a
        // later chmod.
        EXPECT_EQ(info.st_mode & 0777, 0600u);
    }
    // Open for writing, and not handed to programs the process starts.
    EXPECT_EQ(::write(a, "abc", 3), 3);
    EXPECT_EQ(GetFileInfo(first).size, 3u);
    EXPECT_NE(::fcntl(a, F_GETFD) & FD_CLOEXEC, 0);
    ::close(a);
    ::close(b);

    // A failed call returns a negative number and leaves the caller's path as it was.
    std::string untouched = "kept";
    EXPECT_LT(CreateUniqueFile(dir_.File("missing/vlt"), &untouched), 0);
    EXPECT_EQ(untouched, "kept");
}

TEST_F(FileSystemTest, SyncingSaysWhichFileFailed)
{
    int error = -1;
    // An empty list has nothing that could fail and counts as success.
    EXPECT_TRUE(SyncFiles({}, &error));
    EXPECT_TRUE(SyncFiles({dir_.File("file"), dir_.File("bad-\xff")}, &error));

    const NameAndError failing[] = {
        {"missing", ENOENT},
        {"to-file", ELOOP}, // links are not followed
    };
    for (const NameAndError& c : failing) {
        SCOPED_TRACE(c.name);
        error = 0;
        // The failing name stands between two good ones, so neither a good file before it nor one
        // after it may hide the failure or its errno.
        EXPECT_FALSE(SyncFiles({dir_.File("file"), dir_.File(c.name), dir_.File(".hidden")},
                               &error));
        EXPECT_EQ(error, c.error);
    }
}

namespace {

// The folders a walk of `top` visits, relative to `top`, in visiting order,
// and how many entries it was given for each.
std::vector<std::pair<std::string, size_t>> Walked(const std::string& top)
{
    // Collects in visiting order, which lets the caller check that the top folder comes first; the
    // order among siblings is left open, so callers sort before comparing.
    std::vector<std::pair<std::string, size_t>> walked;
    WalkFolderTree(top, [&](const std::string& folder, const std::vector<FolderEntry>& entries) {
        EXPECT_EQ(folder.back(), '/');
        // substr throws when its start lies beyond the end of the string, so the start is limited
        // to the folder's length.
        walked.emplace_back(folder.substr(std::min(folder.size(), top.size())), entries.size());
    });
    return walked;
}

} // namespace

// The updater's tidy reads the installation this way: a folder read again
// for each file in it made a 10,000-file run take minutes.
TEST_F(FileSystemTest, AWalkListsEveryFolderOnceAndFollowsNoLink)
{
    dir_.Write("folder/a/eins", "1");
    dir_.Write("folder/a/zwei", "2");
    dir_.Write("folder/b/drei", "3");
    ScopedTempDir elsewhere;
    elsewhere.Write("fremd/datei", "x");
    // This link leads out of the tree. It has to be counted as an entry of its folder, but the
    // walk must not go through it.
    ASSERT_EQ(::symlink(elsewhere.File("fremd").c_str(), dir_.File("folder/nach-aussen").c_str()),
              0);

    const auto walked = Walked(dir_.Path());
    std::vector<std::pair<std::string, size_t>> sorted = walked;
    std::sort(sorted.begin(), sorted.end());
    // The top holds the fixture's 8 entries. "folder/" holds a, b and the outward link, which
    // makes 3, though only a and b are visited in turn. to-folder is not entered either, or the
    // same folders would show up twice.
    EXPECT_EQ(sorted, (std::vector<std::pair<std::string, size_t>>{
                          {"", 8}, {"folder/", 3}, {"folder/a/", 2}, {"folder/b/", 1}}));
    EXPECT_EQ(walked.front().first, "") << "the top folder first";

    // The top folder itself may be reached through a link; below it none is
    // followed. A path without its '/' is taken as a folder too.
    ASSERT_EQ(::symlink(dir_.File("folder").c_str(), elsewhere.File("zum-baum").c_str()), 0);
    // Has no slash at the end, so cutting off its length leaves the slash of each reported folder:
    // the top itself becomes "/".
    const std::string top = elsewhere.File("zum-baum");
    std::vector<std::string> folders;
    WalkFolderTree(top, [&](const std::string& folder, const std::vector<FolderEntry>&) {
        folders.push_back(folder.substr(top.size()));
    });
    std::sort(folders.begin(), folders.end());
    EXPECT_EQ(folders, (std::vector<std::string>{"/", "/a/", "/b/"}));

    // Nothing to walk: no call.
    EXPECT_TRUE(Walked(dir_.File("missing")).empty());
    // A plain file as the top is treated like a missing folder: the callback is not called and
    // nothing is reported.
    EXPECT_TRUE(Walked(dir_.File("file")).empty());
}

// A mount below the walked folder is someone else's: another file system
// (a stick, a network share) or a folder bound in from elsewhere is never
// read. The walked folder itself may be one.
TEST(FileSystemFaultTest, AWalkEntersNoMountBelowItsFolder)
{
    ScopedTempDir dir;
    dir.Write("eigen/datei", "1");
    ScopedTempDir customer;
    customer.Write("Fotos/Strand.jpg", "Strand");
    ASSERT_EQ(::mkdir(dir.File("stick").c_str(), 0755), 0);
    ASSERT_EQ(::mkdir(dir.File("gebunden").c_str(), 0755), 0);
    // Both mount objects are declared after the temporary folders and are therefore destroyed
    // before them. Their mount points have to exist first, hence the two mkdir calls above.
    const ScopedMount stick = ScopedMount::Tmpfs(dir.File("stick"), 64 * 1024);
    if (!stick.IsMounted())
        GTEST_SKIP() << stick.WhyNot();
    // A bind mount within one file system shows the same device number as its surroundings, so
    // comparing device numbers alone would not notice it. The tmpfs above covers the case where
    // the number does differ.
    const ScopedMount bound = ScopedMount::Bind(customer.File("Fotos"), dir.File("gebunden"));
    if (!bound.IsMounted())
        GTEST_SKIP() << bound.WhyNot();
    // Written after mounting, so the file lands in the tmpfs and not in the folder underneath it.
    dir.Write("stick/auf-dem-stick", "2");

    std::vector<std::string> folders;
    WalkFolderTree(dir.Path(), [&](const std::string& folder, const std::vector<FolderEntry>&) {
        folders.push_back(folder.substr(dir.Path().size()));
    });
    std::sort(folders.begin(), folders.end());
    // Neither "stick/" nor "gebunden/" is reported, though both are folders directly below the
    // top.
    EXPECT_EQ(folders, (std::vector<std::string>{"", "eigen/"}));

    // Walked from the mount itself, its own tree is read.
    folders.clear();
    WalkFolderTree(dir.File("stick"), [&](const std::string& folder,
                                          const std::vector<FolderEntry>& entries) {
        folders.push_back(folder);
        EXPECT_EQ(entries.size(), 1u);
    });
    // The top was given without a slash and is reported with one.
    EXPECT_EQ(folders, std::vector<std::string>{dir.File("stick") + "/"});
}

// Both questions follow links. A fifo is neither file nor folder, and a dangling link counts as
// nothing.
TEST_F(FileSystemTest, IsThereAFileOrAFolder)
{
    struct Case {
        const char* name;
        bool file;
        bool folder;
    };
    const Case cases[] = {
        {"file", true, false},      {"to-file", true, false},   {"folder", false, true},
        {"to-folder", false, true}, {"dangling", false, false}, {"fifo", false, false},
        {"missing", false, false},  {"bad-\xff", true, false},  {"folder/", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsRegularFile(dir_.File(c.name)), c.file);
        EXPECT_EQ(IsFolder(dir_.File(c.name)), c.folder);
    }
}

TEST_F(FileSystemTest, RenamingReplacesFilesButNoFolder)
{
    // The steps build on each other: "abc" moves from other to renamed, then over file, and last
    // over the link to-folder.
    dir_.Write("other", "abc");
    EXPECT_TRUE(RenameFile(dir_.File("other"), dir_.File("renamed")));
    EXPECT_EQ(ReadFileBytes(dir_.File("renamed")), "abc");
    EXPECT_EQ(GetEntryInfo(dir_.File("other")).kind, FileKind::kNone);

    // A file of the new name is replaced, a link as a link.
    EXPECT_TRUE(RenameFile(dir_.File("renamed"), dir_.File("file")));
    EXPECT_EQ(ReadFileBytes(dir_.File("file")), "abc");
    EXPECT_TRUE(RenameFile(dir_.File("file"), dir_.File("to-folder")));
    // The link's own name now holds the regular file; the folder it pointed to is untouched and
    // did not receive the file.
    EXPECT_EQ(GetEntryInfo(dir_.File("to-folder")).kind, FileKind::kRegular);
    EXPECT_EQ(GetEntryInfo(dir_.File("folder")).kind, FileKind::kFolder);

    // to-folder is a plain file by now. It cannot replace a folder, and after the refusal it must
    // still exist with its content.
    EXPECT_FALSE(RenameFile(dir_.File("to-folder"), dir_.File("folder")));
    EXPECT_EQ(ReadFileBytes(dir_.File("to-folder")), "abc");
    EXPECT_FALSE(RenameFile(dir_.File("missing"), dir_.File("elsewhere")));
}

TEST_F(FileSystemTest, MakingFoldersWithTheirParents)
{
    // All three levels are missing and are made in one call; the slash at the end adds no further
    // level.
    ASSERT_TRUE(MakeFolders(dir_.File("a/b/c/"), 0700));
    EXPECT_TRUE(IsFolder(dir_.File("a/b/c")));
    dir_.Write("a/b/kept", "k");
    // What is there already stays; links to folders count as folders.
    EXPECT_TRUE(MakeFolders(dir_.File("a//b/d"), 0700));
    EXPECT_EQ(ReadFileBytes(dir_.File("a/b/kept")), "k");
    // The new folder is made behind the link, in the real folder.
    EXPECT_TRUE(MakeFolders(dir_.File("to-folder/e"), 0700));
    EXPECT_TRUE(IsFolder(dir_.File("folder/e")));

    // In each of these the first part exists but is no folder, so nothing can be made below it.
    const char* const refused[] = {"file/x", "fifo/x", "dangling/x"};
    for (const char* name : refused) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(MakeFolders(dir_.File(name), 0700));
    }
    // The refusal and the folder that refused come back for the message.
    int error = 0;
    std::string refusedIn;
    EXPECT_FALSE(MakeFolders(dir_.File("file/x/y"), 0700, &error, &refusedIn));
    EXPECT_EQ(error, EEXIST);
    // What comes back is the folder in which the step failed, the parent of "file", and not the
    // path of "file" itself. The EEXIST fits this: the name was already taken there.
    EXPECT_EQ(refusedIn, FolderOfPath(dir_.File("file")));
    EXPECT_EQ(GetEntryInfo(dir_.File("nowhere")).kind, FileKind::kNone);
}

TEST_F(FileSystemTest, OpenFilesAreLookedAtAndReadWhereAsked)
{
    // Opening follows the link, so the descriptor belongs to the 5-byte file and its info shows a
    // regular file.
    const int fd = OpenFileForReading(dir_.File("to-file"));
    ASSERT_GE(fd, 0);
    EXPECT_NE(::fcntl(fd, F_GETFD) & FD_CLOEXEC, 0);
    const FileInfo info = GetOpenFileInfo(fd);
    EXPECT_EQ(info.kind, FileKind::kRegular);
    EXPECT_EQ(info.size, 5u);

    const FileDescriptor file(fd);
    struct Case {
        uint64_t offset;
        size_t count;
        const char* bytes; // null: the read fails
    };
    // The file holds bytes 0 to 4. A read gets all it asks for or fails: 3 + 2 = 5 ends exactly at
    // the end, 3 + 3 = 6 goes one byte past it, and offset 9 starts behind it. Reading 0 bytes
    // succeeds.
    const Case reads[] = {{0, 5, "12345"}, {3, 2, "45"}, {2, 0, ""}, {3, 3, nullptr}, {9, 1, nullptr}};
    for (const Case& c : reads) {
        SCOPED_TRACE(testing::Message() << c.offset << " + " << c.count);
        std::string bytes(c.count, '\0');
        EXPECT_EQ(file.ReadAllAt(c.offset, &bytes[0], c.count), c.bytes != nullptr);
        if (c.bytes) {
            EXPECT_EQ(bytes, c.bytes);
        }
    }

    EXPECT_LT(OpenFileForReading(dir_.File("missing")), 0);
    EXPECT_LT(OpenFileForReading(dir_.File("dangling")), 0);
    const FileInfo closed = GetOpenFileInfo(-1);
    // A bad descriptor gives no kind and the errno, in the same form as a failed look at a path.
    EXPECT_EQ(closed.kind, FileKind::kNone);
    EXPECT_EQ(closed.error, EBADF);
}

TEST(PathPartsTest, FolderAndNameOfAPath)
{
    struct Case {
        const char* path;
        const char* folder;
        const char* name;
    };
    // The split is at the last slash. Without one the folder is ".", directly below the root it
    // stays "/", and a path ending in a slash has an empty name.
    const Case kCases[] = {
        {"/a/b/buch.vl", "/a/b", "buch.vl"},
        {"/buch.vl", "/", "buch.vl"},
        {"buch.vl", ".", "buch.vl"},
        {"/a/b/", "/a/b", ""},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(FolderOfPath(c.path), c.folder);
        EXPECT_EQ(NameOfPath(c.path), c.name);
    }
}
