// Another run of the program beside the test, in a copy of the test
// process: it makes a folder of its run (RunFolder) and keeps it until it
// is killed, as a second designer that is copying its update chain's
// programs, or an export that is writing its files, does. Killed, it leaves
// the folder exactly as a crashed run leaves it.
#pragma once

#include "tests/support/ForkedProcess.h"

#include <string>
#include <utility>
#include <vector>

// Starts `run`, which makes a folder with `prefix` in the temporary folder
// and writes `files` (name in the folder, content) into it. Answers the
// folder's name, without the temporary folder and without a trailing '/';
// "" when the run could not make it.
std::string StartRunWithFolder(ForkedProcess& run, const std::string& prefix,
                               const std::vector<std::pair<std::string, std::string>>& files);
