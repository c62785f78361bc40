/*
 * Cancels, waits for and destroys transfers at different moments: before a start, right after it,
 * in the middle and after success. The loopback server's trickle route sends slowly enough for a
 * transfer to be still running when the test acts on it. Events reach the log only while the event
 * loop is pumped, and each transfer that was started must leave exactly one finished value there,
 * 0 or 1.
 */
#include "transfer/CurlFileDownload.h"
#include "transfer/CurlHttpFileUpload.h"

#include "tests/support/TransferTestSupport.h"
#include "tests/support/EventPump.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/ScopedTempDir.h"

#include <gtest/gtest.h>

#include <memory>

using fixtures::LoopbackServer;

namespace {

// 400 bytes at one every 25 ms: about ten seconds unless stopped.
const char* const kSlowRoute = "trickle?bytes=400&ms=25";

class TransferLifecycleTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(server.IsRunning()); }

    const LoopbackServer& server = LoopbackServer::Get();
    ScopedTempDir dir;
    // The transfers are locals of the test bodies and so are destroyed before this member; the log
    // outlives the workers that post to it.
    TransferEventLog log;
};

} // namespace

TEST_F(TransferLifecycleTest, CancelAndWaitOnAnIdleObjectAnswerTrue)
{
    CurlFileDownload download(server.Url("files/none"), "", "");
    // No transfer was started, so there is nothing to stop or wait for, and both calls must count
    // that as success.
    EXPECT_TRUE(download.Cancel());
    EXPECT_TRUE(download.Wait());
    CurlHttpFileUpload upload(server.Url("upload"), "", "");
    EXPECT_TRUE(upload.Cancel());
    EXPECT_TRUE(upload.Wait());
    upload.Close();
    PumpPendingEvents();
    EXPECT_TRUE(log.finished.empty());
}

TEST_F(TransferLifecycleTest, CancelDuringTransferFailsIt)
{
    CurlFileDownload download(server.Url(kSlowRoute), "", "");
    // The scale equals the byte count, so every byte is worth one step and progress shows early.
    // On a scale of 100 the first byte would be 0.25, which rounds to 0 and is not sent.
    ASSERT_TRUE(download.StartDownload(dir.WxFile("slow"), &log, kFinishedEvent, kProgressEvent,
                                       400));
    // Progress proves that data is flowing, so the cancel below hits a running transfer and not
    // one that is still connecting.
    ASSERT_TRUE(PumpEventsUntil([this] { return !log.progress.empty(); }));
    EXPECT_TRUE(download.Cancel());
    ASSERT_TRUE(log.WaitForFinished());
    EXPECT_EQ(log.finished, std::vector<int>{0});
    EXPECT_LT(ReadFileBytes(dir.File("slow")).size(), 400u);
    // True although the transfer failed: Wait tells that the work has ended, not how it ended.
    EXPECT_TRUE(download.Wait());
}

// The cancel comes before the worker has got anywhere; it must not be lost
// when the transfer begins.
TEST_F(TransferLifecycleTest, CancelRightAfterStartStillStopsTheTransfer)
{
    CurlFileDownload download(server.Url(kSlowRoute), "", "");
    ASSERT_TRUE(download.StartDownload(dir.WxFile("slow"), &log, kFinishedEvent, kProgressEvent,
                                       100));
    EXPECT_TRUE(download.Cancel());
    ASSERT_TRUE(log.WaitForFinished());
    EXPECT_EQ(log.finished, std::vector<int>{0});
    EXPECT_LT(ReadFileBytes(dir.File("slow")).size(), 400u);
}

TEST_F(TransferLifecycleTest, DeletingARunningTransferLetsItFinish)
{
    // 40 bytes at 20 ms each take about 800 ms, so the transfer is still running when the object
    // is deleted.
    const std::string url = server.Url("trickle?bytes=40&ms=20");
    auto download = std::make_unique<CurlFileDownload>(url, "", "");
    ASSERT_TRUE(download->StartDownload(dir.WxFile("slow"), &log, kFinishedEvent, 0, 100));
    download.reset(); // blocks until the worker has ended on its own
    // Read before any event is pumped: the file must be complete as soon as the destructor
    // returns.
    EXPECT_EQ(ReadFileBytes(dir.File("slow")), std::string(40, 't'));
    // The finished event is still delivered after the object that caused it is gone.
    ASSERT_TRUE(log.WaitForFinished());
    EXPECT_EQ(log.finished, std::vector<int>{1});
}

TEST_F(TransferLifecycleTest, CancelAfterSuccessKeepsTheSuccess)
{
    WriteFileBytes(server.FilesRoot() + UniqueName(".xml"), "<PriceList/>");
    CurlFileDownload download(server.Url("files/" + UniqueName(".xml")), "", "");
    ASSERT_TRUE(download.StartDownload(dir.WxFile("prices.xml"), &log, kFinishedEvent, 0, 100));
    ASSERT_TRUE(log.WaitForFinished());
    EXPECT_TRUE(download.Cancel());
    // Gives a second finished event, wrongly posted by the late cancel, the chance to arrive
    // before the list is compared.
    PumpPendingEvents();
    EXPECT_EQ(log.finished, std::vector<int>{1});
}
