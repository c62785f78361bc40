/*
 * Shows that InitLogging turns wx error reports off, by counting the records of one failing file
 * removal before and after the call.
 */
#include "foundation/Logging.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>
#include <wx/log.h>

namespace {

class RecordingLog : public wxLog {
public:
    int count = 0;

protected:
    void DoLogRecord(wxLogLevel, const wxString&, const wxLogRecordInfo&) override { ++count; }
};

} // namespace

TEST(LoggingTest, InitLoggingSilencesWxErrors)
{
    auto* log = new RecordingLog;
    wxLog* old = wxLog::SetActiveTarget(log);

    wxRemoveFile(wxS("/nonexistent-folder/no-such-file"));
    wxLog::FlushActive();
    EXPECT_GT(log->count, 0) << "without the switch wx reports the failure";

    log->count = 0;
    InitLogging(wxS("vellora.log"));
    wxRemoveFile(wxS("/nonexistent-folder/no-such-file"));
    wxLog::FlushActive();
    EXPECT_EQ(log->count, 0);

    // Logging is switched back on for later tests; SetActiveTarget returns the recorder, which is
    // then deleted.
    wxLog::EnableLogging(true);
    delete wxLog::SetActiveTarget(old);
}
