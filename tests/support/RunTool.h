// Runs a program of the build the way a user or script does, from an
// argument list and never through a shell, and waits for it; for the tests
// of the developer tools. Header only: any test binary may include it.
#pragma once

#include <wx/process.h>
#include <wx/string.h>
#include <wx/utils.h>

#include <string>
#include <vector>

// args[0] is the program. `env`, when given, is the child's whole
// environment; `process`, when given, receives its redirected streams.
// Returns the exit code (-1 when it could not be started).
inline long RunTool(const std::vector<std::string>& args, wxExecuteEnv* env = nullptr,
                    wxProcess* process = nullptr)
{
    std::vector<wxString> texts;
    for (const std::string& arg : args)
        texts.push_back(wxString::FromUTF8(arg.c_str()));
    std::vector<const wchar_t*> argv;
    for (const wxString& text : texts)
        argv.push_back(text.wc_str());
    argv.push_back(nullptr);
    return wxExecute(argv.data(), wxEXEC_SYNC | wxEXEC_NODISABLE, process, env);
}
