/*
 * Exercises CurlFileDownload against the loopback server, both through StartDownload, whose
 * outcome arrives as events in a TransferEventLog, and through the blocking Download, which
 * returns it. The tests put a file below the server's root, fetch it by a route that answers well
 * or badly, then check the outcome together with the bytes left in the target file. The finished
 * event carries 1 for success and 0 for failure. The server object is shared between tests, so its
 * state is reset before each one.
 */
#include "transfer/CurlFileDownload.h"

#include "tests/support/TransferTestSupport.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScopedTempDir.h"

#include <gtest/gtest.h>

#include <memory>

using fixtures::LoopbackServer;

namespace {

// A test creates its download as a local object, so the download is destroyed before the log and
// folder it was given.
class DownloadTest : public testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test goes on against a
        // dead server.
        ASSERT_TRUE(server.IsRunning());
        // Clears what an earlier test left behind; the checks that expect zero hits depend on it.
        server.Reset();
    }

    // A file below the server's /files/ route; returns its route path.
    std::string Serve(const std::string& name, const std::string& content)
    {
        // The given name stays at the end, after a unique start, so two tests may both serve
        // "list.xml" without overwriting each other.
        const std::string unique = UniqueName("-" + name);
        WriteFileBytes(server.FilesRoot() + unique, content);
        return unique;
    }

    // Starts a download of `url` into `target` with scale 100 and waits for
    // its finished event.
    void RunDownload(FileDownload& download, const std::string& target)
    {
        // A fatal assertion here leaves only this helper; the calling test still runs its own
        // checks afterwards.
        ASSERT_TRUE(download.StartDownload(wxString::FromUTF8(target), &log, kFinishedEvent,
                                           kProgressEvent, 100));
        ASSERT_TRUE(log.WaitForFinished());
        // Wait() is expected to be true after a failed download too. Whether the file arrived is
        // told by log.finished alone.
        EXPECT_TRUE(download.Wait());
    }

    const LoopbackServer& server = LoopbackServer::Get();
    ScopedTempDir dir;
    TransferEventLog log;
};

} // namespace

TEST_F(DownloadTest, WithLengthFileArrivesWithGrowingProgress)
{
    const std::string content = EveryByteContent(3 << 20);
    const std::string name = Serve("photo.bin", content);
    CurlFileDownload download(server.Url("files/" + name), "", "");
    RunDownload(download, dir.File("photo.bin"));

    EXPECT_EQ(log.finished, std::vector<int>{1});
    // The target of 100 is the scale RunDownload passes to StartDownload.
    EXPECT_TRUE(log.ProgressGrowsTo(100));
    EXPECT_FALSE(log.progressAfterFinished);
    EXPECT_FALSE(log.nonZeroId);
    EXPECT_TRUE(ReadFileBytes(dir.File("photo.bin")) == content);
}

TEST_F(DownloadTest, WithoutLengthNoProgressOneFinished)
{
    const std::string content = EveryByteContent(200000);
    const std::string name = Serve("list.xml", content);
    // The close route gives no length, so there is no total to measure progress against: the log
    // must stay empty while the file still arrives whole.
    CurlFileDownload download(server.Url("close/" + name), "", "");
    RunDownload(download, dir.File("list.xml"));

    EXPECT_EQ(log.finished, std::vector<int>{1});
    EXPECT_TRUE(log.progress.empty());
    EXPECT_TRUE(ReadFileBytes(dir.File("list.xml")) == content);
}

// Whatever a server answers short of a whole 2xx file, the download fails;
// the partial file keeps what came, for the caller to delete.
TEST_F(DownloadTest, BadAnswersFailAndLeaveTheAnswerInTheFile)
{
    const std::string name = Serve("prices.xml", "<PriceList/>");
    struct Case {
        std::string route;
        std::string body; // expected file content; "*" when anything goes
    };
    // The expected body is the server's error answer, since that is what lands in the file. The
    // redirect case holds "moved" and not the price list, which shows that redirects are not
    // followed; short?bytes=10 leaves the ten bytes that came.
    const Case kCases[] = {
        {"redirect/" + name, "moved\n"},
        {"files/no-such-file.xml", "no such file: no-such-file.xml\n"},
        {"status/500", "status 500\n"},
        {"status/302", "status 302\n"},
        {"short?bytes=10", "hhhhhhhhhh"},
        {"garbage", "*"},
    };
    for (const Case& c : kCases) {
        TransferEventLog caseLog;
        CurlFileDownload download(server.Url(c.route), "", "");
        const std::string target = dir.File("answer");
        ASSERT_TRUE(download.StartDownload(wxString::FromUTF8(target), &caseLog, kFinishedEvent,
                                           kProgressEvent, 100));
        ASSERT_TRUE(caseLog.WaitForFinished()) << c.route;
        download.Wait();
        EXPECT_EQ(caseLog.finished, std::vector<int>{0}) << c.route;
        if (c.body != "*") {
            EXPECT_EQ(ReadFileBytes(target), c.body) << c.route;
        }

        // The same object now runs the blocking call on the same target. The content must again be
        // one body, so the second run may not append to the first.
        EXPECT_FALSE(download.Download(wxString::FromUTF8(target))) << c.route;
        if (c.body != "*") {
            EXPECT_EQ(ReadFileBytes(target), c.body) << c.route;
        }
    }
}

TEST_F(DownloadTest, SynchronousDownloadPostsNothing)
{
    const std::string name = Serve("list.xml", "<Packages/>");
    CurlFileDownload download(server.Url("files/" + name), "", "");
    const wxString target = dir.WxFile("list.xml");
    EXPECT_TRUE(download.Download(target));
    EXPECT_EQ(ReadFileBytes(dir.File("list.xml")), "<Packages/>");

    // A second download truncates the file first.
    WriteFileBytes(dir.File("list.xml"), std::string(5000, 'x'));
    EXPECT_TRUE(download.Download(target));
    EXPECT_EQ(ReadFileBytes(dir.File("list.xml")), "<Packages/>");
    // The log was never handed to the download; it must stay empty through both blocking calls.
    EXPECT_TRUE(log.progress.empty());
    EXPECT_TRUE(log.finished.empty());
}

TEST_F(DownloadTest, LocalFileThatCannotBeCreatedMakesNoRequest)
{
    const std::string name = Serve("list.xml", "<Packages/>");
    const std::string target = dir.File("missing-folder/list.xml");
    CurlFileDownload download(server.Url("files/" + name), "", "");
    // StartDownload still returns true for a target it cannot create; the failure arrives as a
    // finished event with 0.
    RunDownload(download, target);
    EXPECT_EQ(log.finished, std::vector<int>{0});

    EXPECT_FALSE(download.Download(wxString::FromUTF8(target)));
    // Covers the event-driven and the blocking attempt together: the local file has to be opened
    // before the server is asked.
    EXPECT_EQ(server.Hits("files"), 0);
    EXPECT_FALSE(FileExists(target));
}

TEST_F(DownloadTest, TimeoutEndsAStalledDownloadKeepingWhatCame)
{
    CurlFileDownload download(server.Url("stall?bytes=300"), "", "");
    download.SetTimeout(2);
    RunDownload(download, dir.File("stalled"));
    EXPECT_EQ(log.finished, std::vector<int>{0});
    // The 300 bytes sent before the stall stay in the file although the outcome is 0.
    EXPECT_EQ(ReadFileBytes(dir.File("stalled")), std::string(300, 's'));
}

// A server that never stops sending filled the temporary folder, and one that
// trickled held its caller for good: past either bound the download fails
// like a broken connection, keeping no byte beyond the size bound.
TEST_F(DownloadTest, SizeAndTimeBoundsEndAnswersThatNeverEnd)
{
    constexpr uint64_t kLimit = 1000;
    struct Case {
        const char* name;
        size_t bytes; // the served file
        std::vector<std::string> switches; // name, value, ... on the files route
        int finished;
        size_t kept; // the most the file may hold afterwards
    };
    // With a bound of 1000, a file of 1000 bytes passes. One of 1001 is refused before any byte is
    // kept if its length is announced, and is cut at 1000 at the latest if not. The trickled file
    // has 500 bytes, under the size bound, but at two bytes a second it would take about 250
    // seconds, so only the time bound can end it.
    const Case kCases[] = {
        {"exactly the bound", kLimit, {}, 1, kLimit},
        {"exactly the bound, no length", kLimit, {"files-no-length", "1"}, 1, kLimit},
        {"announced one byte over", kLimit + 1, {}, 0, 0},
        {"one byte over, no length", kLimit + 1, {"files-no-length", "1"}, 0, kLimit},
        {"longer than the file", kLimit, {"files-pad", "1"}, 0, 0},
        {"without end", 10, {"files-endless", "1"}, 0, kLimit},
        {"two bytes a second", 500, {"files-trickle", "1000", "files-piece", "2"}, 0, 100},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Switches stay set on the server until a reset; without this a case would also run with
        // those of the case before.
        server.Reset();
        // Takes names and values in pairs: four entries make two calls, at i = 0 and i = 2, and an
        // empty list makes none.
        for (size_t i = 0; i + 1 < c.switches.size(); i += 2)
            server.Set(c.switches[i], c.switches[i + 1]);
        // Cut to the exact size, because a single byte decides between the cases at the bound and
        // those just over it.
        const std::string content = EveryByteContent(c.bytes).substr(0, c.bytes);
        const std::string name = Serve("bounded.bin", content);
        const std::string target = dir.File("bounded.bin");
        TransferEventLog caseLog;
        CurlFileDownload download(server.Url("files/" + name), "", "");
        download.SetSizeLimit(kLimit);
        download.SetTimeLimit(1);
        ASSERT_TRUE(download.StartDownload(wxString::FromUTF8(target), &caseLog, kFinishedEvent,
                                           kProgressEvent, 100));
        ASSERT_TRUE(caseLog.WaitForFinished());
        download.Wait();
        EXPECT_EQ(caseLog.finished, std::vector<int>{c.finished});
        const std::string kept = ReadFileBytes(target);
        // An upper limit and not an exact size, as the amount received before the download is
        // ended can vary. Only a successful case must match in full.
        EXPECT_LE(kept.size(), c.kept);
        if (c.finished) {
            EXPECT_TRUE(kept == content);
        }
    }
}

TEST_F(DownloadTest, HttpsTrustsOnlyTheTestCaForTheRightHost)
{
    const std::string name = Serve("update.xml", "<Updates/>");
    struct Case {
        LoopbackServer::TlsPort port;
        int finished;
    };
    // The one accepted server has a certificate from the test CA for the right host. The others
    // each break one of these two conditions.
    const Case kCases[] = {
        {LoopbackServer::kTrusted, 1},
        {LoopbackServer::kUnsigned, 0},
        {LoopbackServer::kWrongHost, 0},
    };
    for (const Case& c : kCases) {
        TransferEventLog caseLog;
        // A file of its own for each port, so that the content from the trusted server cannot be
        // mistaken for that of a refused one.
        const std::string target = dir.File("update-" + std::to_string(c.port));
        CurlFileDownload download(server.HttpsUrl(c.port, "files/" + name), "", "");
        ASSERT_TRUE(download.StartDownload(wxString::FromUTF8(target), &caseLog, kFinishedEvent,
                                           0, 100));
        ASSERT_TRUE(caseLog.WaitForFinished());
        download.Wait();
        EXPECT_EQ(caseLog.finished, std::vector<int>{c.finished}) << c.port;
        // Nothing of a server that is not trusted reaches the file.
        const std::string expected = c.finished ? "<Updates/>" : "";
        EXPECT_EQ(ReadFileBytes(target), expected) << c.port;
    }
}

TEST_F(DownloadTest, ProxyRelaysTheRequest)
{
    // The test run's no_proxy covers 127.0.0.1; here it must not.
    ScopedEnv noProxy("no_proxy", nullptr);
    // Both spellings are cleared, since either could exempt the address from the proxy.
    ScopedEnv noProxyUpper("NO_PROXY", nullptr);
    const std::string name = Serve("templates.xml", "<Packages/>");
    const std::string url = server.Url("files/" + name);
    CurlFileDownload download(url, "", "");
    download.SetProxy(wxString::Format("127.0.0.1:%d", server.ProxyPort()));
    RunDownload(download, dir.File("templates.xml"));

    EXPECT_EQ(log.finished, std::vector<int>{1});
    EXPECT_EQ(ReadFileBytes(dir.File("templates.xml")), "<Packages/>");
    // The file would also arrive over a direct connection, so the proxy's log is the real proof:
    // one request, with the full URL.
    EXPECT_EQ(server.ProxyLog(), std::vector<std::string>{url});
}
