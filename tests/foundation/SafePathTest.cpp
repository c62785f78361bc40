#include "foundation/SafePath.h"
#include "tests/support/ScopedTempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace {

struct NameCase {
    const char* name;
    const char* joined;   // below "/base/"; null: refused
};

const NameCase kNames[] = {
    {"a.txt", "/base/a.txt"},
    {"dir/sub/a.txt", "/base/dir/sub/a.txt"},
    {"dir\\sub\\a.txt", "/base/dir/sub/a.txt"},       // '\' separates too
    {"./a.txt", "/base/a.txt"},
    {"dir//./a.txt", "/base/dir/a.txt"},
    {"dir/", "/base/dir/"},                           // a folder entry
    {"..a/b..", "/base/..a/b.."},                     // dots inside names are fine
    {"ab:c", "/base/ab:c"},                           // a colon later on is a plain character
    {"dir/c:x", "/base/dir/c:x"},
    {"", nullptr},
    {".", nullptr},
    {"..", nullptr},
    {"./", nullptr},
    {"/", nullptr},
    {"../../.profile", nullptr},
    {"dir/../../x", nullptr},
    {"dir/..", nullptr},
    {"..\\x", nullptr},
    {"dir\\..\\..\\x", nullptr},
    {"/abs", nullptr},
    {"/etc/passwd", nullptr},
    {"\\abs", nullptr},
    {"\\\\server\\share\\x", nullptr},                // UNC prefix
    {"//server/share/x", nullptr},
    {"C:\\Windows\\x", nullptr},                      // drive letters
    {"c:x", nullptr},
    {"C:", nullptr},
    {"a:b", nullptr},
};

} // namespace

TEST(SafePathTest, NameTable)
{
    for (const NameCase& c : kNames) {
        SCOPED_TRACE(c.name);
        const wxString name = wxString::FromUTF8(c.name);
        EXPECT_EQ(IsSafeRelativeName(name), c.joined != nullptr);
        EXPECT_EQ(SafeJoinPath("/base/", name), c.joined ? wxString(c.joined) : wxString());
    }
}

TEST(SafePathTest, FolderWithoutSeparatorAndNonAsciiNames)
{
    EXPECT_EQ(SafeJoinPath("/base", "a"), "/base/a");
    EXPECT_EQ(SafeJoinPath("", "a"), "");
    const wxString name = wxString::FromUTF8("Vorlagen/Größe ü.jpg");
    EXPECT_EQ(SafeJoinPath("/base/", name), wxString::FromUTF8("/base/Vorlagen/Größe ü.jpg"));
}

TEST(SafePathTest, RefusesNulCharacters)
{
    wxString name("a.txt");
    name += wxUniChar(0);
    name += "/../../x";
    EXPECT_FALSE(IsSafeRelativeName(name));
    EXPECT_EQ(SafeJoinPath("/base/", name), "");
}

TEST(SafePathTest, RefusesLinksOnTheWay)
{
    ScopedTempDir outside;
    ScopedTempDir dir;
    dir.Write("real/file", "x");
    ASSERT_EQ(symlink(outside.Path().c_str(), dir.File("escape").c_str()), 0);
    ASSERT_EQ(symlink("real/file", dir.File("real/link").c_str()), 0);

    // A link anywhere on the way (or at the end) could lead outside.
    EXPECT_EQ(SafeJoinPath(dir.WxPath(), "escape/x"), "");
    EXPECT_EQ(SafeJoinPath(dir.WxPath(), "escape"), "");
    EXPECT_EQ(SafeJoinPath(dir.WxPath(), "real/link"), "");
    // Real folders and names that do not exist yet are fine.
    EXPECT_EQ(SafeJoinPath(dir.WxPath(), "real/file"), dir.WxFile("real/file"));
    EXPECT_EQ(SafeJoinPath(dir.WxPath(), "real/new/deeper"), dir.WxFile("real/new/deeper"));
    // The folder itself is the caller's and may be reached through a link.
    ASSERT_EQ(symlink(dir.Path().c_str(), outside.File("base").c_str()), 0);
    EXPECT_EQ(SafeJoinPath(outside.WxFile("base"), "real/file"), outside.WxFile("base/real/file"));
}
