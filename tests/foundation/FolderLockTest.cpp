// The lock that saves in one folder take turns with, between processes: a
// second open of the folder stands for another process (flock locks belong
// to the open folder, not to the process).

#include "foundation/platform/FolderLock.h"

#include "tests/support/ScopedTempDir.h"

#include <gtest/gtest.h>

#include <chrono>

TEST(FolderLockTest, AloneOnlyWhileNoOtherHoldsTheFolder)
{
    ScopedTempDir dir;
    {
        FolderLock writing(dir.WxPath());
        writing.Share();
        FolderLock second(dir.WxPath());
        // Another save writes here: no tidying, and a second writer may
        // join it.
        EXPECT_FALSE(second.TryExclusive());
        second.Share();
        FolderLock third(dir.WxPath());
        EXPECT_FALSE(third.TryExclusive());
    }
    FolderLock alone(dir.WxPath());
    EXPECT_TRUE(alone.TryExclusive());
    FolderLock other(dir.WxPath());
    EXPECT_FALSE(other.TryExclusive());

    // A folder that cannot be opened guards nothing: a save there behaves
    // as if it were the only one.
    FolderLock missing(dir.WxFile("fehlt"));
    EXPECT_TRUE(missing.TryExclusive());
}

// A folder held alone for longer than any save's tidy (a designer's claim on
// its profile folder): the save writes on after its wait, but never takes
// the folder for a clean-up while the holder is still there.
TEST(FolderLockTest, AShareThatGaveUpWaitingTidiesNothing)
{
    ScopedTempDir dir;
    FolderLock holder(dir.WxPath());
    ASSERT_TRUE(holder.TryExclusive());
    FolderLock save(dir.WxPath(), std::chrono::milliseconds(100));
    save.Share();
    EXPECT_FALSE(save.TryExclusive());
}
