// The designer's command line: the toolkit's help and verbose options, the
// usage logo "Vellora-Designer <version>" and one optional book file.
#pragma once

#include <wx/string.h>

class wxCmdLineParser;

// Adds the logo and the optional "Velloradatei" parameter to a parser that
// already holds the toolkit's options.
void DescribeCommandLine(wxCmdLineParser& parser);

// The book file named on a parsed command line, made absolute against the
// folder `base` ("~" expanded, dots removed); "" when none is named.
wxString ParseCommandLineDocument(const wxCmdLineParser& parser, const wxString& base);
