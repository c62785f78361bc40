#include "shell/DownloadDialog.h"
#include "shell/DownloadLimits.h"
#include "shell/DownloadTimeout.h"
#include "shell/RefreshTimeBound.h"
#include "foundation/platform/TempFolder.h"
#include "transfer/Url.h"

#include "tests/support/LoopbackServer.h"
#include "tests/support/ModalGuard.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScopedTempDir.h"

#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/gauge.h>

#include <sys/stat.h>

using fixtures::LoopbackServer;

namespace {

class DownloadDialogTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.IsRunning());
        server.Reset();
    }

    static Url ToUrl(const std::string& text) { return Url(wxString::FromUTF8(text)); }

    static int GaugeValue(const wxDialog& dialog)
    {
        auto* gauge = dynamic_cast<wxGauge*>(dialog.FindWindow("gauge"));
        return gauge ? gauge->GetValue() : -1;
    }

    const LoopbackServer& server = LoopbackServer::Get();
};

TEST_F(DownloadDialogTest, CompleteFileBelongsToTheCallerOverHttpAndHttps)
{
    const std::string content(200000, 'p');
    ASSERT_TRUE(WriteFileBytes(server.FilesRoot() + "prices.xml", content));
    const std::string urls[] = {
        server.Url("files/prices.xml"),
        server.HttpsUrl(LoopbackServer::kTrusted, "files/prices.xml"),
    };
    for (const std::string& url : urls) {
        SCOPED_TRACE(url);
        wxString fileName;
        {
            DownloadDialog dialog(ToUrl(url), "", "", nullptr, "Vellora", kListDownloadLimit);
            ASSERT_EQ(ShowModalGuarded(dialog), wxID_OK);
            fileName = dialog.GetFileName();
            EXPECT_EQ(GaugeValue(dialog), 100); // progress in percent
        }
        // The dialog is gone; the file stays for the caller.
        const std::string path(fileName.utf8_str().data());
        EXPECT_TRUE(wxFileName(fileName).GetFullName().StartsWith("vlu"));
        EXPECT_EQ(ReadFileBytes(path), content);
        struct stat info {};
        ASSERT_EQ(stat(path.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0600u);
        wxRemoveFile(fileName);
    }
}

TEST_F(DownloadDialogTest, EveryFailureCancelsAndRemovesTheFile)
{
    ASSERT_TRUE(WriteFileBytes(server.FilesRoot() + "list.xml", "<list/>"));
    const std::string cases[] = {
        server.Url("files/missing.xml"),  // 404
        server.Url("status/500"),
        server.Url("redirect/list.xml"),  // a 3xx is never followed
        server.Url("short?bytes=1000"),   // truncated body
        server.Url("garbage"),
        server.HttpsUrl(LoopbackServer::kUnsigned, "files/list.xml"),
        server.HttpsUrl(LoopbackServer::kWrongHost, "files/list.xml"),
        "http://127.0.0.1:1/list.xml",   // connection refused
    };
    for (const std::string& url : cases) {
        SCOPED_TRACE(url);
        DownloadDialog dialog(ToUrl(url), "", "", nullptr, "Vellora", kListDownloadLimit);
        EXPECT_EQ(ShowModalGuarded(dialog), wxID_CANCEL);
        EXPECT_FALSE(dialog.GetFileName().empty());
        EXPECT_FALSE(wxFileName::FileExists(dialog.GetFileName()));
    }
}

TEST_F(DownloadDialogTest, TransferThatCannotStartCancelsOnceTheRunStarts)
{
    // No temporary file can be made, so no transfer starts.
    ScopedEnv tmp("TMPDIR", "/nonexistent-vellora-folder");
    ResetTempDirectoryCacheForTesting();
    {
        DownloadDialog dialog(ToUrl(server.Url("files/list.xml")), "", "", nullptr, "Vellora",
                              kListDownloadLimit);
        EXPECT_EQ(ShowModalGuarded(dialog), wxID_CANCEL);
    }
    ResetTempDirectoryCacheForTesting();
    EXPECT_EQ(server.Hits("files"), 0);
}

// A silent server used to keep the dialog, and start-up with it, waiting for
// good: the transfer now fails once the time-out has passed.
TEST_F(DownloadDialogTest, StalledServerCancelsAfterTheTimeout)
{
    SetDownloadTimeoutForTesting(1);
    DownloadDialog dialog(ToUrl(server.Url("stall?bytes=100")), "", "", nullptr, "Vellora",
                          kListDownloadLimit);
    EXPECT_EQ(ShowModalGuarded(dialog), wxID_CANCEL);
    EXPECT_FALSE(wxFileName::FileExists(dialog.GetFileName()));
    SetDownloadTimeoutForTesting(0);
    EXPECT_EQ(GetDownloadTimeout(), 30u);
}

// Inside the start-up refresh a download runs no longer than what is left of
// the refresh's bound, and none starts once less than a second is left. The
// bound's clock is moved by hand; the server answers after 3 s, which a
// download given its own 60 s would wait for.
TEST_F(DownloadDialogTest, InsideTheStartUpRefreshADownloadGetsWhatIsLeftOfItsBound)
{
    using namespace std::chrono_literals;
    RefreshTimeBound::Clock::time_point now{};
    RefreshTimeBound::SetClockForTesting([&] { return now; });
    ASSERT_TRUE(WriteFileBytes(server.FilesRoot() + "prices.xml", "<PriceList/>"));
    server.Set("files-delay", "3000");
    const Url url = ToUrl(server.Url("files/prices.xml"));
    {
        const RefreshTimeBound bound(60s);
        const RefreshTimeBound::Clock::time_point start = now;
        now += 58500ms; // the downloads before it ran 58.5 s
        RefreshTimeBound::Spend(start);

        DownloadDialog cut(url, "", "", nullptr, "Vellora", kListDownloadLimit);
        EXPECT_EQ(ShowModalGuarded(cut), wxID_CANCEL) << "1 s left, the answer takes 3";

        now += 1s;
        RefreshTimeBound::Spend(now - 1s);
        // Another route, so that a late count of the request above cannot
        // show here.
        DownloadDialog none(ToUrl(server.Url("close/prices.xml")), "", "", nullptr, "Vellora",
                            kListDownloadLimit);
        EXPECT_EQ(ShowModalGuarded(none), wxID_CANCEL);
        EXPECT_EQ(server.Hits("close"), 0) << "no request once the bound is spent";
        EXPECT_FALSE(wxFileName::FileExists(none.GetFileName()));
    }
    RefreshTimeBound::SetClockForTesting(nullptr);
}

} // namespace
