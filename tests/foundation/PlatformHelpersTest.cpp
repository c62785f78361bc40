/*
 * Tests the version text, the case-blind comparison of strings and the folder of the running
 * program.
 */
#include "foundation/PlatformHelpers.h"

#include "foundation/PlatformNames.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>
#include <wx/version.h>

TEST(VersionTextTest, ProgramVersionBuildPlatformAndWxVersion)
{
    EXPECT_EQ(GetProgramVersion(), wxS("4.2.0.0"));
    EXPECT_EQ(GetBuildNumber(), wxS("1307"));
    // Put together from the same getters, so only the joining is tested: "4.2.0.0.1307-linux64/"
    // followed by the wx version in three numbers.
    const wxString expected = GetProgramVersion() + "." + GetBuildNumber() + "-"
        + GetPlatformName(GetCurrentPlatform()) + "/"
        + wxString::Format("%d.%d.%d", wxMAJOR_VERSION, wxMINOR_VERSION, wxRELEASE_NUMBER);
    EXPECT_EQ(GetVersionText(), expected);
    EXPECT_TRUE(GetVersionText().Contains(wxS("-linux64/")));
}

TEST(StringsEqualTest, CaseBlindWithoutTheLocale)
{
    // The tests run in the C locale, where the C library lower-cases ASCII only.
    struct Case { const char* a; const char* b; bool equal; };
    // The non-ASCII pairs would fail with a comparison that leaves case to the C library. "Straße"
    // differs from "STRASSE" because one letter is not expanded into two.
    const Case cases[] = {
        {"Foto.JPG", "foto.jpg", true},
        {"Ä", "ä", true},
        {"GRÖSSE", "grösse", true},
        {"Łódź", "ŁÓDŹ", true},
        {"ΑΒΓ", "αβγ", true},
        {"Москва", "МОСКВА", true},
        {"Straße", "STRASSE", false}, // different lengths
        {"a", "b", false},
        {"", "", true},
        {"ab", "a", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StringsEqual(wxString::FromUTF8(c.a), wxString::FromUTF8(c.b)), c.equal)
            << c.a << " / " << c.b;
}

TEST(InstallDirectoryTest, IsTheFolderOfTheRunningProgram)
{
    const wxString& folder = GetInstallDirectory();
    ASSERT_TRUE(folder.EndsWith("/"));
    // The test binary is named after its folder: test_foundation.
    EXPECT_TRUE(wxFileExists(folder + "test_foundation"));
    // The same address twice shows that the text is kept, so callers may hold on to the reference.
    EXPECT_EQ(&folder, &GetInstallDirectory());
}
