/*
 * Exercises the loading of client data, the sizing of the image caches, the timing of the update
 * check and the refresh of price and template lists from a loopback server. The tests share the
 * Application that GetApplication returns, so files, folders and loaded state changed by one test
 * have to be put back for the next. The list tests place a file on the server, trigger a download
 * and compare the cache file, the object in memory and the hit count, since a bad answer must
 * leave the first two as they were.
 */
#include "shell/Application.h"
#include "shell/ImageCacheSizes.h"
#include "shell/ServerRefresh.h"
#include "controls/GuiStyle.h"
#include "model/BookFactory.h"
#include "model/ImageElement.h"
#include "render/PreshrinkImageProxyFactory.h"
#include "resources/ResourceStore.h"
#include "resources/TemplateCatalogue.h"
#include "shop/PriceListStore.h"
#include "shop/UserPrefs.h"
#include "shop/UserPrefsStore.h"

#include "tests/support/LabClient.h"
#include "tests/support/ApplicationTestMain.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/ScopedTempDir.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>

using fixtures::LoopbackServer;

namespace {

// Taken as seconds since 1970, this expiry lies 647 below the largest signed 32-bit number, so the
// list stays current until January 2038; the 1000 in the next one is long past.
const char kCurrentPrices[] = R"(<PriceList currency="EUR" expires="2147483000"/>)";
const char kExpiredPrices[] = R"(<PriceList currency="EUR" expires="1000"/>)";

TEST(ClientDataTest, StagedArchiveMakesEveryStoreWithoutRequest)
{
    Application* app = GetApplication();
    const LoopbackServer& server = LoopbackServer::Get();
    server.Reset();
    ASSERT_TRUE(app->LoadClientData());
    EXPECT_NE(app->GetImageFactory(), nullptr);
    EXPECT_NE(app->GetBookFactory(), nullptr);
    EXPECT_NE(app->GetUserPrefs(), nullptr);
    ASSERT_NE(app->GetPriceListStore(), nullptr);
    EXPECT_EQ(app->GetPriceListStore()->GetPath(), GetTestDataFolder() + "vellora-cache7.xml");
    ASSERT_NE(app->GetTemplateCatalogue(), nullptr);
    EXPECT_EQ(app->GetTemplateCatalogue()->GetCacheFile(),
              GetTestDataFolder() + "vellora-tcache.xml");
    EXPECT_NE(app->GetSkin(), nullptr);
    EXPECT_NE(ImageElement::GetPlaceholder(), nullptr);
    EXPECT_TRUE(app->GetBookFactory()->CreateBook("A4 hoch", "", "Hardcover", 24));
    EXPECT_EQ(server.Hits("files"), 0);
}

TEST(ClientDataTest, InvalidArchiveFailsBeforeAnythingIsMade)
{
    Application* app = GetApplication();
    // Kept as raw pointers so that the checks at the end can tell "left alone" from "made again":
    // a load that replaced an object and then failed would show another address.
    BookFactory* const books = app->GetBookFactory();
    UserPrefsStore* const prefs = app->GetUserPrefsStore();
    GuiStyle* const skin = app->GetSkin();
    ScopedTempDir empty;
    ResourceStore::ResetForTesting();
    ResourceStore::SetInstallDirectory(empty.WxPath());
    EXPECT_FALSE(app->LoadClientData());
    // The temporary folder disappears with this test, so the store has to be reset and pointed
    // back at the staged files here, or later loads would look in a folder that no longer exists.
    ResourceStore::ResetForTesting();
    ResourceStore::SetInstallDirectory(wxString::FromUTF8(VELLORA_STAGE_DIR));
    EXPECT_EQ(app->GetBookFactory(), books);
    EXPECT_EQ(app->GetUserPrefsStore(), prefs);
    EXPECT_EQ(app->GetSkin(), skin);
}

TEST(ClientDataTest, CorruptPreferencesGiveTheDefaults)
{
    Application* app = GetApplication();
    const std::string path(
        (GetTestDataFolder() + ResourceStore::GetFileName(ResourceStore::kPreferencesFile))
            .utf8_str());
    // Whether the file existed is kept apart from its bytes, because an absent file has to be
    // removed again at the end, not left behind empty.
    const bool existed = wxFileExists(wxString::FromUTF8(path));
    const std::string before = existed ? ReadFileBytes(path) : std::string();
    // The first text holds a readable interval of 5 before it breaks off, yet the default is
    // expected: values read ahead of the error must be dropped too. The second is not XML from its
    // first byte on. In both cases the defaults still carry a client id.
    for (const char* bytes : {"<UserPrefs checkInterval=\"5\"><History>", "\x01\x02 kein XML"}) {
        SCOPED_TRACE(bytes);
        ASSERT_TRUE(WriteFileBytes(path, bytes));
        ASSERT_TRUE(app->LoadClientData());
        const UserPrefs* prefs = app->GetUserPrefs();
        ASSERT_NE(prefs, nullptr);
        EXPECT_EQ(prefs->checkInterval, UserPrefs::kDefaultCheckInterval);
        EXPECT_TRUE(prefs->history.empty());
        EXPECT_FALSE(prefs->customerData.clientId.empty());
    }
    if (existed)
        ASSERT_TRUE(WriteFileBytes(path, before));
    else
        wxRemoveFile(wxString::FromUTF8(path));
    ASSERT_TRUE(app->LoadClientData());
}

TEST(ClientDataTest, CacheSizesFollowDisplayAndBudget)
{
    struct Case {
        int width;
        unsigned budget;
        int side;
        int64_t threshold;
        uint64_t largeMiB;
        uint64_t smallMiB;
    };
    // First row: 1920 / 4 = 480, 480 * 480 = 230400, 640 / 5 = 128, and 640 * 2 / 15 = 85.3 gives
    // 85. In the second row 128 / 5 = 25.6 must give exactly 25 << 20 bytes, so the fraction is
    // lost in whole MiB, before the shift. In the last, 1283 / 4 gives 320 and a budget of 1
    // leaves nothing for either cache.
    const Case kCases[] = {
        {1920, 640, 480, 230400, 128, 85},
        {1920, 128, 480, 230400, 25, 17},
        {1283, 1, 320, 102400, 0, 0}, // integer quotients all along
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.width);
        const ImageCacheSizes sizes = ComputeImageCacheSizes(c.width, c.budget);
        EXPECT_EQ(sizes.preshrinkSide, c.side);
        EXPECT_EQ(sizes.largeThreshold, c.threshold);
        EXPECT_EQ(sizes.largeBudget, c.largeMiB << 20);
        EXPECT_EQ(sizes.smallBudget, c.smallMiB << 20);
    }
}

TEST(ClientDataTest, UpdateCheckIsDueOnlyAfterTheInterval)
{
    UserPrefs prefs;
    prefs.lastUpdate = 1000000;
    prefs.checkInterval = 86400;
    struct Case {
        time_t now;
        bool due;
    };
    // The interval itself is not enough: 86400 seconds after the last update is still too early,
    // 86401 is due.
    const Case kCases[] = {
        {1000000 + 86400, false},
        {1000000 + 86401, true},
        {1000000, false},
        {1000000 - 1, true}, // clock set back behind the stored time
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.now);
        EXPECT_EQ(IsUpdateCheckDue(prefs, c.now), c.due);
    }
}

// Prices and template lists come from the loopback server; each test starts
// from a known cache.
class ServerListsTest : public testing::Test {
protected:
    // An expired list is put in the cache while a current one waits on the server, so a current
    // price model can only come from a download. Load has to follow the write, or the store would
    // keep what the previous test left in memory.
    void SetUp() override
    {
        ASSERT_TRUE(server.IsRunning());
        server.Reset();
        pricePath = GetApplication()->GetPriceListStore()->GetPath();
        Serve("prices.xml", kCurrentPrices);
        WriteFileBytes(Utf8(pricePath), kExpiredPrices);
        GetApplication()->GetPriceListStore()->Load();
    }
    void TearDown() override
    {
        wxRemoveFile(pricePath);
        GetApplication()->GetPriceListStore()->Load();
    }

    void Serve(const std::string& name, const std::string& bytes)
    {
        WriteFileBytes(server.FilesRoot() + name, bytes);
    }
    static std::string Utf8(const wxString& text) { return std::string(text.utf8_str()); }

    const LoopbackServer& server = LoopbackServer::Get();
    LabClient client;
    // Unless a test calls Answer first, a question counts as declined; the first part of
    // PriceGateAsksAndReports depends on that.
    MessageBoxRecorder boxes;
    wxString pricePath;
};

TEST_F(ServerListsTest, PricesReplaceTheCacheOnlyWhenTheyRead)
{
    Application* app = GetApplication();
    ASSERT_TRUE(app->DownloadPrices());
    EXPECT_EQ(ReadFileBytes(Utf8(pricePath)), kCurrentPrices);
    EXPECT_NE(app->GetCurrentPriceModel(), nullptr);
    EXPECT_EQ(server.Hits("files"), 1);

    // A captive portal's page, a cut list, or no server: cache and model stay.
    const std::string kBad[] = {"<html><body>Anmelden</body></html>",
                                R"(<PriceList currency="EUR" expires="2147483000">)", ""};
    for (const std::string& body : kBad) {
        SCOPED_TRACE(body);
        PriceModel* const before = app->GetCurrentPriceModel();
        Serve("prices.xml", body);
        EXPECT_FALSE(app->DownloadPrices());
        EXPECT_EQ(ReadFileBytes(Utf8(pricePath)), kCurrentPrices);
        EXPECT_EQ(app->GetCurrentPriceModel(), before);
    }
    wxRemoveFile(wxString::FromUTF8(server.FilesRoot() + "prices.xml"));
    EXPECT_FALSE(app->DownloadPrices()); // 404
    EXPECT_EQ(ReadFileBytes(Utf8(pricePath)), kCurrentPrices);
    // One good download, three bad bodies and the 404 make five: each attempt sends a single
    // request and a failed one is not repeated.
    EXPECT_EQ(server.Hits("files"), 5);
    EXPECT_EQ(boxes.Count(), 0u);
}

TEST_F(ServerListsTest, TemplateListReplacesTheCacheOnlyWhenItReads)
{
    Application* app = GetApplication();
    const wxString cache = app->GetTemplateCatalogue()->GetCacheFile();
    const std::string good =
        R"(<Packages><Package name="Strand" displayName="Strand" baseURL="https://x.invalid/s"/></Packages>)";
    Serve("packages.xml", good);
    ASSERT_TRUE(app->DownloadTemplates());
    EXPECT_EQ(ReadFileBytes(Utf8(cache)), good);
    EXPECT_NE(app->GetTemplateCatalogue()->FindPackage("Strand"), nullptr);

    Serve("packages.xml", "<html>Portal</html>");
    EXPECT_FALSE(app->DownloadTemplates());
    Serve("packages.xml", "<Packages><Package name=");
    EXPECT_FALSE(app->DownloadTemplates());
    EXPECT_EQ(ReadFileBytes(Utf8(cache)), good);
    EXPECT_NE(app->GetTemplateCatalogue()->FindPackage("Strand"), nullptr);
    EXPECT_EQ(server.Hits("files"), 3);
    // TearDown only clears the price cache. Without these two lines the package "Strand" would
    // stay in the catalogue for later tests.
    wxRemoveFile(cache);
    app->GetTemplateCatalogue()->Reload();
}

TEST_F(ServerListsTest, PriceGateAsksAndReports)
{
    // The literal is broken after \xBC because a hex escape takes in every hex digit that follows,
    // and the "b" and "f" of the text are such digits. The next string needs no break, as "r" and
    // "h" are not.
    const wxString kFailed = wxString::FromUTF8(
        "Preise konnten nicht heruntergeladen werden.\r\nBitte \xC3\xBC"
        "berpr\xC3\xBC"
        "fen Sie Ihre Internetverbindung.");
    const wxString kNoModel = wxString::FromUTF8(
        "Es konnten keine Preise f\xC3\xBCr das gew\xC3\xA4hlte Vellora ermittelt werden");
    Application* app = GetApplication();

    // "No": null, nothing more, nothing fetched.
    EXPECT_EQ(app->GetPriceModel(), nullptr);
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Last().style, wxYES_NO | wxICON_QUESTION);
    EXPECT_EQ(server.Hits("files"), 0);

    struct Case {
        const char* served; // nullptr: not there
        const wxString* message;
    };
    // The order matters. An expired list downloads well but yields no model, which has its own
    // message; a missing file is a failed download. The current list comes last because it ends
    // the asking: the check after the loop relies on it being loaded. Two boxes mean question and
    // error, one means the question alone.
    const Case kCases[] = {
        {kExpiredPrices, &kNoModel},
        {nullptr, &kFailed},
        {kCurrentPrices, nullptr},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.served ? c.served : "404");
        boxes.Clear();
        if (c.served)
            Serve("prices.xml", c.served);
        else
            wxRemoveFile(wxString::FromUTF8(server.FilesRoot() + "prices.xml"));
        boxes.Answer(wxYES);
        PriceModel* model = app->GetPriceModel();
        EXPECT_EQ(model != nullptr, c.message == nullptr);
        ASSERT_EQ(boxes.Count(), c.message ? 2u : 1u);
        if (c.message) {
            EXPECT_EQ(boxes.Last().text, *c.message);
            EXPECT_EQ(boxes.Last().style, wxOK | wxICON_ERROR);
        }
    }
    // Current prices: no question at all.
    boxes.Clear();
    EXPECT_NE(app->GetPriceModel(), nullptr);
    EXPECT_EQ(boxes.Count(), 0u);
}

} // namespace
