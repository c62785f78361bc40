// Main of every GUI test binary: a plain wxApp is started on the display
// (Xvfb in CI) and the tests run inside it, on the GUI thread. Listing the
// tests needs no display, so ctest can discover them anywhere.

#include "tests/support/WxAssertToGTest.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>
#include <wx/log.h>

#include <cstdlib>

namespace {

class GuiTestApp : public wxApp {
public:
    bool OnInit() override { return true; }
};

} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();

    // Tests need no accessibility bus; looking for it costs every GUI test
    // process over a second.
    setenv("NO_AT_BRIDGE", "1", 0);
    wxApp::SetInstance(new GuiTestApp);
    if (!wxEntryStart(argc, argv)) {
        fprintf(stderr, "This test binary needs a display; run it under xvfb-run.\n");
        return 1;
    }
    InstallWxAssertHandlerForTests();
    // Log messages go to stderr: the GUI target would show them in a modal
    // box at exit, where nobody is there to close it.
    delete wxLog::SetActiveTarget(new wxLogStderr);
    int result = 1;
    if (wxTheApp->CallOnInit()) {
        result = RUN_ALL_TESTS();
        wxTheApp->OnExit();
    }
    wxEntryCleanup();
    return result;
}
