// Servers that never end: a body without end, a body longer than its list
// (or the kind's bound) allows, and a trickle of two bytes a second, each
// against every kind of download the designer makes. A server that never
// stopped sending filled the temporary folder, and a trickle held start-up,
// whose dialogs have no cancel control, for good. Every download now fails
// within its bound like a broken connection: what arrived is gone, caches
// stay, nothing is remembered, start-up goes on.

#include "app/DesignerStartUp.h"
#include "shell/Application.h"
#include "shell/DownloadLimits.h"
#include "shell/MultiDownloadDialog.h"
#include "shell/RefreshTimeBound.h"
#include "shell/ServiceQueries.h"
#include "foundation/FileMD5.h"
#include "foundation/platform/TempFolder.h"
#include "resources/ResourceStore.h"
#include "resources/TemplateCatalogue.h"
#include "resources/TemplateImage.h"
#include "resources/TemplatePackage.h"
#include "shop/PriceListStore.h"
#include "shop/UserPrefs.h"
#include "shop/UserPrefsStore.h"

#include "tests/support/LabClient.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/ResourceArchiveBuilder.h"
#include "tests/support/ModalGuard.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScopedTempDir.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/filefn.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

using fixtures::LoopbackServer;

namespace {

enum class Misbehaviour { kEndless, kLonger, kTrickle };

const char* NameOf(Misbehaviour misbehaviour)
{
    switch (misbehaviour) {
    case Misbehaviour::kEndless: return "a body without end";
    case Misbehaviour::kLonger: return "a body longer than allowed";
    case Misbehaviour::kTrickle: return "two bytes a second";
    }
    return "";
}

const char kCachedPrices[] = R"(<PriceList currency="EUR" expires="2147483000"/>)";
const char kCachedTemplates[] = "<Packages/>";
const char kAccountAnswer[] =
    "<CheckResult><CheckResultType>VALID</CheckResultType></CheckResult>";
const wxString kTemplateNotLoaded = wxString::FromUTF8(
    "Die Vorlage konnte nicht heruntergeladen werden.\r\n"
    "M\xC3\xB6glicherweise liegt dies an Ihrem Virenscanner oder Firewall-Programm.");

void RemoveFileIfPresent(const wxString& path)
{
    if (wxFileExists(path))
        wxRemoveFile(path);
}

class MisbehavingServerTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.IsRunning());
        ResetTempDirectoryCacheForTesting();
        SetDownloadTimeLimitForTesting(1);
        ResetServiceQueryCachesForTesting();
        previous = app.SetTemplateCatalogue(std::make_unique<TemplateCatalogue>(
            folder.WxFile("templates.xml"), folder.WxFile("tcache.xml"),
            folder.WxFile("Vorlagen/")));
        const std::string root = server.FilesRoot();
        std::filesystem::create_directories(root + "coupon");
        std::filesystem::create_directories(root + "check");
        WriteFileBytes(root + "coupon/SOMMER10.xml",
                       R"(<Coupon mandant="1002"><Discount type="percent" amount="1000"/></Coupon>)");
        WriteFileBytes(root + "check/bic.txt", "DEUTDEFFXXX VALID\n");
        WriteFileBytes(root + "check/accounts.txt", "37040044 532013000 VALID\n");
    }
    void TearDown() override
    {
        SetDownloadTimeLimitForTesting(0);
        SetRefreshTimeLimitForTesting(0);
        RefreshTimeBound::TakeStartUpRest();
        ResetServiceQueryCachesForTesting();
        app.SetTemplateCatalogue(std::move(previous));
        RemoveFileIfPresent(app.GetPriceListStore()->GetPath());
        RemoveFileIfPresent(app.GetUserPrefsStore()->GetPath());
        app.GetPriceListStore()->Load();
        ResetTempDirectoryCacheForTesting();
    }

    // Bends the answers of `route` the way `misbehaviour` says, for a
    // download allowed `bound` bytes.
    void Misbehave(Misbehaviour misbehaviour, const std::string& route, uint64_t bound) const
    {
        switch (misbehaviour) {
        case Misbehaviour::kEndless:
            server.Set(route + "-endless", "1");
            break;
        case Misbehaviour::kLonger:
            server.Set(route + "-pad", std::to_string(bound));
            break;
        case Misbehaviour::kTrickle:
            server.Set(route + "-trickle", "1000");
            server.Set(route + "-piece", "2");
            break;
        }
    }

    static std::string Setting(const std::string& name, const std::string& value)
    {
        return "<String name=\"" + name + "\">" + value + "</String>";
    }

    // The refresh is due: the last one a day and more ago.
    void MakeRefreshDue()
    {
        app.GetUserPrefs()->lastUpdate = 1000;
        app.GetUserPrefs()->checkInterval = 86400;
    }

    // Start-up as a new customer meets it: no price list cached, the
    // refresh due, and "Ja" to the question whether to fetch the prices.
    void StartAsNewCustomer()
    {
        RemoveFileIfPresent(app.GetPriceListStore()->GetPath());
        app.GetPriceListStore()->Load();
        MakeRefreshDue();
        boxes.Clear();
        boxes.Answer(wxYES);
    }

    size_t DownloadsLeft() const
    {
        wxArrayString files;
        wxDir::GetAllFiles(temp.WxPath(), &files, "vlu*", wxDIR_FILES);
        return files.size();
    }

public:
    // One kind of download each, run against a misbehaving server (the
    // table below takes their addresses).

    // The due start-up refresh fetches the price, template and update lists:
    // each fails on its own bound, and start-up goes on with the cached
    // lists, saying nothing. The refresh's bound in all is set far above
    // three of theirs here: on a slow machine a body longer than allowed
    // may meet the time bound before the size bound, and a refresh bound of
    // one download's time then left the others unasked (the refresh's one
    // bound has tests of its own below).
    void StartUpLists(Misbehaviour misbehaviour)
    {
        SetRefreshTimeLimitForTesting(600);
        LabClient client;
        const std::string root = server.FilesRoot();
        WriteFileBytes(root + "prices.xml",
                       R"(<PriceList currency="EUR" expires="2147483000"><Message>neu</Message></PriceList>)");
        WriteFileBytes(root + "packages.xml", "<Packages/>");
        WriteFileBytes(root + "updates.xml", "<Updates/>");
        const std::string prices(app.GetPriceListStore()->GetPath().utf8_str());
        const std::string templates(app.GetTemplateCatalogue()->GetCacheFile().utf8_str());
        WriteFileBytes(prices, kCachedPrices);
        WriteFileBytes(templates, kCachedTemplates);
        MakeRefreshDue();
        Misbehave(misbehaviour, "files", kListDownloadLimit);

        EXPECT_EQ(RefreshServerData(app, time(nullptr)), RefreshOutcome::kGoOn);
        EXPECT_EQ(server.Hits("files"), 3);
        EXPECT_EQ(boxes.Count(), 0u);
        EXPECT_EQ(ReadFileBytes(prices), kCachedPrices);
        EXPECT_EQ(ReadFileBytes(templates), kCachedTemplates);
        EXPECT_EQ(app.GetUserPrefs()->lastUpdate, 1000);
    }

    // A file of a template package, whose size the list declares: the object
    // fails with the dialog's message and its file is gone.
    void PackageFile(Misbehaviour misbehaviour)
    {
        const std::string bytes(3000, 'b');
        std::filesystem::create_directories(server.FilesRoot() + "Paket");
        const std::string served = server.FilesRoot() + "Paket/bild.jpg";
        WriteFileBytes(served, bytes);
        TemplatePackage package("Paket", "Paket", "", true,
                                wxString::FromUTF8(server.Url("files/Paket")));
        package.AddImage(std::make_unique<TemplateImage>(
            "bild.jpg", "Bild", "", "", static_cast<uint32_t>(bytes.size()),
            GetFileMD5(wxString::FromUTF8(served))));
        Misbehave(misbehaviour, "files", bytes.size());

        MultiDownloadDialog dialog(&package, nullptr, "Vorlagen herunterladen");
        EXPECT_EQ(ShowModalGuarded(dialog), wxID_CANCEL);
        ASSERT_EQ(boxes.Count(), 1u);
        EXPECT_EQ(boxes.Last().text, kTemplateNotLoaded);
        EXPECT_FALSE(
            wxFileExists(app.GetTemplateCatalogue()->GetObjectFilePath(*package.GetAllObjects()[0])));
    }

    // The voucher answer: no vouchers, and nothing kept, so the next
    // question goes to the server again.
    void VoucherAnswer(Misbehaviour misbehaviour)
    {
        LabClient client;
        Misbehave(misbehaviour, "coupon", kAnswerDownloadLimit);
        EXPECT_EQ(QueryCoupons("A4 hoch", "Hardcover", "24", "SOMMER10"), nullptr);
        server.Reset();
        EXPECT_NE(QueryCoupons("A4 hoch", "Hardcover", "24", "SOMMER10"), nullptr);
        EXPECT_EQ(server.Hits("coupon"), 1);
    }

    // The two checks: undecided, and asked again next time.
    void BicAnswer(Misbehaviour misbehaviour)
    {
        LabClient client(Setting("biccheck-url", server.Url("check/bic")));
        Misbehave(misbehaviour, "check", kAnswerDownloadLimit);
        EXPECT_EQ(CheckBIC("DEUTDEFFXXX"), 2);
        server.Reset();
        EXPECT_EQ(CheckBIC("DEUTDEFFXXX"), 0);
    }

    void AccountAnswer(Misbehaviour misbehaviour)
    {
        LabClient client(
            Setting("accountcheck-url",
                    server.HttpsUrl(LoopbackServer::kTrusted, "check/v1/account")) +
            Setting("accountcheck-user", LoopbackServer::kCheckUser) +
            Setting("accountcheck-password", LoopbackServer::kCheckPassword));
        Misbehave(misbehaviour, "check", kAnswerDownloadLimit);
        EXPECT_EQ(CheckBankAccount("37040044", "532013000"), 2);
        server.Reset();
        EXPECT_EQ(CheckBankAccount("37040044", "532013000"), 0);
    }

    // The developer tool's get, bounded by its options: it fails and
    // removes what arrived.
    void ToolGet(Misbehaviour misbehaviour)
    {
        const std::string bytes(4096, 't');
        WriteFileBytes(server.FilesRoot() + "werkzeug.bin", bytes);
        const std::string target = temp.File("werkzeug.bin");
        Misbehave(misbehaviour, "files", bytes.size());
        ChildProcess tool;
        ASSERT_TRUE(tool.Start({VELLORA_TRANSFER_TOOL, "get", server.Url("files/werkzeug.bin"),
                                target, "--max-size", std::to_string(bytes.size()),
                                "--max-time", "1"},
                               {}, false));
        // A guard only: the bounds end the tool within seconds.
        EXPECT_EQ(tool.WaitForExit(std::chrono::seconds(60)), 1);
        EXPECT_FALSE(FileExists(target));
    }

protected:
    Application& app = *GetApplication();
    const LoopbackServer& server = LoopbackServer::Get();
    ScopedTempDir folder;
    ScopedTempDir temp;
    ScopedEnv tmpdir{"TMPDIR", temp.Path().c_str()};
    std::unique_ptr<TemplateCatalogue> previous;
    MessageBoxRecorder boxes;
};

} // namespace

TEST_F(MisbehavingServerTest, EveryDownloadEndsWithinItsBound)
{
    const struct {
        const char* download;
        void (MisbehavingServerTest::*run)(Misbehaviour);
    } kDownloads[] = {
        {"start-up lists", &MisbehavingServerTest::StartUpLists},
        {"template-package file", &MisbehavingServerTest::PackageFile},
        {"voucher answer", &MisbehavingServerTest::VoucherAnswer},
        {"BIC check answer", &MisbehavingServerTest::BicAnswer},
        {"account check answer", &MisbehavingServerTest::AccountAnswer},
        {"vellora-transfer get", &MisbehavingServerTest::ToolGet},
    };
    for (Misbehaviour misbehaviour :
         {Misbehaviour::kEndless, Misbehaviour::kLonger, Misbehaviour::kTrickle}) {
        for (const auto& d : kDownloads) {
            SCOPED_TRACE(std::string(d.download) + ", " + NameOf(misbehaviour));
            server.Reset();
            boxes.Clear();
            ResetServiceQueryCachesForTesting();
            (this->*d.run)(misbehaviour);
            EXPECT_EQ(DownloadsLeft(), 0u);
        }
    }
}

// Start-up against a server that trickles, with no cached prices, as a new
// customer meets it: the refresh's first download spends the refresh's
// whole bound (one download's time limit), nothing more is asked of the
// server, and a "Ja" to the price question gets the same boxes as where no
// server answers at all. So start-up reaches the start page after one
// bound (60 s) instead of four.
TEST_F(MisbehavingServerTest, StartUpAgainstATrickleWaitsOneBound)
{
    auto run = [this](bool trickle) {
        std::unique_ptr<LabClient> client;
        if (trickle) {
            client = std::make_unique<LabClient>();
            WriteFileBytes(server.FilesRoot() + "prices.xml",
                           R"(<PriceList currency="EUR" expires="2147483000"/>)");
            Misbehave(Misbehaviour::kTrickle, "files", kListDownloadLimit);
        } else {
            // The builder's client names a port where nothing listens.
            client = std::make_unique<LabClient>();
            fixtures::ResourceArchiveBuilder archive;
            EXPECT_TRUE(archive.Write(client->Folder().File("resource.db")));
            ResourceStore::ResetForTesting();
            ResourceStore::SetInstallDirectory(client->Folder().WxPath());
        }
        StartAsNewCustomer();
        EXPECT_EQ(RefreshAtStartUp(app, time(nullptr)), RefreshOutcome::kGoOn);
        EXPECT_EQ(app.GetCurrentPriceModel(), nullptr);
        std::vector<wxString> texts;
        for (const MessageBoxRecorder::Box& box : boxes.Boxes())
            texts.push_back(box.text);
        return texts;
    };
    server.Reset();
    const std::vector<wxString> trickled = run(true);
    EXPECT_EQ(server.Hits("files"), 1) << "one list asked for, then the caches";
    const std::vector<wxString> unanswered = run(false);
    ASSERT_EQ(unanswered.size(), 2u) << "the price question and the failed download";
    EXPECT_EQ(trickled, unanswered);
    EXPECT_EQ(DownloadsLeft(), 0u);

    // The bound ends with start-up: a later question reaches the server.
    server.Reset();
    LabClient client;
    EXPECT_NE(QueryCoupons("A4 hoch", "Hardcover", "24", "SOMMER10"), nullptr);
    EXPECT_EQ(server.Hits("coupon"), 1);
}

// A server whose every answer comes just inside a download's own limit (a
// 404 after 50 s, scaled here to 1.5 s of a 30-s limit) failed no download
// on a time bound, so each waited in turn: three lists, then a fourth for
// "Ja", then the start page asked again: close to five minutes behind a
// window without cancel. The refresh now waits one bound in all (2 s
// here): the first answer spends most of it, nothing more is asked of the
// server, "Ja" fails at once, and the start page gets what is left, which
// is less than a download may start with. Holds on any machine: the first
// answer takes at least its 1.5 s, and no download runs past the bound.
TEST_F(MisbehavingServerTest, StartUpAgainstSlowAnswersWaitsOneBoundInAll)
{
    LabClient client;
    SetDownloadTimeLimitForTesting(30);
    SetRefreshTimeLimitForTesting(2);
    server.Reset();
    server.Set("files-delay", "1500");
    server.Set("files-status", "404");
    StartAsNewCustomer();

    EXPECT_EQ(RefreshAtStartUp(app, time(nullptr)), RefreshOutcome::kGoOn);

    // The price list, then nothing more (on a very busy machine the server
    // may count even that one only after the client gave up on it).
    EXPECT_LE(server.Hits("files"), 1);
    ASSERT_EQ(boxes.Count(), 2u) << "the price question and the failed download";
    EXPECT_TRUE(boxes.Boxes()[1].text.StartsWith("Preise konnten nicht heruntergeladen werden."));
    EXPECT_EQ(app.GetUserPrefs()->lastUpdate, 1000) << "no update list came";
    // The first download did wait for its answer: less than a second left.
    const auto rest = RefreshTimeBound::TakeStartUpRest();
    ASSERT_TRUE(rest.has_value());
    EXPECT_LT(*rest, std::chrono::seconds(1));
    EXPECT_EQ(DownloadsLeft(), 0u);
}
