// The lab routes of the loopback server that the designer's service
// queries meet: coupons, the BIC check and the bank-account check, plus the
// demo mode that serves the build's served tree. Fetched with the transfer
// client's plain synchronous download.
#include "transfer/TransferSetup.h"

#include "tests/support/ChildProcess.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/ScopedTempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

using fixtures::LoopbackServer;

namespace {

// Fixture that fills the server's root with known coupon, BIC and account files before each test.
// The expected bodies in the tests follow from these files, so a changed line here changes what
// the routes must answer.
class LabRoutesTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.IsRunning());
        // The server object comes from `Get()` and outlives a single test, so switches and hit
        // counts start afresh here. The exact coupon count in the first test depends on it.
        server.Reset();
        const std::string root = server.FilesRoot();
        std::filesystem::create_directories(root + "coupon");
        std::filesystem::create_directories(root + "check");
        // The file's stem is the coupon code: `code=SOMMER-24` is answered with this content,
        // while `WINTER` has no file here and gets an empty body.
        WriteFileBytes(root + "coupon/SOMMER-24.xml", "<Coupon value=\"5\"/>");
        // One verdict per line, looked up by the BIC. A BIC without a line, such as UNBEKANNT, is
        // answered like one marked INVALID.
        WriteFileBytes(root + "check/bic.txt", "DEUTDEFFXXX VALID\nCOBADEFFXXX INVALID\n");
        // Bank code, account number, result. A listed bank code with an unlisted account
        // (37040044, 999) gives INVALID; a bank code on no line (10000000) gives
        // UNKNOWN_BANK_CODE.
        WriteFileBytes(root + "check/accounts.txt",
                       "37040044 532013000 VALID\n37040044 111 DELETED_BANK_CODE\n");
    }

    // The body fetched from `url`, or "<failed>".
    std::string Fetch(const std::string& url, const char* user = "", const char* password = "")
    {
        const std::string target = folder.Path() + "answer";
        std::unique_ptr<FileDownload> download =
            CreateFileDownload(Url(wxString::FromUTF8(url)), user, password);
        download->SetTimeout(30);
        // Returning here keeps an earlier answer in the same target file from being read as this
        // one. It also keeps a refused request apart from a successful one with an empty body,
        // which yields "".
        if (!download->Download(wxString::FromUTF8(target)))
            return "<failed>";
        return ReadFileBytes(target);
    }

    const LoopbackServer& server = LoopbackServer::Get();
    ScopedTempDir folder;
};

TEST_F(LabRoutesTest, EachRouteAnswersFromTheServedRoot)
{
    auto account = [](const std::string& type) {
        return "<CheckResult><CheckResultType>" + type + "</CheckResultType></CheckResult>";
    };
    struct Case {
        std::string path;
        bool login;
        std::string body;
    };
    // `login` decides whether the credentials go along; `body` is the exact text expected. The
    // code `..%2Fcheck%2Fbic` decodes to `../check/bic`, a path out of the coupon folder, and must
    // end like an unknown coupon.
    const Case kCases[] = {
        {"coupon?code=SOMMER-24&layout=A4&bindung=Hardcover&seiten=24", false,
         "<Coupon value=\"5\"/>"},
        {"coupon?seiten=24&bindung=Hardcover&layout=A4&code=SOMMER-24", false,
         "<Coupon value=\"5\"/>"}, // any order
        {"coupon?code=WINTER&layout=A4&bindung=Hardcover&seiten=24", false, ""},
        {"coupon?code=..%2Fcheck%2Fbic&layout=A4&bindung=Hardcover&seiten=24", false, ""},
        {"coupon?code=SOMMER-24&layout=A4", false, ""}, // parameters missing
        {"check/bic?bic=DEUTDEFFXXX", false, "VALID"},
        {"check/bic?bic=COBADEFFXXX", false, "INVALID"},
        {"check/bic?bic=UNBEKANNT", false, "INVALID"},
        {"check/v1/account?bankCode=37040044&accountNumber=532013000", true, account("VALID")},
        {"check/v1/account?accountNumber=111&bankCode=37040044", true,
         account("DELETED_BANK_CODE")},
        {"check/v1/account?bankCode=37040044&accountNumber=999", true, account("INVALID")},
        {"check/v1/account?bankCode=10000000&accountNumber=1", true,
         account("UNKNOWN_BANK_CODE")},
        {"check/v1/account?bankCode=37040044&accountNumber=532013000", false, "<failed>"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.path);
        const std::string body = c.login ? Fetch(server.Url(c.path), LoopbackServer::kCheckUser,
                                                 LoopbackServer::kCheckPassword)
                                         : Fetch(server.Url(c.path));
        EXPECT_EQ(body, c.body);
    }
    // A wrong password is refused like none.
    EXPECT_EQ(Fetch(server.Url("check/v1/account?bankCode=37040044&accountNumber=532013000"),
                    LoopbackServer::kCheckUser, "falsch"),
              "<failed>");
    // Each of the five coupon rows is fetched once, refused ones included. The check routes get
    // three BIC rows, five account rows and the wrong password, hence at least 9 below.
    EXPECT_EQ(server.Hits("coupon"), 5);
    // An authenticating client may ask twice (first without the login).
    EXPECT_GE(server.Hits("check"), 9);
}

// A switch stays in force over requests, so each one is followed by `Reset()` before the next is
// set; otherwise the replaced body and the 503 would mix.
TEST_F(LabRoutesTest, SwitchesApplyToTheLabRoutes)
{
    const std::string bic = server.Url("check/bic?bic=DEUTDEFFXXX");
    server.Set("check-body", "<html>Wartung</html>");
    EXPECT_EQ(Fetch(bic), "<html>Wartung</html>");
    server.Reset();
    server.Set("check-status", "503");
    EXPECT_EQ(Fetch(bic), "<failed>");
    server.Reset();
    server.Set("check-corrupt", "1");
    const std::string corrupt = Fetch(bic);
    // "VALID" has five bytes: the damaged answer keeps its length and differs only in content. The
    // size also rules out "<failed>", which has eight.
    EXPECT_EQ(corrupt.size(), 5u);
    EXPECT_NE(corrupt, "VALID");
    server.Reset();
    server.Set("coupon-no-length", "1");
    EXPECT_EQ(Fetch(server.Url("coupon?code=SOMMER-24&layout=A4&bindung=H&seiten=24")),
              "<Coupon value=\"5\"/>");
}

// The demo mode, started the way the README's run command does, but on a
// port the system picks.
TEST(LabDemoServerTest, ServesTheBuildsTreeOrTheRootGiven)
{
    ScopedTempDir root;
    WriteFileBytes(root.Path() + "hallo.txt", "Hallo Demo");
    struct Case {
        std::vector<std::string> extra;
        std::string path;
        bool fromBuild;
    };
    const Case kCases[] = {
        {{"--root", root.Path()}, "hallo.txt", false},
        {{}, "templates/packages.xml", true}, // last: skipped without a served tree
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.path);
        // The expected bytes are read straight from the build's tree, not through the server.
        // Empty content is taken as a missing tree and skips the rest of the test.
        const std::string expected =
            c.fromBuild ? ReadFileBytes(std::string(VELLORA_BUILD_DIR) + "/server/" + c.path)
                        : "Hallo Demo";
        if (expected.empty())
            GTEST_SKIP() << "the build has no served tree yet (target served-tree)";
        // `env -C` changes into the build folder before Python starts, so the run without `--root`
        // begins there. Port 0 lets the system choose a free port, which the test learns only from
        // the server's output.
        std::vector<std::string> argv = {"/usr/bin/env", "-C", VELLORA_BUILD_DIR,
                                         "/usr/bin/python3", LoopbackServer::ScriptPath(),
                                         "--demo", "--port", "0"};
        argv.insert(argv.end(), c.extra.begin(), c.extra.end());
        ChildProcess demo;
        ASSERT_TRUE(demo.Start(argv, {"LANG=C.UTF-8"}));
        std::string line;
        ASSERT_TRUE(demo.ReadLine(line, std::chrono::seconds(60)));
        const size_t at = line.find("http=");
        ASSERT_NE(at, std::string::npos) << line;
        // The 5 is the length of "http=". `atoi` stops at the first character that is no digit, so
        // "http=40123 x" gives 40123, and text without a number gives 0, which the next check
        // rejects.
        const int port = std::atoi(line.c_str() + at + 5);
        ASSERT_GT(port, 0);
        ASSERT_NE(port, 18080);

        ScopedTempDir folder;
        const std::string target = folder.Path() + "answer";
        std::unique_ptr<FileDownload> download = CreateFileDownload(
            Url(wxString::Format("http://127.0.0.1:%d/%s", port, c.path)), "", "");
        download->SetTimeout(30);
        ASSERT_TRUE(download->Download(wxString::FromUTF8(target)));
        EXPECT_EQ(ReadFileBytes(target), expected);
        demo.Stop();
    }
}

} // namespace
