// The program's version texts, shown in the programs' command-line logos, the
// imprint and the start page, and sent with the update and service queries.
#pragma once

#include <wx/string.h>

wxString GetProgramVersion(); // "4.2.0.0"
wxString GetBuildNumber();    // "1307"
// "<version>.<build>-<platform name>/<wx major>.<wx minor>.<wx release>",
// with the wx version the program is built against, e.g.
// "4.2.0.0.1307-linux64/3.2.2".
wxString GetVersionText();
