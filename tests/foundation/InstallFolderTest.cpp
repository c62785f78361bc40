#include "foundation/platform/InstallFolder.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>

TEST(InstallDirectoryTest, IsTheFolderOfTheRunningProgram)
{
    const wxString& folder = GetInstallDirectory();
    ASSERT_TRUE(folder.EndsWith("/"));
    // The test binary is named after its folder: test_foundation.
    EXPECT_TRUE(wxFileExists(folder + "test_foundation"));
    EXPECT_EQ(&folder, &GetInstallDirectory());
}
