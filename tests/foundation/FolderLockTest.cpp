// The lock that saves in one folder take turns with, between processes: a
// second open of the folder stands for another process (flock locks belong
// to the open folder, not to the process).

#include "foundation/platform/FolderLock.h"

#include "tests/support/ScopedTempDir.h"

#include <gtest/gtest.h>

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
