/*
 * Tests how paths are made absolute: ResolvePath joins a path to a base folder, while
 * NormalizePath starts from the current folder. Both resolve "~", "." and "..", but leave
 * variables such as $HOME as plain text.
 */
#include "foundation/platform/Paths.h"

#include "tests/support/ScopedEnv.h"
#include "tests/support/TextFixtures.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>

#include <string>

using fixtures::U8;

TEST(PathTest, NormalizeAndResolveTable)
{
    // Fixes the home folder, so that results for "~" are the same on every machine.
    ScopedEnv home("HOME", "/home/anna");
    const std::string cwd = U8(wxGetCwd());
    struct Case { const char* base; const char* path; std::string expected; };
    // "../pics/../x.vl" goes from /data/books up to /data, into pics and back, giving /data/x.vl.
    // Going above the root stays at "/", and a path ending in "." or ".." yields a folder with a
    // closing slash.
    const Case cases[] = {
        {"/data/books", "x.vl", "/data/books/x.vl"},
        {"/data/books/", "./x.vl", "/data/books/x.vl"},
        {"/data/books", "../pics/../x.vl", "/data/x.vl"},
        {"/data/books", ".", "/data/books/"},
        {"/data/books", "..", "/data/"},
        {"/data", "../../..", "/"},
        {"/data/books", "~", "/home/anna/"},
        {"/data/books", "~/Bilder/a.jpg", "/home/anna/Bilder/a.jpg"},
        {"/data/books", "/abs/./y.jpg", "/abs/y.jpg"},   // an absolute path ignores the base
        {"/data/books", "//abs//pics/../../../y.jpg", "/y.jpg"},
        {"/data/books", "/abs/pics/", "/abs/pics/"},
        {"/data/books", "/", "/"},
        {"/data/books", "/abs/..", "/"},
        {"~/books", "a.vl", "/home/anna/books/a.vl"},
        // Paths from books and templates are never environment-expanded.
        {"/data/books", "$HOME/x", "/data/books/$HOME/x"},
        {"/data/books", "${HOME}/x", "/data/books/${HOME}/x"},
        {"/data/books", "%HOME%/x", "/data/books/%HOME%/x"},
        {"relative", "x", cwd + "/relative/x"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ResolvePath(c.base, c.path), c.expected) << c.base << " + " << c.path;

    EXPECT_EQ(NormalizePath("a/./b/../c"), cwd + "/a/c");
    EXPECT_EQ(NormalizePath("~/x/.."), "/home/anna/");
    EXPECT_EQ(NormalizePath("/$TMP/x"), "/$TMP/x");
    EXPECT_EQ(NormalizePath("/Bilder/Müller/./ä.jpg"), "/Bilder/Müller/ä.jpg");
}
