/*
 * Exercises CurlHttpFileUpload against the loopback server, which keeps a record of the last
 * upload and counts the hits on its routes. StartUpload sends a form post and reports by events,
 * while the blocking Upload sends a PUT and returns its outcome. The tests compare that record,
 * the stored bytes and the hit counts with what was sent. The server object is shared, so its
 * switches and counters are reset before each test.
 */
#include "transfer/CurlHttpFileUpload.h"

#include "tests/support/TransferTestSupport.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/ScopedTempDir.h"

#include <gtest/gtest.h>

using fixtures::LoopbackServer;

namespace {

class HttpUploadTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.IsRunning());
        server.Reset();
    }

    const LoopbackServer& server = LoopbackServer::Get();
    ScopedTempDir dir;
};

} // namespace

// One part, named "file", with the remote name and a neutral type; Basic
// credentials only when a user name or a password is set.
TEST_F(HttpUploadTest, FormPostSendsOnePartWithCredentialsWhenSet)
{
    const std::string content = EveryByteContent(700000);
    const wxString local = wxString::FromUTF8(dir.Write("package.zip", content));
    struct Case {
        const char* user;
        const char* password;
        const char* auth;
    };
    // The expected text is user and password joined by a colon, which stays when one side is
    // empty: "kunde" alone gives "kunde:" and "geheim" alone ":geheim". Only with both empty are
    // no credentials sent.
    const Case kCases[] = {
        {"", "", "none"},
        {"kunde", "", "kunde:"},
        {"", "geheim", ":geheim"},
        {"kunde", "geheim", "kunde:geheim"},
    };
    for (const Case& c : kCases) {
        TransferEventLog log;
        CurlHttpFileUpload upload(server.Url("upload"), c.user, c.password);
        EXPECT_TRUE(upload.CheckConnection());
        // In the remote name "ö" and "ß" each become one "_", giving "Gr__e": replacement goes by
        // character, not by UTF-8 byte, which would give four. Space, hyphens and digits stay.
        ASSERT_TRUE(upload.StartUpload(local, wxString::FromUTF8("vl-2024 Größe-1.dat"), &log,
                                       kFinishedEvent, kProgressEvent, 10000));
        ASSERT_TRUE(log.WaitForFinished());
        upload.Wait();
        upload.Close();
        EXPECT_EQ(log.finished, std::vector<int>{1});
        EXPECT_TRUE(log.ProgressGrowsTo(10000));

        const auto record = server.LastUpload();
        EXPECT_EQ(record.at("parts"), "1");
        EXPECT_EQ(record.at("field"), "file");
        EXPECT_EQ(record.at("filename"), "vl-2024 Gr__e-1.dat");
        EXPECT_EQ(record.at("content-type"), "application/octet-stream");
        EXPECT_EQ(record.at("auth"), c.auth);
        // "stored" is the path where the server put the received file, so this compares what
        // really crossed the connection.
        EXPECT_TRUE(ReadFileBytes(record.at("stored")) == content);
    }
}

TEST_F(HttpUploadTest, ServerErrorFailsTheUpload)
{
    // The route takes the request but answers 500, so the failure comes from the status alone.
    server.Set("upload-status", "500");
    TransferEventLog log;
    CurlHttpFileUpload upload(server.Url("upload"), "", "");
    ASSERT_TRUE(upload.StartUpload(wxString::FromUTF8(dir.Write("a.dat", "order")), "a.dat", &log,
                                   kFinishedEvent, kProgressEvent, 100));
    ASSERT_TRUE(log.WaitForFinished());
    EXPECT_EQ(log.finished, std::vector<int>{0});
    // One hit: a failed upload is not sent a second time.
    EXPECT_EQ(server.Hits("upload"), 1);
}

TEST_F(HttpUploadTest, MissingLocalFileFailsWithoutARequest)
{
    TransferEventLog log;
    CurlHttpFileUpload upload(server.Url("upload"), "", "");
    // The start succeeds although the file does not exist; the failure is reported by the finished
    // event, while Upload below returns it directly.
    ASSERT_TRUE(upload.StartUpload(dir.WxFile("missing.dat"), "missing.dat", &log, kFinishedEvent,
                                   kProgressEvent, 100));
    ASSERT_TRUE(log.WaitForFinished());
    EXPECT_EQ(log.finished, std::vector<int>{0});
    EXPECT_FALSE(upload.Upload(dir.WxFile("missing.dat"), "missing.dat"));
    EXPECT_EQ(server.Hits("upload"), 0);
    // Two counters are checked because the two calls above send different kinds of request.
    EXPECT_EQ(server.Hits("put"), 0);
}

TEST_F(HttpUploadTest, SynchronousUploadIsAPutToBasePlusRemoteName)
{
    const std::string content = EveryByteContent(100000);
    // The base address ends with a slash, since the remote name is appended to it as it is.
    CurlHttpFileUpload upload(server.Url("put/"), "kunde", "geheim");
    EXPECT_TRUE(upload.Upload(wxString::FromUTF8(dir.Write("order.dat", content)), "vl-1-0.dat"));

    const auto record = server.LastUpload();
    EXPECT_EQ(record.at("method"), "PUT");
    EXPECT_EQ(record.at("name"), "vl-1-0.dat");
    EXPECT_EQ(record.at("auth"), "kunde:geheim");
    EXPECT_TRUE(ReadFileBytes(record.at("stored")) == content);
}

TEST_F(HttpUploadTest, HttpsUploadNeedsATrustedServer)
{
    const wxString local = wxString::FromUTF8(dir.Write("a.dat", "order"));
    // The server is not reset between the ports, so the hit count at the end is the sum over all
    // three attempts.
    for (auto port : {LoopbackServer::kTrusted, LoopbackServer::kUnsigned,
                      LoopbackServer::kWrongHost}) {
        TransferEventLog log;
        CurlHttpFileUpload upload(server.HttpsUrl(port, "upload"), "kunde", "geheim");
        ASSERT_TRUE(upload.StartUpload(local, "a.dat", &log, kFinishedEvent, 0, 100));
        ASSERT_TRUE(log.WaitForFinished());
        // A refused certificate shows up like other failures, as one finished event with 0.
        EXPECT_EQ(log.finished, std::vector<int>{port == LoopbackServer::kTrusted ? 1 : 0}) << port;
    }
    // The credentials reached only the trusted server.
    EXPECT_EQ(server.Hits("upload"), 1);
}
