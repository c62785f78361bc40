/*
 * Pins the program version and build number, and checks that the version text joins them with the
 * platform and the wxWidgets release, beginning 4.2.0.0.1307-linux64/, so it passes only on that
 * platform.
 */
#include "foundation/ProgramVersion.h"

#include "foundation/PlatformNames.h"

#include <gtest/gtest.h>
#include <wx/version.h>

TEST(VersionTextTest, ProgramVersionBuildPlatformAndWxVersion)
{
    EXPECT_EQ(GetProgramVersion(), wxS("4.2.0.0"));
    EXPECT_EQ(GetBuildNumber(), wxS("1307"));
    const wxString expected = GetProgramVersion() + "." + GetBuildNumber() + "-"
        + GetPlatformName(GetCurrentPlatform()) + "/"
        + wxString::Format("%d.%d.%d", wxMAJOR_VERSION, wxMINOR_VERSION, wxRELEASE_NUMBER);
    EXPECT_EQ(GetVersionText(), expected);
    EXPECT_TRUE(GetVersionText().Contains(wxS("-linux64/")));
}
