/*
 * Starts an HTTPS download and an SFTP upload back to back, pumps events until both have reported
 * their end, and compares the bytes at both destinations. Without the servers for SFTP the test is
 * skipped.
 */
#include "transfer/CurlFileDownload.h"
#include "transfer/CurlSftpFileUpload.h"

#include "tests/support/TransferTestSupport.h"
#include "tests/support/EventPump.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScopedTempDir.h"

#include <gtest/gtest.h>

// TLS on one worker and SSH on another at the same time; run it under the
// thread sanitizer build too.
TEST(ConcurrentTransfersTest, HttpsDownloadAndSftpUploadAtOnce)
{
    std::string why;
    const TransferServers* servers = TransferServers::GetWithSftp(why);
    if (!servers)
        GTEST_SKIP() << why;
    const fixtures::LoopbackServer& server = fixtures::LoopbackServer::Get();
    ASSERT_TRUE(server.IsRunning());
    ScopedEnv knownHosts("VELLORA_KNOWN_HOSTS", servers->Value("known-hosts-good").c_str());

    ScopedTempDir dir;
    // 4 << 20 asks for 4194304 bytes in each direction. The "upload" suffix makes the two payloads
    // differ, so content that landed on the wrong side fails the comparison.
    const std::string downloaded = EveryByteContent(4 << 20);
    const std::string served = UniqueName(".bin");
    WriteFileBytes(server.FilesRoot() + served, downloaded);
    const std::string uploaded = EveryByteContent(4 << 20) + "upload";
    const std::string remote = UniqueName(".dat");

    TransferEventLog downloadLog;
    TransferEventLog uploadLog;
    const std::string url = server.HttpsUrl(fixtures::LoopbackServer::kTrusted, "files/" + served);
    CurlFileDownload download(url, "", "");
    CurlSftpFileUpload upload(servers->SftpUrl("sftp", ""),
                              wxString::FromUTF8(servers->Value("sftp-user")),
                              wxString::FromUTF8(servers->Value("sftp-password")));
    ASSERT_TRUE(download.StartDownload(dir.WxFile("in.bin"), &downloadLog, kFinishedEvent,
                                       kProgressEvent, 100));
    ASSERT_TRUE(upload.StartUpload(wxString::FromUTF8(dir.Write("out.dat", uploaded)),
                                   wxString::FromUTF8(remote), &uploadLog, kFinishedEvent,
                                   kProgressEvent, 100));
    // One loop waits for both logs, as the transfers may end in either order.
    ASSERT_TRUE(PumpEventsUntil(
        [&] { return !downloadLog.finished.empty() && !uploadLog.finished.empty(); }));
    download.Wait();
    upload.Wait();

    // Exactly one entry, 1 for success: a repeated finished event would give {1, 1} and fail.
    EXPECT_EQ(downloadLog.finished, std::vector<int>{1});
    EXPECT_EQ(uploadLog.finished, std::vector<int>{1});
    // Compared inside EXPECT_TRUE so that a mismatch does not print megabytes of binary data.
    EXPECT_TRUE(ReadFileBytes(dir.File("in.bin")) == downloaded);
    EXPECT_TRUE(ReadFileBytes(servers->Value("sftp-upload") + "/" + remote) == uploaded);
}
