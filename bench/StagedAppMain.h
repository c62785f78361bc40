// The main of benchmarks that run the document layer on a display: the
// designer's Application filled from the staged installation, with the
// per-user files in the scratch folder.
#pragma once

#include <functional>

// Starts the application (a display is needed: xvfb-run), fills it from
// VELLORA_STAGE_DIR as the bench passes it, runs `run` and answers its
// result; 1 with a message on stderr when the display or the staged
// installation is missing.
int RunOnStagedApplication(int argc, char** argv, const char* benchName, const char* stageDir,
                           const std::function<int()>& run);
