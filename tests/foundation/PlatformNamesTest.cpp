/*
 * Checks the table that links platform ids 0 to 7 with their names, in both directions, and the id
 * of the platform the program runs on.
 */
#include "foundation/PlatformNames.h"

#include <gtest/gtest.h>

TEST(PlatformNamesTest, TableRoundTrips)
{
    const char* const names[] = {"linux", "win32", "macos", "linux64",
                                 "win64", "macos64", "macosppc", "macosppc64"};
    for (int id = 0; id < 8; ++id) {
        EXPECT_EQ(GetPlatformName(id), names[id]);
        // Starts at an id that isn't valid, so a parse that never writes its result can't pass.
        int parsed = -1;
        EXPECT_TRUE(ParsePlatformName(names[id], &parsed));
        EXPECT_EQ(parsed, id);
    }
    EXPECT_EQ(GetPlatformName(8), wxString());
    EXPECT_EQ(GetPlatformName(-1), wxString());
}

TEST(PlatformNamesTest, ParsingIsExact)
{
    int id = 42;
    EXPECT_FALSE(ParsePlatformName(wxS("Win32"), &id));
    EXPECT_FALSE(ParsePlatformName(wxS("win32 "), &id));
    EXPECT_FALSE(ParsePlatformName(wxString(), &id));
    EXPECT_EQ(id, 42) << "a failed parse leaves the out value";
    EXPECT_TRUE(ParsePlatformName(wxS("macosppc64"), &id));
    EXPECT_EQ(id, 7);
    // A null out pointer is allowed when only the validity of the name matters.
    EXPECT_TRUE(ParsePlatformName(wxS("linux"), nullptr));
}

TEST(PlatformNamesTest, CurrentPlatformIsLinux64)
{
    EXPECT_EQ(GetCurrentPlatform(), 3);
    EXPECT_EQ(GetPlatformName(GetCurrentPlatform()), wxS("linux64"));
}
