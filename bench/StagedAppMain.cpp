/*
 * Runs a benchmark callback inside a started wxWidgets application, without entering its event
 * loop. The environment is set before wxEntryStart so that start-up already sees it, and cleanup
 * follows a failed stage load too.
 */
#include "bench/StagedAppMain.h"

#include "shell/Application.h"
#include "bench/BenchSupport.h"
#include "tests/support/StagedApplication.h"

#include <wx/init.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int RunOnStagedApplication(int argc, char** argv, const char* benchName, const char* stageDir,
                           const std::function<int()>& run)
{
    const std::string dataHome = bench::ScratchDir() + "data/";
    setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
    // The last argument 0 keeps a value the user has set, whereas the data folder above is
    // replaced.
    setenv("NO_AT_BRIDGE", "1", 0);
    wxApp::SetInstance(new Application);
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "%s needs a display: run it under xvfb-run\n", benchName);
        return 1;
    }
    int result = 1;
    if (FillApplicationFromStage(*static_cast<Application*>(wxTheApp),
                                 wxString::FromUTF8(stageDir)))
        result = run();
    else
        std::fprintf(stderr, "the staged installation cannot be read: build client-data\n");
    wxEntryCleanup();
    return result;
}
