// What the transfer tests share: an event receiver that records what a
// transfer posts, the FTP and SFTP servers of the test run, and test files.
#pragma once

#include "foundation/ErrorList.h"

#include <wx/event.h>

#include <map>
#include <string>
#include <vector>

// The pair of event types the tests start transfers with.
extern const wxEventTypeTag<wxCommandEvent> kFinishedEvent;
extern const wxEventTypeTag<wxCommandEvent> kProgressEvent;

// Records the progress values and finished flags a transfer posts, in the
// order they are handled on the main thread.
class TransferEventLog : public wxEvtHandler {
public:
    TransferEventLog();

    std::vector<int> progress;
    std::vector<int> finished;
    bool progressAfterFinished = false;
    bool nonZeroId = false;

    // Handles queued events until `count` finished events came; false when
    // the hang guard expired first.
    bool WaitForFinished(size_t count = 1);

    // True when the progress values grow strictly and end at `scale`.
    bool ProgressGrowsTo(int scale) const;
};

// The FTP and SFTP servers the test run started (a ctest fixture). Tests
// that need them skip, saying why, when they are not there.
class TransferServers {
public:
    // Null when the fixture is not running; `why` then says so.
    static const TransferServers* Get(std::string& why);
    // Null when the SFTP server is not there; `why` says why.
    static const TransferServers* GetWithSftp(std::string& why);

    const std::string& Value(const std::string& key) const;
    std::string FtpUrl(const std::string& path) const;
    std::string SftpUrl(const std::string& scheme, const std::string& path) const;

private:
    std::map<std::string, std::string> values;
};

// The texts of an error list, for comparing with a list of expected ones.
std::vector<wxString> ErrorTexts(const ErrorList& errors);

// A name no other test process uses at the same time: the test's name, the
// process id and `suffix`.
std::string UniqueName(const std::string& suffix);

// Every byte value, then CR LF, lone CR and LF in runs, repeated up to about
// `size` bytes: what a text-mode transfer would change.
std::string EveryByteContent(size_t size);
