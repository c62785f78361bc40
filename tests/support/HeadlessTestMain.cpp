// Main of every headless test binary: wx is initialised without a display,
// so tests may use wx's base classes (strings, streams, threads, event loops
// of a console application) but never a window.

#include "tests/support/WxAssertToGTest.h"

#include <gtest/gtest.h>
#include <wx/init.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    // A headless test must not reach a display by accident.
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");

    testing::InitGoogleTest(&argc, argv);
    wxInitializer wx;
    if (!wx.IsOk()) {
        fprintf(stderr, "wxWidgets could not be initialised\n");
        return 1;
    }
    InstallWxAssertHandlerForTests();
    return RUN_ALL_TESTS();
}
