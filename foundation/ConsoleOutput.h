// Output on standard output and standard error, as UTF-8 whatever the
// process locale: the command-line logos of the programs and the tools'
// reports.
#pragma once

#include <wx/string.h>

class wxTextOutputStream;

// Text streams over standard output and standard error (UTF-8), created on
// first use.
wxTextOutputStream& GetConsoleOut();
wxTextOutputStream& GetConsoleErr();

// Writes `text` as UTF-8, unchanged, and flushes.
void PrintOutText(const wxString& text);
void PrintErrText(const wxString& text);

// printf-style output to standard output / standard error, nothing added.
template <typename... Args>
void PrintOut(const wxString& format, Args... args)
{
    PrintOutText(wxString::Format(format, args...));
}
inline void PrintOut(const wxString& text) { PrintOutText(text); }

template <typename... Args>
void PrintErr(const wxString& format, Args... args)
{
    PrintErrText(wxString::Format(format, args...));
}
inline void PrintErr(const wxString& text) { PrintErrText(text); }
