// The review tools of the drawing code leave what they are asked for where
// they are asked to, and nothing else: the SVG renderer makes its output
// folder, the page renderer keeps its generated photo out of the output's
// folder and removes it afterwards.

#include "tests/support/RunTool.h"
#include "tests/support/ScopedTempDir.h"

#include <gtest/gtest.h>
#include <wx/dir.h>

#include <string>
#include <vector>

namespace {

// The names in a folder, sorted, joined by " "; "-" when it does not exist.
std::string Listing(const std::string& folder)
{
    wxDir dir;
    if (!wxDir::Exists(wxString::FromUTF8(folder)) || !dir.Open(wxString::FromUTF8(folder)))
        return "-";
    wxArrayString names;
    wxString name;
    for (bool more = dir.GetFirst(&name, wxEmptyString, wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN);
         more; more = dir.GetNext(&name))
        names.Add(name);
    names.Sort();
    std::string joined;
    for (const wxString& n : names)
        joined += (joined.empty() ? "" : " ") + std::string(n.utf8_str());
    return joined;
}

// Runs a tool with TMPDIR pointing at `tempFolder`; its exit code.
long RunWithTempFolder(const std::vector<std::string>& args, const std::string& tempFolder)
{
    wxExecuteEnv env;
    wxGetEnvMap(&env.env);
    env.env["TMPDIR"] = wxString::FromUTF8(tempFolder.c_str());
    return RunTool(args, &env);
}

} // namespace

TEST(ReviewToolsTest, OutputsGoWhereAskedAndNothingElseStays)
{
    ScopedTempDir dir;
    const std::string temp = dir.File("tmp");
    ASSERT_TRUE(wxMkdir(wxString::FromUTF8(temp)));
    dir.Write("stern.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 10 10\">"
                           "<path d=\"M5 0 L10 10 L0 10 Z\" fill=\"#c0392b\"/></svg>");

    // A folder two levels below one that exists.
    EXPECT_EQ(0, RunWithTempFolder(
                     {SVG_RENDER_TOOL, dir.File("stern.svg"), dir.File("neu/svg"), "64", "64"}, temp));
    EXPECT_EQ("stern-colours.png stern-mask.png stern-outline.png stern-tinted.png",
              Listing(dir.File("neu/svg")));

    ASSERT_TRUE(wxMkdir(dir.WxFile("seite")));
    EXPECT_EQ(0, RunWithTempFolder({PAGE_RENDER_TOOL, dir.File("seite/probe.png"), "200"}, temp));
    EXPECT_EQ("probe.png", Listing(dir.File("seite")));
    EXPECT_EQ("", Listing(temp));
}
