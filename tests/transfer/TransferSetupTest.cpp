/*
 * Checks the steps between configuration and transfer: finding the system proxy in the
 * environment, choosing the class for a URL and completing the upload folder's address. Transfers
 * through the loopback server then show that these settings take effect. The proxy is remembered
 * for the whole process, so the order matters: set the variables, reset the remembered value, then
 * ask for the proxy or create the download.
 */
#include "transfer/TransferSetup.h"

#include "transfer/CurlFileDownload.h"
#include "transfer/CurlFileUpload.h"
#include "transfer/CurlHttpFileUpload.h"
#include "transfer/CurlSftpFileUpload.h"

#include "tests/support/TransferTestSupport.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScopedTempDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using fixtures::LoopbackServer;

namespace {

// The position in this array is the position in each test's value list. The first five stand in
// the order in which they are looked up; HTTP_PROXY comes last because it is set only to show that
// it is ignored.
const char* const kProxyVariables[] = {"https_proxy", "HTTPS_PROXY", "http_proxy",
                                       "all_proxy",   "ALL_PROXY",   "HTTP_PROXY"};

// The proxy is read once per process: every test here starts and ends with
// a forgotten one, so no value leaks into another test.
class TransferSetupTest : public testing::Test {
protected:
    void SetUp() override { ResetSystemProxyForTesting(); }
    void TearDown() override { ResetSystemProxyForTesting(); }
};

// Sets the six proxy variables for one case (null: unset).
class ProxyEnvironment {
public:
    explicit ProxyEnvironment(const std::vector<const char*>& values)
    {
        // A short list is filled up with null, so {"first:1"} sets https_proxy and unsets the
        // other five. Proxy settings of the machine running the tests therefore cannot decide a
        // result.
        for (size_t i = 0; i < std::size(kProxyVariables); ++i)
            variables.push_back(std::make_unique<ScopedEnv>(
                kProxyVariables[i], i < values.size() ? values[i] : nullptr));
    }

private:
    // Held through pointers, so each ScopedEnv stays in one place while the vector grows; all last
    // as long as this object.
    std::vector<std::unique_ptr<ScopedEnv>> variables;
};

} // namespace

TEST_F(TransferSetupTest, SystemProxyIsTheFirstNonEmptyVariable)
{
    struct Case {
        // https_proxy, HTTPS_PROXY, http_proxy, all_proxy, ALL_PROXY, HTTP_PROXY
        std::vector<const char*> values;
        const char* proxy;
    };
    // An empty variable counts as unset: with two unset, two empty and then "A:5", the result is
    // "A:5". HTTP_PROXY alone gives no proxy, as in curl itself.
    const Case kCases[] = {
        {{}, ""},
        {{nullptr, nullptr, nullptr, nullptr, nullptr, "upper:3128"}, ""},
        {{"s:1", "S:2", "h:3", "a:4", "A:5", "H:6"}, "s:1"},
        {{"", "S:2", "h:3"}, "S:2"},
        {{nullptr, "", "h:3", "a:4"}, "h:3"},
        {{nullptr, nullptr, "", "", "A:5", "H:6"}, "A:5"},
        // Handed on as written: the transfer splits it at its last ':'.
        {{"http://user@proxy.lab.example:3128/"}, "http://user@proxy.lab.example:3128/"},
        {{nullptr, nullptr, "http=a:1;https=b:2"}, "http=a:1;https=b:2"},
        {{nullptr, nullptr, nullptr, "\x01junk"}, "\x01junk"},
    };
    for (const Case& c : kCases) {
        ProxyEnvironment environment(c.values);
        // Needed in every round, after the variables are set: otherwise the first round's proxy
        // would be returned for all the others.
        ResetSystemProxyForTesting();
        EXPECT_EQ(GetSystemProxy(), wxString::FromUTF8(c.proxy)) << c.proxy;
    }
}

TEST_F(TransferSetupTest, SystemProxyIsReadOnce)
{
    {
        ProxyEnvironment environment({"first:1"});
        EXPECT_EQ(GetSystemProxy(), "first:1");
    }
    // From here on "first:1" is no longer in the environment, so the next answer can only be the
    // remembered one.
    ProxyEnvironment changed({nullptr, nullptr, "second:2"});
    EXPECT_EQ(GetSystemProxy(), "first:1");
    ResetSystemProxyForTesting();
    EXPECT_EQ(GetSystemProxy(), "second:2");
}

TEST_F(TransferSetupTest, UploadClassFollowsTheSchemeAsWritten)
{
    enum Kind { kFtp, kSftp, kHttp };
    struct Case {
        const char* url;
        Kind kind;
    };
    // The scheme is compared with its case. "FTP" does not equal "ftp" and falls to the HTTP
    // class, as does every scheme here other than the four lower-case ones.
    const Case kCases[] = {
        {"ftp://h/d", kFtp},    {"ftps://h/d/", kFtp},    {"sftp://h/d", kSftp},
        {"scp://h/d", kSftp},   {"FTP://h/d", kHttp},     {"SFTP://h/d", kHttp},
        {"http://h/d", kHttp},  {"https://h/d", kHttp},   {"gopher://h/d", kHttp},
    };
    for (const Case& c : kCases) {
        const std::unique_ptr<FileUpload> upload = CreateFileUpload(Url(c.url), "", "");
        // All three casts are checked for each URL, so the test would also notice if one upload
        // class became derived from another.
        const bool ftp = dynamic_cast<CurlFileUpload*>(upload.get()) != nullptr;
        const bool sftp = dynamic_cast<CurlSftpFileUpload*>(upload.get()) != nullptr;
        const bool http = dynamic_cast<CurlHttpFileUpload*>(upload.get()) != nullptr;
        EXPECT_EQ(ftp, c.kind == kFtp) << c.url;
        EXPECT_EQ(sftp, c.kind == kSftp) << c.url;
        EXPECT_EQ(http, c.kind == kHttp) << c.url;
    }
    // Downloads have no choice of class: even "x", which has no scheme, gets a CurlFileDownload.
    for (const char* url : {"ftp://h/x", "sftp://h/x", "gopher://h/x", "x"}) {
        const std::unique_ptr<FileDownload> download = CreateFileDownload(Url(url), "", "");
        EXPECT_NE(dynamic_cast<CurlFileDownload*>(download.get()), nullptr) << url;
    }
}

// The upload adds the file name to the folder URL, so the factory makes the
// folder end with exactly one '/'; the form post goes to that URL.
TEST_F(TransferSetupTest, UploadUrlEndsWithOneSlash)
{
    const LoopbackServer& server = LoopbackServer::Get();
    ASSERT_TRUE(server.IsRunning());
    ScopedTempDir dir;
    const wxString local = wxString::FromUTF8(dir.Write("a.dat", "order"));
    // The first path lacks the slash and must gain one, the second has it and must not get
    // another; both end as "/upload/".
    for (const char* path : {"upload", "upload/"}) {
        server.Reset();
        TransferEventLog log;
        const auto upload = CreateFileUpload(Url(server.Url(path)), "", "");
        ASSERT_TRUE(upload->StartUpload(local, "a.dat", &log, kFinishedEvent, 0, 100));
        ASSERT_TRUE(log.WaitForFinished());
        upload->Wait();
        EXPECT_EQ(log.finished, std::vector<int>{1}) << path;
        EXPECT_EQ(server.LastUpload()["path"], "/upload/") << path;
    }
}

// Downloads go through the system proxy; libcurl leaves out the hosts that
// no_proxy names.
TEST_F(TransferSetupTest, DownloadsUseTheSystemProxyExceptForNoProxyHosts)
{
    const LoopbackServer& server = LoopbackServer::Get();
    ASSERT_TRUE(server.IsRunning());
    ScopedTempDir dir;
    const std::string name = UniqueName(".xml");
    WriteFileBytes(server.FilesRoot() + name, "<Prices/>");
    const std::string url = server.Url("files/" + name);
    // Written without a scheme, which libcurl takes as an HTTP proxy.
    const std::string proxy = "127.0.0.1:" + std::to_string(server.ProxyPort());
    // The third place is http_proxy. It stays set for both cases, so only no_proxy differs between
    // them.
    ProxyEnvironment environment({nullptr, nullptr, proxy.c_str()});

    struct Case {
        const char* noProxy;
        bool relayed;
    };
    const Case kCases[] = {{nullptr, true}, {"127.0.0.1", false}};
    for (const Case& c : kCases) {
        ScopedEnv noProxy("no_proxy", c.noProxy);
        // libcurl also looks at the upper-case name, so a value from the machine could turn the
        // first case into a direct download.
        ScopedEnv noProxyUpper("NO_PROXY", nullptr);
        server.Reset();
        ResetSystemProxyForTesting();
        const auto download = CreateFileDownload(Url(url), "", "");
        EXPECT_TRUE(download->Download(dir.WxFile("prices.xml")));
        EXPECT_EQ(ReadFileBytes(dir.File("prices.xml")), "<Prices/>");
        // Both downloads succeed with the same content; only the proxy's log tells them apart. The
        // relayed one appears there with its full URL, the direct one not at all.
        EXPECT_EQ(server.ProxyLog(), c.relayed ? std::vector<std::string>{url}
                                               : std::vector<std::string>{});
    }
}
