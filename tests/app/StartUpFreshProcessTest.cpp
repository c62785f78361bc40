#include "app/DesignerStartUp.h"
#include "shell/Application.h"
#include "shell/WorkMode.h"
#include "foundation/ProgramEvents.h"
#include "foundation/platform/AvailableMemory.h"
#include "foundation/platform/TempFolder.h"
#include "resources/Mandant.h"
#include "resources/PageLayout.h"
#include "resources/ResourceStore.h"
#include "shop/UserPrefs.h"
#include "shop/UserPrefsStore.h"

#include "tests/support/EventPump.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/OtherRun.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScopedTempDir.h"

#include <gtest/gtest.h>
#include <wx/docview.h>
#include <wx/filefn.h>
#include <wx/filehistory.h>
#include <wx/frame.h>

#include <memory>
#include <string>

namespace {

// What the frame's start handler saw.
struct StartSeen {
    wxEventType type = wxEVT_NULL;
    int id = -1;
    int code = -1;
    wxString path;
};

// Start-up and shut-down as a whole, once per process: the staged demo
// installation with per-user files of the test's own, whose check is not
// due and whose caches are present, so nothing is requested (the staged
// client names the demo port, where nothing may be asked).
class StartUpFreshProcessTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Recent files that are gone are dropped on reading: these exist.
        std::string files;
        for (const char* name : {"eins.vl", "zwei.vl", "drei.vl", "vier.vl"})
            files += "<File>" + profile.Write(name, "Buch") + "</File>";
        const std::string now = std::to_string(time(nullptr));
        profile.Write("vellora/vellora.xml", "<UserPrefs lastUpdate=\"" + now +
                                                 "\" checkInterval=\"86400\"><History>" +
                                                 files + "</History></UserPrefs>");
        profile.Write("vellora/vellora-cache7.xml",
                      R"(<PriceList currency="EUR" expires="2147483000"/>)");
        profile.Write("vellora/vellora-tcache.xml", "<Packages/>");
        SetAvailableMemoryReaderForTesting([] { return uint64_t(3) << 30; });
        ResetTempDirectoryCacheForTesting();
        // What an ended update chain left in the temporary folder, beside a
        // folder of the customer's own named alike.
        ForkedProcess chain;
        endedChain = StartRunWithFolder(chain, "vellora-update-", {{"VelloraSetup", "alt"}});
        ASSERT_FALSE(endedChain.empty());
        temp.Write("vellora-update-kunde/Urlaub.jpg", "Urlaub");
    }
    void TearDown() override
    {
        SetAvailableMemoryReaderForTesting(nullptr);
        ResetTempDirectoryCacheForTesting();
    }

    // Starts the designer and waits for the start event at its frame.
    StartSeen Start(const wxString& document)
    {
        EXPECT_TRUE(StartDesigner(app, document));
        frame.reset(dynamic_cast<wxFrame*>(app.GetTopWindow()));
        StartSeen received;
        bool arrived = false;
        if (!frame) {
            ADD_FAILURE() << "no main frame";
            return received;
        }
        frame->Bind(EVT_APP_START, [&](wxCommandEvent& event) {
            received = {event.GetEventType(), event.GetId(), event.GetInt(), event.GetString()};
            arrived = true;
        });
        EXPECT_TRUE(PumpEventsUntil([&] { return arrived; }));
        return received;
    }

    Application& app = *GetApplication();
    ScopedTempDir profile;
    ScopedEnv xdg{"XDG_DATA_HOME", profile.Path().c_str()};
    ScopedEnv home{"HOME", profile.File("home").c_str()};
    ScopedTempDir temp;
    ScopedEnv tmpdir{"TMPDIR", temp.Path().c_str()};
    std::string endedChain;
    MessageBoxRecorder boxes;
    std::unique_ptr<wxFrame> frame;
};

TEST_F(StartUpFreshProcessTest, StartsWithTheClientsNameHistoryAndWorkModes)
{
    const wxEventType startType = EVT_APP_START;
    const StartSeen start = Start("/home/u/Reise.vl");
    EXPECT_EQ(start.type, startType);
    EXPECT_EQ(start.id, 0);
    EXPECT_EQ(start.code, kAppStartOpenFile);
    EXPECT_EQ(start.path, "/home/u/Reise.vl");
    EXPECT_EQ(boxes.Count(), 0u);

    const wxString client = ResourceStore::GetMandant()->GetDisplayName();
    EXPECT_EQ(app.GetAppName(), "Vellora-Designer");
    EXPECT_EQ(app.GetAppDisplayName(), client);
    EXPECT_EQ(frame->GetTitle(), client);
    EXPECT_TRUE(frame->IsShown());
    EXPECT_EQ(app.GetImageMemoryBudget(), 640u);
    // A designer restarted by an update chain leaves nothing of it behind,
    // and nothing it did not make.
    EXPECT_FALSE(wxDirExists(temp.WxFile(endedChain)));
    EXPECT_EQ(ReadFileBytes(temp.File("vellora-update-kunde/Urlaub.jpg")), "Urlaub");

    wxDocManager* manager = app.GetDocumentManager();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->GetMaxDocsOpen(), 1);
    // Its file dialogs start at home, where the toolkit would take the
    // folder the program was started from.
    EXPECT_EQ(manager->GetLastDirectory(), profile.WxPath() + "home/");
    const wxDocTemplateVector templates = manager->GetTemplatesVector();
    ASSERT_EQ(templates.size(), 1u);
    EXPECT_EQ(templates[0]->GetDefaultExtension(), "vl");
    EXPECT_EQ(templates[0]->GetFileFilter(), "*.vl");
    EXPECT_EQ(templates[0]->GetDocumentName(), "Book Document");
    EXPECT_EQ(templates[0]->GetViewName(), "Single Page View");
    EXPECT_EQ(templates[0]->GetDescription(), client);
    wxFileHistory* history = manager->GetFileHistory();
    ASSERT_NE(history, nullptr);
    ASSERT_EQ(history->GetCount(), 4u);
    EXPECT_EQ(history->GetHistoryFile(0), profile.WxFile("eins.vl"));
    EXPECT_EQ(history->GetHistoryFile(3), profile.WxFile("vier.vl"));

    // The seven work modes, the photo book's current.
    for (int type = kProductPhotoBook; type <= kProductCanvas; ++type) {
        SCOPED_TRACE(type);
        EXPECT_NE(FindWorkMode(type), nullptr);
    }
    EXPECT_EQ(app.GetWorkMode(), FindWorkMode(kProductPhotoBook));

    // Shut-down writes the history, most recent first, with the preferences.
    history->AddFileToHistory(profile.WxFile("drei.vl"));
    const wxString prefsPath = app.GetUserPrefsStore()->GetPath();
    EXPECT_EQ(ShutDownDesigner(app), 0);
    EXPECT_EQ(app.GetDocumentManager(), nullptr);
    UserPrefsStore saved(prefsPath);
    ASSERT_TRUE(saved.Load());
    const wxArrayString& files = saved.GetUserPrefs()->history;
    ASSERT_EQ(files.size(), 4u);
    EXPECT_EQ(files[0], profile.WxFile("drei.vl"));
    EXPECT_EQ(files[1], profile.WxFile("eins.vl"));
    EXPECT_EQ(files[2], profile.WxFile("zwei.vl"));
    EXPECT_EQ(files[3], profile.WxFile("vier.vl"));
}

TEST_F(StartUpFreshProcessTest, WithoutADocumentTheStartEventCarriesNoPath)
{
    const StartSeen start = Start(wxString());
    EXPECT_EQ(start.code, kAppStartOpenFile);
    EXPECT_TRUE(start.path.empty());
    EXPECT_EQ(boxes.Count(), 0u);
    ShutDownDesigner(app);
}

} // namespace
