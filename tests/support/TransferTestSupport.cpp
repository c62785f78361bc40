/*
 * Supports transfer tests with a process-wide network set-up, a log of transfer events, and access
 * to the test servers. The environment registers itself during static initialization, so its SetUp
 * runs before the first test and its TearDown after the last. The event log gathers results while
 * the event loop is pumped. Server details come from a file of key=value lines that is read once
 * and then shared by all callers.
 */
#include "tests/support/TransferTestSupport.h"

#include "transfer/TransferSetup.h"

#include "tests/support/EventPump.h"
#include "tests/support/ScopedEnv.h"

#include <gtest/gtest.h>
#include <wx/thread.h>

#include <unistd.h>

#include <fstream>
#include <memory>

const wxEventTypeTag<wxCommandEvent> kFinishedEvent(wxNewEventType());
const wxEventTypeTag<wxCommandEvent> kProgressEvent(wxNewEventType());

namespace {

class EmptyThread : public wxThread {
public:
    // Joinable, because Wait must be able to see the thread to its end.
    EmptyThread() : wxThread(wxTHREAD_JOINABLE) {}
    ExitCode Entry() override { return nullptr; }
};

// The network layer for the whole binary, brought up and down as the
// programs do, and an environment without proxies: tests that want one set
// their own.
class TransferEnvironment : public testing::Environment {
public:
    void SetUp() override
    {
        // The first wx thread of a process sets up wx's per-thread records
        // (a lock made on first use); when two transfers start the first
        // two threads at once, ThreadSanitizer cannot see the guard of that
        // first use inside the uninstrumented wx library and reports a race.
        // One thread run to its end here sets them up beforehand.
        EmptyThread first;
        ASSERT_EQ(first.Run(), wxTHREAD_NO_ERROR);
        first.Wait();

        InitNetwork();
        for (const char* name : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY",
                                 "ftp_proxy", "FTP_PROXY", "all_proxy", "ALL_PROXY"})
            variables.push_back(std::make_unique<ScopedEnv>(name, nullptr));
        for (const char* name : {"no_proxy", "NO_PROXY"})
            variables.push_back(std::make_unique<ScopedEnv>(name, "127.0.0.1,localhost"));
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse: the variables go first, then the network.
        variables.clear();
        ShutdownNetwork();
    }

private:
    std::vector<std::unique_ptr<ScopedEnv>> variables;
};

// GoogleTest takes ownership of the environment, so nothing here deletes it.
const testing::Environment* const kEnvironment =
    testing::AddGlobalTestEnvironment(new TransferEnvironment);

} // namespace

TransferEventLog::TransferEventLog()
{
    Bind(kFinishedEvent, [this](wxCommandEvent& event) {
        nonZeroId = nonZeroId || event.GetId() != 0;
        finished.push_back(event.GetInt());
    });
    Bind(kProgressEvent, [this](wxCommandEvent& event) {
        nonZeroId = nonZeroId || event.GetId() != 0;
        // Depends on the order of arrival: progress that comes after any finished event sets the
        // flag for good.
        progressAfterFinished = progressAfterFinished || !finished.empty();
        progress.push_back(event.GetInt());
    });
}

bool TransferEventLog::WaitForFinished(size_t count)
{
    // More events than asked for also end the wait, so a test that expects an exact number must
    // check the size of finished itself.
    return PumpEventsUntil([this, count] { return finished.size() >= count; });
}

// Requires strict growth from above zero to exactly the scale. For scale 100, 10, 55, 100 passes;
// 10, 10, 100 fails on the repeat, and an empty log fails too.
bool TransferEventLog::ProgressGrowsTo(int scale) const
{
    for (size_t i = 1; i < progress.size(); ++i) {
        if (progress[i] <= progress[i - 1])
            return false;
    }
    return !progress.empty() && progress.front() > 0 && progress.back() == scale;
}

const TransferServers* TransferServers::Get(std::string& why)
{
    // The lambda runs on the first call only, and a failed read is remembered as null for the rest
    // of the process. A file that cannot be opened yields no lines and so ends up without
    // "ftp-port" as well.
    static std::unique_ptr<TransferServers> servers = [] {
        std::unique_ptr<TransferServers> read(new TransferServers);
        std::ifstream file(VELLORA_TRANSFER_SERVERS);
        std::string line;
        while (std::getline(file, line)) {
            // Only the first '=' separates, so a value may contain more of them; lines without one
            // are ignored.
            const size_t equals = line.find('=');
            if (equals != std::string::npos)
                read->values[line.substr(0, equals)] = line.substr(equals + 1);
        }
        if (!read->values.count("ftp-port"))
            read.reset();
        return read;
    }();
    if (!servers)
        why = "the FTP and SFTP test servers are not running; run this test through ctest, "
              "which starts them";
    return servers.get();
}

const TransferServers* TransferServers::GetWithSftp(std::string& why)
{
    const TransferServers* servers = Get(why);
    // The value of "sftp-skip" is itself the reason handed to the test. When Get returned null,
    // its own reason stays in place.
    if (servers && servers->values.count("sftp-skip")) {
        why = servers->Value("sftp-skip");
        return nullptr;
    }
    return servers;
}

const std::string& TransferServers::Value(const std::string& key) const
{
    // Static, so that the reference returned for an unknown key stays valid after the call.
    static const std::string none;
    const auto found = values.find(key);
    return found == values.end() ? none : found->second;
}

std::string TransferServers::FtpUrl(const std::string& path) const
{
    // The path is given without a leading slash, since one is added here.
    return "ftp://127.0.0.1:" + Value("ftp-port") + "/" + path;
}

std::string TransferServers::SftpUrl(const std::string& scheme, const std::string& path) const
{
    // The upload folder follows the port directly, so its value has to bring its own leading
    // slash.
    return scheme + "://127.0.0.1:" + Value("sftp-port") + Value("sftp-upload") + "/" + path;
}

std::vector<wxString> ErrorTexts(const ErrorList& errors)
{
    return std::vector<wxString>(errors.begin(), errors.end());
}

std::string UniqueName(const std::string& suffix)
{
    // Null outside a running test; the name then starts with "test".
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = test ? std::string(test->test_suite_name()) + "-" + test->name() : "test";
    for (char& c : name) {
        // Parameterized tests have slashes in their names, which would otherwise act as folders in
        // a path. Suite "Up/Ftp", test "Works/0", process 42 and suffix ".txt" give
        // "Up-Ftp-Works-0-42.txt". The process id keeps parallel runs apart, but two calls in one
        // test with the same suffix give the same name.
        if (c == '/')
            c = '-';
    }
    return name + "-" + std::to_string(getpid()) + suffix;
}

std::string EveryByteContent(size_t size)
{
    std::string content;
    // Only whole rounds of 271 bytes are added (256 values and 15 bytes of mixed line ends), so
    // the result is usually longer than asked: size 300 gives 542 bytes, size 0 gives none.
    while (content.size() < size) {
        for (int value = 0; value < 256; ++value)
            content.push_back(static_cast<char>(value));
        content += "\r\n\r\n\r\r\n\n\nline\r\n";
    }
    return content;
}
