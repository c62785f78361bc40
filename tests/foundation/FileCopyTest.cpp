#include "foundation/platform/FileCopy.h"
#include "foundation/platform/WorkFileNames.h"

#include "tests/foundation/FolderListing.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/ScopedTempDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <sys/stat.h>
#include <vector>

TEST(CopyFileOverwriteTest, ReplacesTargetAndFailsSafely)
{
    ScopedTempDir dir;
    const std::string source = dir.Write("source.bin", std::string(150000, 's'));
    ::chmod(source.c_str(), 0640);
    const std::string target = dir.Write("target.bin", "old");

    EXPECT_TRUE(CopyFileOverwrite(dir.File("source.bin"), dir.File("target.bin")));
    EXPECT_EQ(ReadFileBytes(target), std::string(150000, 's'));
    struct stat st {};
    ::stat(target.c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0640u);

    // Failed copies leave the old target.
    dir.Write("target.bin", "old");
    EXPECT_FALSE(CopyFileOverwrite(dir.File("missing.bin"), dir.File("target.bin")));
    dir.Write("folder/x", "x");
    EXPECT_FALSE(CopyFileOverwrite(dir.File("folder"), dir.File("target.bin")));
    EXPECT_EQ(ReadFileBytes(target), "old");
    EXPECT_EQ(ListingOrder(dir.Path()).size(), 3u) << "no temporary file left";

    EXPECT_TRUE(CopyFileOverwrite(dir.File("source.bin"), dir.File("new.bin")));
    EXPECT_EQ(ReadFileBytes(dir.File("new.bin")), std::string(150000, 's'));
}

// A copy takes the target's name only whole: one that fails on the way
// (here at a file-size limit, as on a full disk) leaves neither the target
// nor its hidden unfinished name, and says why; a whole one leaves only the
// target.
TEST(CopyFileExclusiveTest, TheTargetNameOnlyForAWholeCopy)
{
    ScopedTempDir dir;
    dir.Write("source.jpg", std::string(200000, 's'));
    ::mkdir(dir.File("copies").c_str(), 0700);
    int error = 0;
    {
        FileSizeLimit limit(64 * 1024);
        EXPECT_EQ(ExclusiveCopy::kFailed,
                  CopyFileExclusive(dir.File("source.jpg"), dir.File("copies/a.jpg"), &error));
    }
    EXPECT_EQ(EFBIG, error);
    EXPECT_TRUE(ListingOrder(dir.File("copies")).empty());

    // A source that cannot be read is no failure of the target's side.
    error = -1;
    EXPECT_EQ(ExclusiveCopy::kFailed,
              CopyFileExclusive(dir.File("missing.jpg"), dir.File("copies/a.jpg"), &error));
    EXPECT_EQ(0, error);

    EXPECT_EQ(ExclusiveCopy::kCopied,
              CopyFileExclusive(dir.File("source.jpg"), dir.File("copies/a.jpg")));
    EXPECT_EQ(ExclusiveCopy::kTargetTaken,
              CopyFileExclusive(dir.File("source.jpg"), dir.File("copies/a.jpg")));
    EXPECT_EQ(std::vector<std::string>{"a.jpg"}, ListingOrder(dir.File("copies")));
    EXPECT_EQ(std::string(200000, 's'), ReadFileBytes(dir.File("copies/a.jpg")));
}

// Only the program's own unfinished copies are taken for such: a
// customer's hidden file of the same shape stays wherever it lies.
TEST(CopyFileExclusiveTest, UnfinishedCopyNames)
{
    const std::string longName = std::string(70, 'x') + ".jpg";
    const struct {
        std::string name;
        bool unfinished;
    } kCases[] = {
        {MakeWorkFileName("Strand.jpg", ".part"), true},
        {MakeWorkFileName("a", ".part"), true},
        {MakeWorkFileName(ShortenForWorkFileName(longName), ".part"), true},
        // Bound to a name it does not keep.
        {MakeWorkFileName(longName, ".part"), false},
        {MakeWorkFileName("Strand.jpg", ".part").substr(1), false}, // not hidden
        {MakeWorkFileName("Strand.jpg", ""), false}, // a safe writer's temporary file
        {".Strand.jpg.Ab3dE9xZ.part", false},
        {".Strand.jpg.download.part", false},
        {".Strand.jpg.abcdefghijklmnop.part", false},
        {"..abcdefghijklmnop.part", false}, // no name before the letters
        {".hidden", false},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(c.unfinished, IsUnfinishedCopyName(c.name.c_str())) << c.name;
}
