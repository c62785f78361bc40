// An X display of a test's own, for a test that needs a screen of another
// size than the run's display (a 4K screen run at GDK_SCALE=2): an Xvfb
// server on the first free display number, at 96 dpi, stopped again when
// the object goes. The programs the test starts reach it through the
// DISPLAY variable it names.
#pragma once

#include "tests/support/ChildProcess.h"

#include <string>

class PrivateDisplay {
public:
    // Starts Xvfb with one screen of `width` x `height` pixels and waits
    // until it takes connections (it names its display then).
    PrivateDisplay(int width, int height);

    bool IsRunning() const { return !name_.empty(); }
    // "DISPLAY=:<n>", for ChildProcess::Start's environment.
    std::string DisplayVariable() const { return "DISPLAY=" + name_; }

private:
    ChildProcess server_;
    std::string name_;
};
