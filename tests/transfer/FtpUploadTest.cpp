/*
 * Exercises CurlFileUpload against a real FTP server, using the connection probe, the blocking
 * Upload and the event-driven StartUpload. Each test works in a uniquely named folder on the
 * server and checks the result by reading the server's root on disk, not by fetching it back over
 * FTP. When the servers are not available the tests are skipped. The finished event carries 1 for
 * success and 0 for failure.
 */
#include "transfer/CurlFileUpload.h"

#include "tests/support/TransferTestSupport.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScopedTempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

class FtpUploadTest : public testing::Test {
protected:
    void SetUp() override
    {
        std::string why;
        servers = TransferServers::Get(why);
        // The skip returns from SetUp and keeps the test body from running, so the tests may use
        // `servers` without checking for null.
        if (!servers)
            GTEST_SKIP() << why;
        folder = UniqueName("");
    }

    // `path` is relative to the server's root and ends with a slash, as it names a folder; the
    // file name comes later, with the upload call.
    std::unique_ptr<CurlFileUpload> MakeUpload(const std::string& path) const
    {
        return std::make_unique<CurlFileUpload>(servers->FtpUrl(path),
                                                wxString::FromUTF8(servers->Value("ftp-user")),
                                                wxString::FromUTF8(servers->Value("ftp-password")));
    }

    // Takes the same relative path as MakeUpload with the file name added, and looks at the stored
    // bytes directly.
    std::string Received(const std::string& path) const
    {
        return ReadFileBytes(servers->Value("ftp-root") + "/" + path);
    }

    const TransferServers* servers = nullptr;
    std::string folder; // this test's folder on the server
    ScopedTempDir dir;
};

bool IsFolder(const std::string& path)
{
    struct stat info;
    // A missing path and a plain file both give false.
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

} // namespace

TEST_F(FtpUploadTest, CheckConnectionCreatesTheMissingFolderChain)
{
    // None of the three levels exists beforehand, as the first is unique to this test; the probe
    // has to create them all.
    const auto upload = MakeUpload(folder + "/2024/orders/");
    EXPECT_TRUE(upload->CheckConnection());
    EXPECT_TRUE(IsFolder(servers->Value("ftp-root") + "/" + folder + "/2024/orders"));
}

// Binary always: a zip package survives whether or not the probe ran first.
TEST_F(FtpUploadTest, EveryByteArrivesUnchangedWithAndWithoutTheProbe)
{
    // Content with every byte value includes line ends, which an FTP transfer in text mode could
    // convert.
    const std::string content = EveryByteContent(2 << 20);
    const wxString local = wxString::FromUTF8(dir.Write("package.zip", content));

    TransferEventLog log;
    const auto started = MakeUpload(folder + "/probed/");
    ASSERT_TRUE(started->CheckConnection());
    ASSERT_TRUE(started->StartUpload(local, "vl-1-1.dat", &log, kFinishedEvent, kProgressEvent,
                                     10000));
    ASSERT_TRUE(log.WaitForFinished());
    started->Wait();
    started->Close();
    EXPECT_EQ(log.finished, std::vector<int>{1});
    // Progress is counted up to the scale passed to StartUpload, here 10000.
    EXPECT_TRUE(log.ProgressGrowsTo(10000));
    EXPECT_TRUE(Received(folder + "/probed/vl-1-1.dat") == content);

    // Without the probe, and into folders that do not exist yet.
    const auto direct = MakeUpload(folder + "/direct/a/");
    EXPECT_TRUE(direct->Upload(local, "vl-1-1.dat"));
    EXPECT_TRUE(Received(folder + "/direct/a/vl-1-1.dat") == content);
}

TEST_F(FtpUploadTest, WrongPasswordFails)
{
    CurlFileUpload upload(servers->FtpUrl(folder + "/"),
                          wxString::FromUTF8(servers->Value("ftp-user")), "not-the-password");
    // The wrong password is tried through all three entry points. The first two return false
    // directly.
    EXPECT_FALSE(upload.CheckConnection());
    const wxString local = wxString::FromUTF8(dir.Write("a.dat", "order"));
    EXPECT_FALSE(upload.Upload(local, "a.dat"));
    TransferEventLog log;
    // StartUpload returns true even so, because the login is refused only later; the failure
    // arrives as a finished event with 0.
    ASSERT_TRUE(upload.StartUpload(local, "a.dat", &log, kFinishedEvent, kProgressEvent, 100));
    ASSERT_TRUE(log.WaitForFinished());
    EXPECT_EQ(log.finished, std::vector<int>{0});
    EXPECT_FALSE(FileExists(servers->Value("ftp-root") + "/" + folder + "/a.dat"));
}

// The server's user is "vellora_ftp": a login name with "ü" in that place
// reaches it with "_" instead.
TEST_F(FtpUploadTest, LoginNameGoesOutAsAscii)
{
    // Guards the premise: with another user name on the server, the replacement tested below would
    // prove nothing.
    ASSERT_EQ(servers->Value("ftp-user"), "vellora_ftp");
    // \xC3\xBC is "ü" in UTF-8. The literal is split because "f" is a hex digit and would
    // otherwise be read as part of the escape before it.
    const wxString user = wxString::FromUTF8("vellora\xC3\xBC" "ftp");
    CurlFileUpload upload(servers->FtpUrl(folder + "/"), user,
                          wxString::FromUTF8(servers->Value("ftp-password")));
    EXPECT_TRUE(upload.CheckConnection());
}

TEST_F(FtpUploadTest, SecondStartWaitsForTheFirstUpload)
{
    const std::string first = EveryByteContent(3 << 20);
    const std::string second = "the second file";
    TransferEventLog log;
    const auto upload = MakeUpload(folder + "/");
    ASSERT_TRUE(upload->StartUpload(wxString::FromUTF8(dir.Write("1.dat", first)), "1.dat", &log,
                                    kFinishedEvent, 0, 100));
    // Started on the same object without waiting for the first upload of 3 MiB. Both must arrive,
    // so this call may neither cancel the first nor be refused.
    ASSERT_TRUE(upload->StartUpload(wxString::FromUTF8(dir.Write("2.dat", second)), "2.dat", &log,
                                    kFinishedEvent, 0, 100));
    // Waits for two finished events in the shared log, one for each start.
    ASSERT_TRUE(log.WaitForFinished(2));
    EXPECT_EQ(log.finished, (std::vector<int>{1, 1}));
    EXPECT_TRUE(Received(folder + "/1.dat") == first);
    EXPECT_EQ(Received(folder + "/2.dat"), second);
}

TEST_F(FtpUploadTest, ProxyVariablesAreIgnored)
{
    // Both variables name a proxy that is not the FTP server, so an upload that followed them
    // would not arrive.
    ScopedEnv all("all_proxy", "http://127.0.0.1:9");
    ScopedEnv ftp("ftp_proxy", "http://127.0.0.1:9");
    // An exemption left in the environment could let the test pass even if the proxy variables
    // were honoured.
    ScopedEnv noProxy("no_proxy", nullptr);
    ScopedEnv noProxyUpper("NO_PROXY", nullptr);
    const auto upload = MakeUpload(folder + "/");
    EXPECT_TRUE(upload->CheckConnection());
    EXPECT_TRUE(upload->Upload(wxString::FromUTF8(dir.Write("a.dat", "order")), "a.dat"));
    EXPECT_EQ(Received(folder + "/a.dat"), "order");
}
