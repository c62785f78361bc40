#include "foundation/Logging.h"

#include <wx/log.h>

#include <mutex>

void InitLogging(const wxString& /*logFileName*/)
{
    // Off the main thread wx applies this to the calling thread only.
    wxLog::EnableLogging(false);
}

void UseConsoleLog()
{
    static std::once_flag once;
    wxLog::SetTimestamp(wxString());
    std::call_once(once, [] { delete wxLog::SetActiveTarget(new wxLogStderr(nullptr, wxConvUTF8)); });
}
