#include "delivery/FTPStrategy.h"

#include "foundation/ProgramEvents.h"

#include "resources/ResourceStore.h"

#include "tests/support/TransferTestSupport.h"
#include "tests/support/UploadConfiguration.h"
#include "tests/support/EventPump.h"
#include "tests/support/ResourceArchiveBuilder.h"
#include "tests/support/ScopedTempDir.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

const wxString kConnectionFailure = wxString::FromUTF8(
    "Verbindung zum Server fehlgeschlagen. Möglicherweise liegt dies an Ihrem "
    "Antivirenprogramm.\r\nFalls Sie Ihre Velloradatei brennen möchten, verwenden Sie bitte "
    "ausschließlich das Menü \"Brennen auf CD/DVD\", da sonst Ihre Fotos nicht mitgeliefert "
    "werden.");
const wxString kTransferFailure = wxString::FromUTF8(
    "Fehler bei der Übertragung. Möglicherweise liegt dies an Ihrem Antivirenprogramm.\r\n"
    "Falls Sie Ihre Velloradatei brennen möchten, verwenden Sie bitte ausschließlich das Menü "
    "\"Brennen auf CD/DVD\", da sonst Ihre Fotos nicht mitgeliefert werden.");

// The servers the fake uploads of one test stand for, and what they saw.
struct FakeServers {
    std::set<wxString> down;   // hosts whose connection check fails
    std::deque<int> outcomes;  // finished values of the uploads started, in order (then 1)
    std::vector<int> progress; // posted before each finished event
    bool startFails = false;   // no worker starts
    bool holdOpen = false;     // started uploads end only when cancelled

    std::vector<Url> made;          // the URL of every upload made
    std::vector<wxString> logins;   // "user:password" of every upload made
    std::vector<wxString> checked;  // host of every connection check
    std::vector<wxString> started;  // "source>destination" of every start
};

// An upload that answers as its servers say and, like a worker, queues its
// events to the receiver instead of sending them.
class FakeUpload : public FileUpload {
public:
    FakeUpload(FakeServers& servers, const Url& url) : servers(servers), url(url) {}

    void SetTimeout(unsigned) override {}
    void SetProxy(const wxString&) override {}
    bool CheckConnection() override
    {
        servers.checked.push_back(url.host);
        return servers.down.count(url.host) == 0;
    }
    bool Upload(const wxString&, const wxString&) override { return false; }
    bool StartUpload(const wxString& localPath, const wxString& remoteName, wxEvtHandler* to,
                     wxEventType finishedType, wxEventType progressType, unsigned) override
    {
        if (servers.startFails)
            return false;
        servers.started.push_back(localPath + ">" + remoteName);
        receiver = to;
        finished = finishedType;
        if (servers.holdOpen)
            return true;
        for (int value : servers.progress)
            Post(progressType, value);
        int outcome = 1;
        if (!servers.outcomes.empty()) {
            outcome = servers.outcomes.front();
            servers.outcomes.pop_front();
        }
        Post(finished, outcome);
        receiver = nullptr;
        return true;
    }
    bool Wait() override { return true; }
    bool Cancel() override
    {
        if (receiver)
            Post(finished, 0);
        receiver = nullptr;
        return true;
    }
    void Close() override {}

private:
    void Post(wxEventType type, int value)
    {
        wxCommandEvent* event = new wxCommandEvent(type, 0);
        event->SetInt(value);
        wxQueueEvent(receiver, event);
    }

    FakeServers& servers;
    Url url;
    wxEvtHandler* receiver = nullptr;
    wxEventType finished = wxEVT_NULL;
};

class FTPStrategyTest : public testing::Test {
protected:
    // A strategy over `count` files "f0" ... whose uploads are fakes.
    std::unique_ptr<FTPStrategy> MakeStrategy(
        unsigned count, unsigned retryCount = FTPStrategy::kOrderRetries,
        FTPStrategy::FirstFile firstFile = FTPStrategy::kFirstFileIsOrder)
    {
        auto strategy = std::make_unique<FTPStrategy>(retryCount, firstFile);
        strategy->SetUploadFactory([this](const Url& url, const wxString& user,
                                          const wxString& password) {
            servers.made.push_back(url);
            servers.logins.push_back(user + ":" + password);
            return std::make_unique<FakeUpload>(servers, url);
        });
        for (unsigned i = 0; i < count; ++i)
            strategy->AddFile(wxString::Format("/orders/f%u", i), wxString::Format("d%u.dat", i));
        return strategy;
    }

    // Starts the current file for `log` and handles events until its
    // finished event came.
    void RunCurrent(FTPStrategy& strategy)
    {
        ASSERT_EQ(strategy.StartFile(&log, kFinishedEvent, kProgressEvent, 10000), kTransferReady);
        ASSERT_TRUE(log.WaitForFinished(log.finished.size() + 1));
    }

    FakeServers servers;
    TransferEventLog log;
};

} // namespace

TEST_F(FTPStrategyTest, EachFileGoesToTheServersOfItsKind)
{
    const ScopedUploadConfiguration configuration({
        {"host-order-0", "order.lab.example"},
        {"host-data-0", "data.lab.example"},
        {"host-finish-0", "finish.lab.example"},
    });
    struct Case {
        unsigned files;
        FTPStrategy::FirstFile firstFile;
        std::vector<const char*> hosts;
    };
    const Case kCases[] = {
        // a single file is the finish marker
        {1, FTPStrategy::kFirstFileIsOrder, {"finish.lab.example"}},
        {4,
         FTPStrategy::kFirstFileIsOrder,
         {"order.lab.example", "data.lab.example", "data.lab.example", "finish.lab.example"}},
        {3,
         FTPStrategy::kFirstFileIsData,
         {"data.lab.example", "data.lab.example", "finish.lab.example"}},
    };
    for (const Case& c : kCases) {
        servers.made.clear();
        const auto strategy = MakeStrategy(c.files, FTPStrategy::kOrderRetries, c.firstFile);
        for (unsigned i = 0; i < c.files; ++i)
            EXPECT_EQ(strategy->SelectFile(i), kTransferReady);
        ASSERT_EQ(servers.made.size(), c.hosts.size());
        for (size_t i = 0; i < c.hosts.size(); ++i)
            EXPECT_EQ(servers.made[i].host, c.hosts[i]) << c.files << " files, file " << i;
        EXPECT_TRUE(strategy->GetErrors().IsEmpty());
    }
}

// The server's parameters make its URL and login; the password goes only to
// the upload, never into the URL.
TEST_F(FTPStrategyTest, ServerParametersMakeTheUploadUrl)
{
    const ScopedUploadConfiguration configuration({
        {"host-order-0", "order.lab.example"},
        {"user-order-0", "kunde"},
        {"pass-order-0", "geheim"},
        {"dir-order-0", "eingang/neu"},
        {"host-finish-0", "finish.lab.example"},
        {"proto-finish-0", "sftp"},
        {"pass-finish-0", "nur-passwort"},
    });
    const auto strategy = MakeStrategy(2);
    ASSERT_EQ(strategy->SelectFile(0), kTransferReady);
    ASSERT_EQ(strategy->SelectFile(1), kTransferReady);
    ASSERT_EQ(servers.made.size(), 2u);
    // No "proto": the server is reached by FTP.
    EXPECT_EQ(servers.made[0].ToString(), "ftp://order.lab.example/eingang/neu");
    EXPECT_EQ(servers.made[1].ToString(), "sftp://finish.lab.example/");
    EXPECT_EQ(servers.logins, (std::vector<wxString>{"kunde:geheim", ":nur-passwort"}));
}

// A host value "name:port" names the server's port (the URL's host part
// would encode the ':' and never connect); every other value is the host
// as it stands, encoded whole.
TEST_F(FTPStrategyTest, HostValueWithPortNamesThePort)
{
    struct Case {
        const char* value;
        const char* host;
        const char* port;
        const char* url;
    };
    const Case kCases[] = {
        {"lab.example:2121", "lab.example", "2121", "ftp://lab.example:2121/"},
        {"127.0.0.1:18080", "127.0.0.1", "18080", "ftp://127.0.0.1:18080/"},
        {"lab.example", "lab.example", "", "ftp://lab.example/"},
        {"lab.example:", "lab.example:", "", "ftp://lab.example%3A/"},
        {":2121", ":2121", "", "ftp://%3A2121/"},
        {"a:b:2121", "a:b:2121", "", "ftp://a%3Ab%3A2121/"},
        {"lab.example:21x", "lab.example:21x", "", "ftp://lab.example%3A21x/"},
        // A '/' or '?' in a host value stays inside the host.
        {"lab.example/x?y=1", "lab.example/x?y=1", "", "ftp://lab.example%2Fx%3Fy%3D1/"},
    };
    for (const Case& c : kCases) {
        const ScopedUploadConfiguration configuration(UploadParameters{{"host-finish-0", c.value}});
        servers.made.clear();
        const auto strategy = MakeStrategy(1);
        ASSERT_EQ(strategy->SelectFile(0), kTransferReady) << c.value;
        ASSERT_EQ(servers.made.size(), 1u);
        EXPECT_EQ(servers.made[0].host, c.host) << c.value;
        EXPECT_EQ(servers.made[0].port, c.port) << c.value;
        EXPECT_EQ(servers.made[0].ToString(), c.url) << c.value;
    }
}

TEST_F(FTPStrategyTest, SearchTakesTheFirstServerThatAnswers)
{
    const ScopedUploadConfiguration configuration({
        {"host-order-0", "order0"},
        {"host-order-1", "order1"},
        {"host-order-2", "order2"},
        // data server 0 is missing: data server 1 is never reached
        {"host-data-1", "data1"},
        {"host-finish-0", "finish0"},
    });
    const auto strategy = MakeStrategy(3);

    servers.down = {"order0"};
    EXPECT_EQ(strategy->SelectFile(0), kTransferReady);
    EXPECT_EQ(servers.checked, (std::vector<wxString>{"order0", "order1"}));
    EXPECT_TRUE(strategy->GetErrors().IsEmpty());

    servers.checked.clear();
    EXPECT_EQ(strategy->SelectFile(1), kTransferRepeatable);
    EXPECT_TRUE(servers.checked.empty());
    EXPECT_EQ(ErrorTexts(strategy->GetErrors()), std::vector<wxString>{kConnectionFailure});

    // Every server of the kind down: repeatable, and the search starts at
    // server 0 again when the step is repeated.
    strategy->GetErrors().Clear();
    servers.down = {"finish0"};
    EXPECT_EQ(strategy->SelectFile(2), kTransferRepeatable);
    servers.down.clear();
    servers.checked.clear();
    strategy->GetErrors().Clear();
    EXPECT_EQ(strategy->SelectFile(2), kTransferReady);
    EXPECT_EQ(servers.checked, (std::vector<wxString>{"finish0"}));
}

TEST_F(FTPStrategyTest, WithoutAnUploadMethodNoServerAnswers)
{
    fixtures::ResourceArchiveBuilder archive;
    archive.Section("ExportOptions",
                    "<ExportOptions><Method name=\"copy\" type=\"local\"/></ExportOptions>");
    ScopedTempDir dir;
    ASSERT_TRUE(archive.Write(dir.File("resource.db")));
    ResourceStore::ResetForTesting();
    ResourceStore::SetInstallDirectory(dir.WxPath());
    const auto strategy = MakeStrategy(1);
    EXPECT_EQ(strategy->SelectFile(0), kTransferRepeatable);
    EXPECT_TRUE(servers.made.empty());
    EXPECT_EQ(ErrorTexts(strategy->GetErrors()), std::vector<wxString>{kConnectionFailure});
    ResourceStore::ResetForTesting();
}

// A failed upload starts once more (the export page's setting), on the first
// server that answers at that moment; the caller sees only the last outcome.
TEST_F(FTPStrategyTest, FailedUploadIsRestarted)
{
    const ScopedUploadConfiguration configuration({
        {"host-finish-0", "finish0"},
        {"host-finish-1", "finish1"},
    });
    struct Case {
        const char* name;
        unsigned retryCount;
        std::deque<int> outcomes;
        bool finish0DownAfterFailure; // the restart finds the next server
        size_t starts;
        int finished;
        std::vector<wxString> errors;
        std::vector<wxString> checked;
    };
    const Case kCases[] = {
        {"fails once", 1, {0, 1}, false, 2, 1, {}, {"finish0", "finish0"}},
        {"fails twice", 1, {0, 0}, false, 2, 0, {kTransferFailure}, {"finish0", "finish0"}},
        {"no restarts", 0, {0}, false, 1, 0, {kTransferFailure}, {"finish0"}},
        {"two restarts", 2, {0, 0, 1}, false, 3, 1, {}, {"finish0", "finish0", "finish0"}},
        {"restart elsewhere", 1, {0, 1}, true, 2, 1, {}, {"finish0", "finish0", "finish1"}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        servers = FakeServers();
        servers.outcomes = c.outcomes;
        log.finished.clear();
        const auto strategy = MakeStrategy(1, c.retryCount);
        ASSERT_EQ(strategy->SelectFile(0), kTransferReady);
        if (c.finish0DownAfterFailure)
            servers.down = {"finish0"};
        RunCurrent(*strategy);
        PumpPendingEvents();
        EXPECT_EQ(servers.started.size(), c.starts);
        EXPECT_EQ(log.finished, std::vector<int>{c.finished});
        EXPECT_EQ(ErrorTexts(strategy->GetErrors()), c.errors);
        EXPECT_EQ(servers.checked, c.checked);
    }
}

// A restart that finds no server reports both reasons, in the order they
// arose.
TEST_F(FTPStrategyTest, RestartWithoutAServerReportsBoth)
{
    const ScopedUploadConfiguration configuration(UploadParameters{{"host-finish-0", "finish0"}});
    servers.outcomes = {0};
    const auto strategy = MakeStrategy(1);
    ASSERT_EQ(strategy->SelectFile(0), kTransferReady);
    servers.down = {"finish0"};
    RunCurrent(*strategy);
    EXPECT_EQ(log.finished, std::vector<int>{0});
    EXPECT_EQ(ErrorTexts(strategy->GetErrors()),
              (std::vector<wxString>{kConnectionFailure, kTransferFailure}));
}

TEST_F(FTPStrategyTest, CancelStopsWithoutRestartOrMessage)
{
    const ScopedUploadConfiguration configuration(UploadParameters{{"host-finish-0", "finish0"}});
    const auto strategy = MakeStrategy(1);
    EXPECT_FALSE(strategy->Cancel()); // nothing prepared yet

    servers.holdOpen = true;
    ASSERT_EQ(strategy->SelectFile(0), kTransferReady);
    ASSERT_EQ(strategy->StartFile(&log, kFinishedEvent, kProgressEvent, 10000), kTransferReady);
    EXPECT_TRUE(strategy->Cancel());
    ASSERT_TRUE(log.WaitForFinished());
    PumpPendingEvents();
    EXPECT_EQ(log.finished, std::vector<int>{0});
    EXPECT_EQ(servers.made.size(), 1u);
    EXPECT_EQ(servers.started.size(), 1u);
    EXPECT_TRUE(strategy->GetErrors().IsEmpty());
    EXPECT_FALSE(strategy->Cancel()); // the upload is gone with its finished event
}

TEST_F(FTPStrategyTest, StepsThatCannotStart)
{
    const ScopedUploadConfiguration configuration({
        {"host-order-0", "order0"},
        {"host-data-0", "data0"},
        {"host-finish-0", "finish0"},
    });
    const auto handler = [this](FTPStrategy& strategy) {
        return strategy.StartFile(&log, kFinishedEvent, kProgressEvent, 10000);
    };

    const auto unprepared = MakeStrategy(2);
    EXPECT_EQ(handler(*unprepared), kTransferFailed);
    EXPECT_EQ(ErrorTexts(unprepared->GetErrors()), std::vector<wxString>{"Nicht initialisiert."});

    // Prepared for file 0, but there is no file 0.
    const auto empty = MakeStrategy(0);
    ASSERT_EQ(empty->PrepareFile(), kTransferReady);
    EXPECT_EQ(handler(*empty), kTransferFailed);
    EXPECT_EQ(ErrorTexts(empty->GetErrors()),
              std::vector<wxString>{wxString::FromUTF8("Ungültiger Zustand.")});

    servers.startFails = true;
    const auto noWorker = MakeStrategy(2);
    ASSERT_EQ(noWorker->SelectFile(1), kTransferReady);
    EXPECT_EQ(handler(*noWorker), kTransferFailed);
    EXPECT_EQ(ErrorTexts(noWorker->GetErrors()), std::vector<wxString>{kTransferFailure});

    const auto five = MakeStrategy(5);
    ASSERT_EQ(five->SelectFile(2), kTransferReady);
    EXPECT_EQ(five->SelectFile(5), kTransferFailed);
    EXPECT_EQ(five->GetCurrent(), 2u);
    EXPECT_EQ(ErrorTexts(five->GetErrors()), std::vector<wxString>{"Interner Fehler: 5/5"});

    PumpPendingEvents();
    EXPECT_TRUE(log.finished.empty());
}

// The upload's events reach the caller queued, under the caller's own event
// types, with the upload's values.
TEST_F(FTPStrategyTest, ProgressAndStatusReachTheCaller)
{
    const ScopedUploadConfiguration configuration({
        {"host-order-0", "order0"},
        {"host-data-0", "data0"},
        {"host-finish-0", "finish0"},
    });
    servers.progress = {2500, 10000};
    const auto strategy = MakeStrategy(4);
    ASSERT_EQ(strategy->SelectFile(1), kTransferReady);
    EXPECT_EQ(strategy->GetStatusText(), wxString::FromUTF8("Übertrage Datei 2 von 4"));
    ASSERT_EQ(strategy->StartFile(&log, kFinishedEvent, kProgressEvent, 10000), kTransferReady);
    EXPECT_TRUE(log.finished.empty()); // nothing is handled inside StartFile
    EXPECT_TRUE(log.progress.empty());
    ASSERT_TRUE(log.WaitForFinished());
    PumpPendingEvents();
    EXPECT_EQ(log.progress, (std::vector<int>{2500, 10000}));
    EXPECT_EQ(log.finished, std::vector<int>{1});
    EXPECT_FALSE(log.nonZeroId);
    EXPECT_EQ(servers.started, std::vector<wxString>{"/orders/f1>d1.dat"});
}
