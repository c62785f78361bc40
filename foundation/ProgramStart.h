// Starts other programs: the update chain (designer -> setup launcher ->
// updater -> designer) and opening documents and web pages with the
// desktop's default application.
//
// Programs are started from an argument vector, never through a shell: the
// arguments (update-list paths, installation folders, taken from downloaded
// lists and command lines) reach the program byte for byte, and no character
// in them can change what runs.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

// Starts commandLine[0] (a path, or a name searched on PATH) with the further
// entries as its arguments, in the caller's working folder and environment.
// With `wait` the call blocks until the program ends; without, it returns at
// once and the program's end is collected in the background, so no zombie
// stays. Returns 0 when the program was started (and, with `wait`, has
// ended), -1 when it could not be started (missing, not executable, empty
// command line). With `wait` and `exitStatus`, the program's status is
// stored there as a shell reports it: its exit code, or 128 + the number of
// the signal that ended it.
int RunProgram(const wxArrayString& commandLine, bool wait, int* exitStatus = nullptr);

// Opens `path` the way the desktop does: a URL in the default browser, an
// executable file by running it (RunProgram), any other existing file with
// the desktop's default application (xdg-open). Returns 0 when the opener
// was started, -1 when not (also for a missing file). `wait` is honoured
// only for an executable: the desktop opener gives no handle to wait for.
int ShellOpen(const wxString& path, bool wait);

// Blocks until every program started without waiting has ended and been
// collected. For tests.
void WaitForStartedProgramsForTesting();
