#include "foundation/platform/DirectoryTree.h"

#include "tests/foundation/FolderListing.h"
#include "tests/foundation/LockedFolder.h"
#include "tests/support/ScopedTempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

TEST(DeleteDirectoryTest, MissingFolderAndNestedTree)
{
    ScopedTempDir dir;
    EXPECT_FALSE(DeleteDirectory(dir.File("missing")));
    dir.Write("plain", "x");
    EXPECT_FALSE(DeleteDirectory(dir.File("plain"))) << "a file is no folder";

    dir.Write("tree/a.txt", "a");
    dir.Write("tree/.hidden", "h");
    dir.Write("tree/sub/b.txt", "b");
    dir.Write("tree/sub/deeper/c.txt", "c");
    ::mkdir(dir.File("tree/empty").c_str(), 0700);
    EXPECT_TRUE(DeleteDirectory(dir.File("tree/")));
    EXPECT_FALSE(FileExists(dir.File("tree")));
    EXPECT_TRUE(FileExists(dir.File("plain")));
}

TEST(DeleteDirectoryTest, LinksAreRemovedNotFollowed)
{
    // The mended fault: recursing through a link to a folder deleted the
    // link's target.
    ScopedTempDir dir;
    ScopedTempDir outside;
    outside.Write("precious.jpg", "photo");
    outside.Write("album/inner.jpg", "photo");
    dir.Write("tree/file.txt", "x");
    ::symlink(outside.Path().c_str(), dir.File("tree/link-to-folder").c_str());
    ::symlink(outside.File("precious.jpg").c_str(), dir.File("tree/link-to-file").c_str());

    EXPECT_TRUE(DeleteDirectory(dir.File("tree")));
    EXPECT_FALSE(FileExists(dir.File("tree")));
    EXPECT_EQ(ReadFileBytes(outside.File("precious.jpg")), "photo");
    EXPECT_EQ(ReadFileBytes(outside.File("album/inner.jpg")), "photo");

    // A link named as the folder itself is not a folder to empty.
    ::symlink(outside.Path().c_str(), dir.File("link").c_str());
    EXPECT_FALSE(DeleteDirectory(dir.File("link")));
    EXPECT_FALSE(DeleteDirectory(dir.File("link/")));
    EXPECT_EQ(ReadFileBytes(outside.File("precious.jpg")), "photo");
}

// The walk once stopped at the first entry it could not delete, leaving
// whatever came after it in the listing; it now goes on past it, and only
// what cannot go (and the folders holding it) is left.
TEST(DeleteDirectoryFaultTest, AnUndeletableEntryLeavesEverythingElseDeleted)
{
    ScopedTempDir dir;
    for (const char* name : {"a", "b", "c", "d", "e", "f"})
        dir.Write(std::string("tree/") + name, name);
    dir.Write("tree/locked/kept", "k");
    LockedFolder lock(dir.File("tree/locked"));
    if (!lock.IsLocked())
        GTEST_SKIP() << lock.WhyNot();

    EXPECT_FALSE(DeleteDirectory(dir.File("tree")));

    EXPECT_EQ(ListingOrder(dir.File("tree")), std::vector<std::string>{"locked"});
    EXPECT_TRUE(FileExists(dir.File("tree/locked/kept")));
}
