// wx for a fuzz target: call from LLVMFuzzerInitialize. Initialises the
// library once and turns every wx assertion into an abort, so the fuzzer
// reports it as a crash instead of waiting on a dialog.
#pragma once

#include <wx/debug.h>
#include <wx/init.h>

#include <cstdlib>

inline void InitWxForFuzzing()
{
    static wxInitializer wx;
    wxSetAssertHandler(
        [](const wxString&, int, const wxString&, const wxString&, const wxString&) {
            std::abort();
        });
}
