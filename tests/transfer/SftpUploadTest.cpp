/*
 * Uploads files over SFTP and SCP to a test server and looks straight into the server's upload
 * folder to see what arrived. The fixture gets the server and sets VELLORA_KNOWN_HOSTS before a
 * test body runs; the failure tests then change one thing, such as the host list, the password or
 * the remote folder. Uploads started in the background report to a TransferEventLog, where a
 * finished value of 1 means success and 0 failure. The blocking Upload gives the same answer as
 * its return value.
 */
#include "foundation/platform/LocalFile.h"
#include "transfer/CurlSftpFileUpload.h"
#include "transfer/wxCurlSFTP.h"

#include "tests/support/TransferTestSupport.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScopedTempDir.h"

#include <gtest/gtest.h>

namespace {

const std::vector<std::string> kSchemes = {"sftp", "scp"};

class SftpUploadTest : public testing::Test {
protected:
    void SetUp() override
    {
        std::string why;
        servers = TransferServers::GetWithSftp(why);
        // GTEST_SKIP returns from SetUp, so the null pointer is not used below, and the test body
        // is then left out. The tests can therefore use servers without a check of their own.
        if (!servers)
            GTEST_SKIP() << why;
        // Kept in a member because the setting has to last through the test body; a local object
        // would end with SetUp.
        knownHosts = std::make_unique<ScopedEnv>("VELLORA_KNOWN_HOSTS",
                                                 servers->Value("known-hosts-good").c_str());
    }

    // An empty path means the upload folder itself: a file sent with it turns up under
    // Remote(name).
    std::unique_ptr<CurlSftpFileUpload> MakeUpload(const std::string& scheme,
                                                   const std::string& path) const
    {
        return std::make_unique<CurlSftpFileUpload>(
            servers->SftpUrl(scheme, path), wxString::FromUTF8(servers->Value("sftp-user")),
            wxString::FromUTF8(servers->Value("sftp-password")));
    }

    // Gives the place of an uploaded file in the local file system, so a result is checked without
    // using the transfer code under test.
    std::string Remote(const std::string& name) const
    {
        return servers->Value("sftp-upload") + "/" + name;
    }

    // Borrowed, not deleted here. It stays null when no server is to be had.
    const TransferServers* servers = nullptr;
    std::unique_ptr<ScopedEnv> knownHosts;
    ScopedTempDir dir;
};

} // namespace

TEST_F(SftpUploadTest, KnownServerGetsTheFileUnchanged)
{
    // 3 << 20 is 3,145,728 bytes, so the content has to go out in many pieces and be put together
    // again in order.
    const std::string content = EveryByteContent(3 << 20);
    const wxString local = wxString::FromUTF8(dir.Write("package.zip", content));
    for (const std::string& scheme : kSchemes) {
        // The scheme is part of the name, so the SFTP and SCP runs write different files and one
        // cannot pass for the other.
        const std::string name = UniqueName("-" + scheme + ".dat");
        TransferEventLog log;
        const auto upload = MakeUpload(scheme, "");
        EXPECT_TRUE(upload->CheckConnection());
        // The scale is 10000, so a progress value of 10000 stands for the whole file. A failed
        // start ends the test here, because no finished event would be certain to follow.
        ASSERT_TRUE(upload->StartUpload(local, name, &log, kFinishedEvent, kProgressEvent, 10000));
        ASSERT_TRUE(log.WaitForFinished());
        upload->Wait();
        upload->Close();
        EXPECT_EQ(log.finished, std::vector<int>{1}) << scheme;
        EXPECT_TRUE(log.ProgressGrowsTo(10000)) << scheme;
        // Compared inside EXPECT_TRUE because EXPECT_EQ would print both contents, 3 MiB each, on
        // a mismatch.
        EXPECT_TRUE(ReadFileBytes(Remote(name)) == content) << scheme;

        // Close must leave the object usable: the blocking Upload runs on the same object, and its
        // second name keeps the first file from passing as its result.
        EXPECT_TRUE(upload->Upload(local, name + ".again")) << scheme;
        EXPECT_TRUE(ReadFileBytes(Remote(name + ".again")) == content) << scheme;
    }
}

TEST_F(SftpUploadTest, UnknownOrChangedHostKeyIsRefused)
{
    const wxString local = wxString::FromUTF8(dir.Write("a.dat", "order"));
    const std::string missing = dir.File("no-known-hosts");
    // An empty list, a list with other keys and a path where no file exists: all three must lead
    // to a refusal, not to the key being accepted on first sight.
    const std::vector<std::string> kKnownHosts = {servers->Value("known-hosts-empty"),
                                                  servers->Value("known-hosts-other"), missing};
    for (const std::string& file : kKnownHosts) {
        // Replaces the fixture's good list for this round, and does so before the upload object is
        // made.
        ScopedEnv hosts("VELLORA_KNOWN_HOSTS", file.c_str());
        for (const std::string& scheme : kSchemes) {
            const std::string name = UniqueName("-" + scheme + ".dat");
            TransferEventLog log;
            const auto upload = MakeUpload(scheme, "");
            ASSERT_TRUE(upload->StartUpload(local, name, &log, kFinishedEvent, 0, 100));
            ASSERT_TRUE(log.WaitForFinished());
            // Comparing the whole vector checks two things: the transfer failed, and it said so
            // exactly once.
            EXPECT_EQ(log.finished, std::vector<int>{0}) << file << " " << scheme;
            EXPECT_FALSE(upload->Upload(local, name)) << file << " " << scheme;
            EXPECT_FALSE(FileExists(Remote(name))) << file << " " << scheme;
        }
    }
    // Nothing was learnt: the files stay as they were.
    EXPECT_EQ(ReadFileBytes(servers->Value("known-hosts-empty")), "");
    EXPECT_FALSE(FileExists(missing));
}

TEST_F(SftpUploadTest, MissingRemoteFolderIsNotCreated)
{
    const wxString local = wxString::FromUTF8(dir.Write("a.dat", "order"));
    // Made once, outside the loop, so both schemes aim at the same folder and the single check at
    // the end covers both.
    const std::string folder = UniqueName("-missing");
    for (const std::string& scheme : kSchemes) {
        const auto upload = MakeUpload(scheme, folder + "/");
        EXPECT_FALSE(upload->Upload(local, "a.dat")) << scheme;
    }
    EXPECT_FALSE(FileExists(Remote(folder)));
}

TEST_F(SftpUploadTest, WrongPasswordFails)
{
    const std::string name = UniqueName(".dat");
    // User and host list are the good ones, which leaves the password as the only cause for the
    // failure.
    CurlSftpFileUpload upload(servers->SftpUrl("sftp", ""),
                              wxString::FromUTF8(servers->Value("sftp-user")), "not-the-password");
    EXPECT_FALSE(upload.Upload(wxString::FromUTF8(dir.Write("a.dat", "order")), name));
    EXPECT_FALSE(FileExists(Remote(name)));
}

TEST_F(SftpUploadTest, ProxyVariablesAreIgnored)
{
    // An upload that followed these variables would go to port 9 of this machine instead of the
    // server and fail, so success shows that they were not used.
    ScopedEnv all("all_proxy", "http://127.0.0.1:9");
    ScopedEnv ftp("ftp_proxy", "http://127.0.0.1:9");
    // Both spellings are unset because an entry naming the server would make libcurl bypass the
    // proxy, and the test would pass without proving anything.
    ScopedEnv noProxy("no_proxy", nullptr);
    ScopedEnv noProxyUpper("NO_PROXY", nullptr);
    const std::string name = UniqueName(".dat");
    const auto upload = MakeUpload("sftp", "");
    EXPECT_TRUE(upload->Upload(wxString::FromUTF8(dir.Write("a.dat", "order")), name));
    EXPECT_EQ(ReadFileBytes(Remote(name)), "order");
}

TEST_F(SftpUploadTest, GetReadsAFileBack)
{
    const std::string name = UniqueName(".dat");
    // The file to read back is first put there by an upload, so this test depends on uploading as
    // well.
    ASSERT_TRUE(MakeUpload("sftp", "")->Upload(wxString::FromUTF8(dir.Write("a.dat", "order")),
                                                name));
    wxCurlSFTP client(servers->SftpUrl("sftp", ""), wxString::FromUTF8(servers->Value("sftp-user")),
                      wxString::FromUTF8(servers->Value("sftp-password")));
    LocalFile out;
    ASSERT_TRUE(out.CreateForWriting(dir.WxFile("back.dat")));
    EXPECT_TRUE(client.Get(out, wxString::FromUTF8(name)));
    // Closed and checked before the comparison, so the contents are read only once writing has
    // ended.
    EXPECT_TRUE(out.Close());
    EXPECT_EQ(ReadFileBytes(dir.File("back.dat")), "order");
}
