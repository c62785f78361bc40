#include "foundation/platform/InstallFolder.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>

TEST(InstallDirectoryTest, IsTheFolderOfTheRunningProgram)
{
    const std::string& folder = GetInstallDirectory();
    ASSERT_EQ(folder.back(), '/');
    // The test binary is named after its folder: test_foundation.
    EXPECT_TRUE(wxFileExists(wxString::FromUTF8(folder + "test_foundation")));
    EXPECT_EQ(&folder, &GetInstallDirectory());
}
