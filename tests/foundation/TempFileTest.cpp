/*
 * Checks that a TempFile has its file on disk from construction until destruction, and what it
 * reports when none can be made. The fixture redirects TMPDIR, so a test calls UseTempFolder
 * before it creates its first TempFile and then finds the files below its own folder.
 */
#include "foundation/TempFile.h"
#include "foundation/platform/TempFolder.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScopedTempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Points the temporary folder at a fresh test folder (or at `folder`).
class TempFileTest : public testing::Test {
protected:
    void UseTempFolder(const std::string& folder)
    {
        env_ = std::make_unique<ScopedEnv>("TMPDIR", folder.c_str());
        // The folder is cached after its first lookup, so without this reset a folder found by an
        // earlier test would still be used.
        ResetTempDirectoryCacheForTesting();
    }
    void TearDown() override
    {
        // The variable is released first and the cache cleared afterwards, so the next lookup
        // reads the environment without this test's folder.
        env_.reset();
        ResetTempDirectoryCacheForTesting();
    }

    ScopedTempDir dir_;

private:
    std::unique_ptr<ScopedEnv> env_;
};

bool Exists(const wxString& path)
{
    struct stat st;
    // lstat does not follow links, so a link whose target is gone still counts as existing.
    return lstat(path.utf8_str(), &st) == 0;
}

} // namespace

TEST_F(TempFileTest, CreatedAtOncePrivatelyAndDeletedWithItsHolder)
{
    UseTempFolder(dir_.Path());
    // Declared outside the block so that the path is still known after the holder has deleted its
    // file.
    wxString path;
    {
        TempFile file("vlu");
        path = file.GetPath();
        ASSERT_TRUE(path.StartsWith(dir_.WxFile("vlu")));
        EXPECT_GT(path.length(), dir_.WxFile("vlu").length());
        struct stat st;
        ASSERT_EQ(stat(path.utf8_str(), &st), 0);
        EXPECT_TRUE(S_ISREG(st.st_mode));
        EXPECT_EQ(st.st_size, 0);
        // The mask leaves the permission bits: read and write for the owner, nothing for others.
        EXPECT_EQ(st.st_mode & 0777, 0600u);

        TempFile other("vlu");
        EXPECT_NE(other.GetPath(), path);
    }
    EXPECT_FALSE(Exists(path));
}

TEST_F(TempFileTest, FileDeletedByOthersIsNoError)
{
    UseTempFolder(dir_.Path());
    TempFileList files;
    files.push_back(std::make_unique<TempFile>("vlo"));
    files.push_back(std::make_unique<TempFile>("vlo"));
    const wxString first = files[0]->GetPath();
    const wxString second = files[1]->GetPath();
    // Removes one file behind its holder's back; clear() must get past it and still delete the
    // second.
    ASSERT_EQ(unlink(first.utf8_str()), 0);
    files.clear();
    EXPECT_FALSE(Exists(first));
    EXPECT_FALSE(Exists(second));
}

TEST_F(TempFileTest, NonAsciiTempFolder)
{
    const std::string folder = dir_.Path() + "Größe/";
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    UseTempFolder(folder);
    TempFile file("vlu");
    EXPECT_TRUE(file.GetPath().StartsWith(wxString::FromUTF8(folder + "vlu")));
    EXPECT_TRUE(Exists(file.GetPath()));
}

TEST_F(TempFileTest, NoFileGivesAnEmptyPath)
{
    // The missing folder is not created on demand. The failure shows in the empty path, which
    // callers have to check.
    UseTempFolder(dir_.Path() + "missing/");
    TempFile file("vlu");
    EXPECT_TRUE(file.GetPath().empty());
}
