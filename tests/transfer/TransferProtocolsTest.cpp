/*
 * Hands each transfer class addresses of protocols it does not speak and expects every transfer to
 * fail. It then looks for traces: a file in the out folder, a request at the web server, or text
 * in the downloaded copy. The three upload classes run through one loop, because each table row
 * carries a function that makes its class and returns it as a FileUpload.
 */
#include "transfer/CurlFileDownload.h"
#include "transfer/CurlFileUpload.h"
#include "transfer/CurlHttpFileUpload.h"
#include "transfer/CurlSftpFileUpload.h"

#include "tests/support/LoopbackServer.h"
#include "tests/support/ScopedTempDir.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Returns the base type, so the rows for different classes can share one function signature.
template <class Upload>
std::unique_ptr<FileUpload> Make(const std::string& url)
{
    return std::make_unique<Upload>(url, "", "");
}

} // namespace

// Addresses come from downloaded lists and the client configuration: each
// class speaks only its own protocols, so no address can make it read or
// write a local file or talk to a service of another kind.
TEST(TransferProtocolsTest, EachClassSpeaksOnlyItsOwnProtocols)
{
    const fixtures::LoopbackServer& server = fixtures::LoopbackServer::Get();
    ASSERT_TRUE(server.IsRunning());
    // The server object is shared, and the count for put has to be 0 at the end, so hits from
    // before must not remain.
    server.Reset();
    const std::string web = server.Url("put/");
    ScopedTempDir dir;
    const std::string secret = dir.Write("secret.txt", "do not copy");
    const wxString local = wxString::FromUTF8(dir.Write("package.zip", "order"));
    const std::string fileFolder = "file://" + dir.Path() + "out/";
    WriteFileBytes(dir.File("out/keep"), "");

    using MakeUpload = std::function<std::unique_ptr<FileUpload>(const std::string&)>;
    struct UploadCase {
        const char* kind;
        MakeUpload make;
        std::vector<std::string> urls;
    };
    // fileFolder and web are targets that can be looked into afterwards. The http row leaves out
    // web, since that is its own protocol.
    const UploadCase kUploads[] = {
        {"ftp", [](const std::string& url) { return Make<CurlFileUpload>(url); },
         {fileFolder, web, "sftp://127.0.0.1:9/", "scp://127.0.0.1:9/"}},
        {"sftp", [](const std::string& url) { return Make<CurlSftpFileUpload>(url); },
         {fileFolder, web, "ftp://127.0.0.1:9/", "ftps://127.0.0.1:9/"}},
        {"http", [](const std::string& url) { return Make<CurlHttpFileUpload>(url); },
         {fileFolder, "ftp://127.0.0.1:9/", "sftp://127.0.0.1:9/", "dict://127.0.0.1:9/"}},
    };
    for (const UploadCase& c : kUploads) {
        for (const std::string& url : c.urls) {
            const auto upload = c.make(url);
            EXPECT_FALSE(upload->Upload(local, "package.zip")) << c.kind << " " << url;
            // Only FTP probes the server; the others answer true unasked.
            if (std::string(c.kind) == "ftp") {
                EXPECT_FALSE(upload->CheckConnection()) << url;
            }
        }
    }
    // A false result alone does not show that nothing was written or sent, so both targets are
    // examined too.
    EXPECT_FALSE(FileExists(dir.File("out/package.zip")));
    EXPECT_EQ(server.Hits("put"), 0);

    const std::vector<std::string> kDownloads = {"file://" + secret, "ftp://127.0.0.1:9/x",
                                                 "dict://127.0.0.1:9/x", "scp://127.0.0.1:9/x"};
    for (const std::string& url : kDownloads) {
        CurlFileDownload download(url, "", "");
        EXPECT_FALSE(download.Download(dir.WxFile("copy"))) << url;
        EXPECT_EQ(ReadFileBytes(dir.File("copy")), "") << url;
    }
}
