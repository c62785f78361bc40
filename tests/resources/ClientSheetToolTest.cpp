// The client sheet tool tells by its exit code whether the installation it
// shows is one the designer can start on: a shell script or a reviewer
// must not take "valid NO" for success.

#include "tests/support/RunTool.h"
#include "tests/support/ScopedTempDir.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>

#include <string>

TEST(ClientSheetToolTest, ExitCodeSaysWhetherTheInstallationIsUsable)
{
    ScopedTempDir dir;
    dir.Write("kaputt/resource.db", "PK\3\4 kein Archiv");
    const struct {
        const char* what;
        std::string installation;
        bool usable;
    } kCases[] = {
        {"the staged demo client", std::string(VELLORA_STAGE_DIR) + "/", true},
        {"an empty folder", dir.Path(), false},
        {"a damaged archive", dir.File("kaputt/"), false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        const std::string sheet = dir.File("sheet.png");
        if (FileExists(sheet))
            wxRemoveFile(wxString::FromUTF8(sheet.c_str()));
        const long code = RunTool({CLIENT_SHEET_TOOL, c.installation, sheet});
        EXPECT_EQ(c.usable, code == 0) << code;
        EXPECT_EQ(c.usable, FileExists(sheet));
    }
}
