// See ApplicationTestMain.h.

#include "tests/support/ApplicationTestMain.h"

#include "shell/Application.h"
#include "foundation/platform/UserFolders.h"
#include "tests/support/ScopedTempDir.h"
#include "tests/support/StagedApplication.h"
#include "tests/support/WxAssertToGTest.h"

#include <gtest/gtest.h>
#include <wx/init.h>
#include <wx/log.h>

#include <cstdlib>
#include <memory>

namespace {

// Built on first use, and empty until RunTests fills it.
wxString& DataFolder()
{
    static wxString folder;
    return folder;
}

// Runs the tests inside the application object, without its start-up.
int RunTests()
{
    auto* app = static_cast<Application*>(wxTheApp);
    if (!FillApplicationFromStage(*app, wxString::FromUTF8(VELLORA_STAGE_DIR))) {
        fprintf(stderr, "The staged installation in %s cannot be read; build client-data.\n",
                VELLORA_STAGE_DIR);
        return 1;
    }
    // Taken after main has redirected XDG_DATA_HOME, then kept for GetTestDataFolder.
    DataFolder() = GetUserDataFolder();
    return RUN_ALL_TESTS();
}

} // namespace

const wxString& GetTestDataFolder()
{
    return DataFolder();
}

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    // Listing tests needs neither a display nor the staged installation, so it is answered before
    // wx starts.
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();

    // The last argument 0 keeps a value the caller has set; XDG_DATA_HOME below is forced with 1.
    setenv("NO_AT_BRIDGE", "1", 0);
    ScopedTempDir dataHome;
    setenv("XDG_DATA_HOME", dataHome.Path().c_str(), 1);

    // Must come before wxEntryStart, which would otherwise create an application object itself.
    wxApp::SetInstance(new Application);
    if (!wxEntryStart(argc, argv)) {
        fprintf(stderr, "This test binary needs a display; run it under xvfb-run.\n");
        return 1;
    }
    InstallWxAssertHandlerForTests();
    // SetActiveTarget hands back the previous target, which the caller then owns.
    delete wxLog::SetActiveTarget(new wxLogStderr);
    const int result = RunTests();
    wxEntryCleanup();
    return result;
}
