// The switch that silences wx's logging, and the console log the command-line
// tools use instead. Every program calls InitLogging at start: failures come
// back as results, never as wx's own reports.
#pragma once

#include <wx/string.h>

// Switches wx's logging off: for the whole process when called on the main
// thread (or before wx knows it), else for the calling thread only. The name
// is not used; there is no log file.
void InitLogging(const wxString& logFileName);

// Sends wx's log to standard error (UTF-8, no time stamps).
void UseConsoleLog();
