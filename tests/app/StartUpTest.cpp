/*
 * Exercises the designer's way from process start to a loaded program: memory check, per-user
 * folder, file history, command line, server refresh and the final start-up call. The tests share
 * one global Application, so whatever a test changes on it, on the resource store or in the
 * environment has to be put back before the next one runs. Scoped helpers and the fixture's
 * TearDown do most of that. Message boxes are recorded, and the refresh tests talk to a loopback
 * server whose request count shows what was fetched. Several tests compare the exact German
 * message texts, so changing a text means changing it here too.
 */
#include "app/DesignerCommandLine.h"
#include "app/DesignerStartUp.h"
#include "shell/Application.h"
#include "shell/ProgramUpdate.h"
#include "foundation/FileMD5.h"
#include "foundation/ProgramStart.h"
#include "foundation/ProgramVersion.h"
#include "foundation/platform/AvailableMemory.h"
#include "foundation/platform/TempFolder.h"
#include "foundation/platform/UserFolders.h"
#include "resources/ResourceStore.h"
#include "resources/TemplateCatalogue.h"
#include "shop/PriceListStore.h"
#include "shop/UserPrefs.h"
#include "shop/UserPrefsStore.h"

#include "tests/support/LabClient.h"
#include "tests/support/ApplicationTestMain.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/ResourceArchiveBuilder.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScopedTempDir.h"

#include <gtest/gtest.h>
#include <wx/cmdline.h>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filehistory.h>

#include <sys/stat.h>

using fixtures::LoopbackServer;

namespace {

// Removes a file that may not be there, without a logged error.
void RemoveIfPresent(const wxString& path)
{
    if (wxFileExists(path))
        wxRemoveFile(path);
}

// Puts the application's name, display name and image budget back.
class AppNamesKeeper {
public:
    AppNamesKeeper()
        : app_(*GetApplication()), name_(app_.GetAppName()),
          displayName_(app_.GetAppDisplayName()), budget_(app_.GetImageMemoryBudget())
    {
    }
    // Runs on every way out of a test, including the early return of a failed ASSERT, so later
    // tests do not inherit the changed names or budget.
    ~AppNamesKeeper()
    {
        app_.SetAppName(name_);
        app_.SetAppDisplayName(displayName_);
        app_.SetImageMemoryBudget(budget_);
        // Not a saved value: null takes out whatever reader a test installed, since its lambda may
        // refer to locals of that test.
        SetAvailableMemoryReaderForTesting(nullptr);
    }

private:
    // Stays the first member, because the saved values below are initialised through it and
    // members are initialised in declaration order.
    Application& app_;
    wxString name_;
    wxString displayName_;
    unsigned budget_;
};

// The limit is exact to the byte: 128 << 20 is 134217728 bytes and passes, one byte less fails.
// The budget is the free memory in whole MiB, so 300 MiB plus 12345 bytes gives 300, and it is
// capped, so 2 GiB (2048 MiB) gives 640.
TEST(StartUpTest, MemoryCheckNeeds128MiBAndCapsTheBudget)
{
    AppNamesKeeper keeper;
    Application& app = *GetApplication();
    struct Case {
        uint64_t available;
        bool passes;
        unsigned budget; // after a pass
    };
    const Case kCases[] = {
        {uint64_t(128) << 20, true, 128},
        {(uint64_t(128) << 20) - 1, false, 0},
        {(uint64_t(300) << 20) + 12345, true, 300},
        {uint64_t(2) << 30, true, 640},
        {0, false, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.available);
        MessageBoxRecorder boxes;
        SetAvailableMemoryReaderForTesting([&c] { return c.available; });
        // No case expects 7, so the value shows both whether a pass wrote the budget and whether a
        // failure left it alone.
        app.SetImageMemoryBudget(7);
        EXPECT_EQ(CheckAvailableMemory(app), c.passes);
        if (c.passes) {
            EXPECT_EQ(app.GetImageMemoryBudget(), c.budget);
            EXPECT_EQ(boxes.Count(), 0u);
        } else {
            EXPECT_EQ(app.GetImageMemoryBudget(), 7u);
            // An ASSERT, because the checks below read the last recorded box and need one to be
            // there.
            ASSERT_EQ(boxes.Count(), 1u);
            EXPECT_EQ(boxes.Last().text,
                      L"Nicht genügend freier Hauptspeicher zum Starten der Anwendung.\r\n"
                      L"Bitte stellen Sie sicher, dass mindestens 128 MB verfügbar sind.");
            EXPECT_EQ(boxes.Last().style, wxOK | wxICON_ERROR);
            EXPECT_EQ(boxes.Last().parent, nullptr);
        }
    }
}

// The stores take their paths when LoadClientData runs, so the variable has to be set before that
// call, and the call has to be repeated once the variable is back.
TEST(StartUpTest, PerUserFilesLieInThePrivateDataFolder)
{
    Application& app = *GetApplication();
    // Declared outside the inner block so that the folder still exists while the application
    // switches back to the run's own stores.
    ScopedTempDir base;
    {
        ScopedEnv xdg("XDG_DATA_HOME", base.Path().c_str());
        ASSERT_TRUE(app.LoadClientData());
        const wxString folder = base.WxPath() + "vellora/";
        EXPECT_EQ(GetUserDataFolder(), folder);
        EXPECT_EQ(app.GetUserPrefsStore()->GetPath(), folder + "vellora.xml");
        EXPECT_EQ(app.GetPriceListStore()->GetPath(), folder + "vellora-cache7.xml");
        const TemplateCatalogue* templates = app.GetTemplateCatalogue();
        EXPECT_EQ(templates->GetCacheFile(), folder + "vellora-tcache.xml");
        EXPECT_EQ(templates->GetPackagesFile(), folder + "vellora-templates.xml");
        // Only the beginning is compared; how the folder name ends is left open.
        EXPECT_TRUE(templates->GetTemplateFolder().StartsWith(folder + "Vellora-Vorlagen"));
        struct stat info {};
        ASSERT_EQ(stat(base.File("vellora").c_str(), &info), 0);
        // The mask drops the file type bits that st_mode also carries. 0700 leaves the folder to
        // its owner alone, so other accounts cannot read the preferences.
        EXPECT_EQ(info.st_mode & 0777, 0700u);
    }
    // The stores of the run's own folder again.
    ASSERT_TRUE(app.LoadClientData());
    EXPECT_EQ(app.GetUserPrefsStore()->GetPath(), GetTestDataFolder() + "vellora.xml");
}

// Covers both outcomes: a folder that can be made passes silently, one that cannot gives exactly
// one warning naming the full path.
TEST(StartUpTest, PerUserFolderThatCannotBeMadeIsReported)
{
    ScopedTempDir base;
    {
        MessageBoxRecorder boxes;
        ScopedEnv xdg("XDG_DATA_HOME", base.Path().c_str());
        EXPECT_TRUE(CheckUserDataFolder());
        EXPECT_EQ(boxes.Count(), 0u);
    }
    // A file where the folder's parent should be: not even root makes it.
    const std::string file = base.Write("keinordner", "x");
    MessageBoxRecorder boxes;
    ScopedEnv xdg("XDG_DATA_HOME", file.c_str());
    EXPECT_FALSE(CheckUserDataFolder());
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_TRUE(boxes.Last().text.StartsWith(L"Der Ordner für Ihre Einstellungen"));
    // The path in the message is the folder that was wanted, here <base>/keinordner/vellora/, not
    // just the part that is in the way.
    EXPECT_NE(boxes.Last().text.Find(wxString::FromUTF8(file) + "/vellora/"), wxNOT_FOUND);
    EXPECT_EQ(boxes.Last().style, wxOK | wxICON_WARNING);
}

// wxFileHistory puts each added file at the front, so adding the list from first to last would
// show drei.vl on top. Filling has to undo that, so that entry 0 is files[0].
TEST(StartUpTest, HistoryKeepsTheOrderOfThePreferences)
{
    wxFileHistory history;
    wxArrayString files;
    files.Add("/home/u/eins.vl");
    files.Add("/home/u/zwei.vl");
    files.Add("/home/u/drei.vl");
    FillFileHistory(history, files);
    ASSERT_EQ(history.GetCount(), 3u);
    for (size_t i = 0; i < files.size(); ++i)
        EXPECT_EQ(history.GetHistoryFile(i), files[i]);

    // The way back must keep the order too, otherwise the list would turn round with each load and
    // save.
    UserPrefs prefs;
    prefs.SetHistory(history);
    EXPECT_EQ(prefs.history, files);
}

TEST(StartUpTest, CommandLineNamesOneBookResolvedAgainstTheInstallation)
{
    struct Case {
        std::vector<const char*> args;
        int parsed; // wxCmdLineParser::Parse: 0 fine, -1 help, > 0 error
        const char* document;
    };
    // Relative names are joined to the installation folder and then normalised:
    // "../Bücher/./Reise.vl" below /opt/vellora/ loses "vellora" to the ".." and the "." drops
    // out, giving /opt/Bücher/Reise.vl. An absolute path stays as it is, and a second name is an
    // error.
    const Case kCases[] = {
        {{}, 0, ""},
        {{"Buch.vl"}, 0, "/opt/vellora/Buch.vl"},
        {{"../Bücher/./Reise.vl"}, 0, "/opt/Bücher/Reise.vl"},
        {{"/home/u/Urlaub 2024.vl"}, 0, "/home/u/Urlaub 2024.vl"},
        {{"--gibt-es-nicht"}, 1, ""},
        {{"eins.vl", "zwei.vl"}, 1, ""},
        {{"--help"}, -1, ""},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.args.empty() ? "none" : c.args[0]);
        // The first entry stands for the program name, which the parser skips as in a real argv.
        std::vector<wxString> args = {"Vellora"};
        for (const char* arg : c.args)
            args.push_back(wxString::FromUTF8(arg));
        // The pointers lead into the strings of args, so args must be complete by now; a later
        // push_back could move the strings and leave the pointers dangling.
        std::vector<wxChar*> argv;
        for (wxString& arg : args)
            argv.push_back(const_cast<wxChar*>(arg.wc_str()));
        wxCmdLineParser parser(int(argv.size()), argv.data());
        // The qualified call runs the toolkit's own version, which adds the standard options such
        // as --help, whatever Application overrides. The designer's own description comes on top
        // of it.
        GetApplication()->wxApp::OnInitCmdLine(parser);
        DescribeCommandLine(parser);
        // With false the parser does not show the usage text itself on help or an error, so only
        // the return value is looked at.
        EXPECT_EQ(parser.Parse(false), c.parsed);
        if (c.parsed == 0) {
            // Asked only after a successful parse, as the parser's parameters mean nothing
            // otherwise.
            EXPECT_EQ(ParseCommandLineDocument(parser, "/opt/vellora/"),
                      wxString::FromUTF8(c.document));
        }
        const wxString usage = parser.GetUsageString();
        EXPECT_TRUE(usage.StartsWith("Vellora-Designer " + GetVersionText())) << usage;
        EXPECT_NE(usage.Find("Velloradatei"), wxNOT_FOUND) << usage;
    }
}

// Runs the staged executable itself instead of the parser, so the exit code is the one a caller of
// the program would see.
TEST(StartUpTest, StagedDesignerEndsOnHelpOrAnUnknownOption)
{
    // The toolkit prints the usage text; start-up never runs, so no window
    // and no request.
    for (const char* option : {"--gibt-es-nicht", "--help"}) {
        SCOPED_TRACE(option);
        const int code = RunChildProgram({std::string(VELLORA_STAGE_DIR) + "/Vellora", option});
        EXPECT_NE(code, 0);
        EXPECT_NE(code, -1); // it ended by itself, in time
    }
}

// A temporary installation whose client names this binary's loopback server;
// its per-user files are the run's.
class RefreshTest : public testing::Test {
protected:
    // Sets up a state in which no check is due and both caches are missing; each test then changes
    // only what it is about.
    void SetUp() override
    {
        ASSERT_TRUE(server.IsRunning());
        server.Reset();
        // The fixture's members have already pointed TMPDIR at the test's folder; a temp path
        // remembered from before would bypass it.
        ResetTempDirectoryCacheForTesting();
        // The server's files outlive a test, so an update list left by an earlier one would still
        // be offered here.
        for (const char* name : {"updates.xml", "prices.xml", "packages.xml"})
            RemoveIfPresent(wxString::FromUTF8(server.FilesRoot() + name));
        // The expiry lies just below 2147483647, the last second of a signed 32-bit time, so the
        // list is still valid whenever the test runs.
        Serve("prices.xml", R"(<PriceList currency="EUR" expires="2147483000"/>)");
        pricePath = app.GetPriceListStore()->GetPath();
        templatePath = app.GetTemplateCatalogue()->GetCacheFile();
        RemoveIfPresent(pricePath);
        RemoveIfPresent(templatePath);
        // Ten seconds ago with an interval of 86400 seconds, one day, means not due. Tests that
        // want a check set lastUpdate to 1000, which is decades past the interval.
        app.GetUserPrefs()->lastUpdate = int32_t(now) - 10;
        app.GetUserPrefs()->checkInterval = 86400;
    }
    void TearDown() override
    {
        RemoveIfPresent(pricePath);
        RemoveIfPresent(templatePath);
        RemoveIfPresent(app.GetUserPrefsStore()->GetPath());
        // The cache file has to be deleted first, or this would read the test's prices back in.
        app.GetPriceListStore()->Load();
        // TMPDIR is put back only when the members are destroyed, after TearDown. Emptying the
        // cache here lets the next test look the folder up anew.
        ResetTempDirectoryCacheForTesting();
    }

    void Serve(const std::string& name, const std::string& bytes)
    {
        WriteFileBytes(server.FilesRoot() + name, bytes);
    }
    // A mandatory update whose one file the installation lacks.
    void ServeUpdate()
    {
        // Three bytes, matching size="3" in the XML below; change both together.
        const std::string bytes = "Neu";
        const std::string source = client.Folder().Write("quelle.txt", bytes);
        // The checksum is computed by the program's own function, which takes a path, hence the
        // short-lived file. It is removed again so that the installation holds nothing extra.
        const std::string md5(GetFileMD5(wxString::FromUTF8(source)).utf8_str());
        wxRemoveFile(wxString::FromUTF8(source));
        Serve("updates.xml",
              "<Updates><Update platform=\"linux64\" mandatory=\"true\">"
              "<Description>Neu</Description><File src=\"" +
                  server.Url("files/neu.txt") +
                  "\" dst=\"neu.txt\" size=\"3\" executable=\"false\" md5=\"" + md5 +
                  "\"/></Update></Updates>");
    }
    // Counts update lists still lying in the temp folder, by their "vlu" prefix. wxDIR_FILES
    // without wxDIR_DIRS keeps the search out of subfolders.
    size_t ListsLeft() const
    {
        wxArrayString files;
        wxDir::GetAllFiles(temp.WxPath(), &files, "vlu*", wxDIR_FILES);
        return files.size();
    }

    Application& app = *GetApplication();
    const LoopbackServer& server = LoopbackServer::Get();
    // Read once, so the due calculation and the later comparison with the saved check time use the
    // same moment.
    const time_t now = time(nullptr);
    LabClient client;
    ScopedTempDir temp;
    // Must follow temp, whose path it reads. Destruction goes the other way round, so TMPDIR is
    // restored before the folder disappears.
    ScopedEnv tmpdir{"TMPDIR", temp.Path().c_str()};
    MessageBoxRecorder boxes;
    wxString pricePath;
    wxString templatePath;
};

TEST_F(RefreshTest, NotDueFetchesOnlyMissingCaches)
{
    // No price cache: only the price list is fetched.
    WriteFileBytes(std::string(templatePath.utf8_str()), "<Templates/>");
    EXPECT_EQ(RefreshServerData(app, now), RefreshOutcome::kGoOn);
    // One request is the price list alone: the update list was not asked for, and the template
    // cache written above was accepted.
    EXPECT_EQ(server.Hits("files"), 1);
    EXPECT_TRUE(wxFileExists(pricePath));
    EXPECT_NE(app.GetCurrentPriceModel(), nullptr);

    // Both caches there: nothing is requested.
    server.Reset();
    EXPECT_EQ(RefreshServerData(app, now), RefreshOutcome::kGoOn);
    EXPECT_EQ(server.Hits("files"), 0);
    EXPECT_EQ(boxes.Count(), 0u);
}

TEST_F(RefreshTest, NoServerListeningGoesOnWithoutMessage)
{
    // The builder's client names a port where nothing listens.
    fixtures::ResourceArchiveBuilder archive;
    // Replaces the installation's archive, so the store has to be reset and pointed at the folder
    // again before the new one counts.
    ASSERT_TRUE(archive.Write(client.Folder().File("resource.db")));
    ResourceStore::ResetForTesting();
    ResourceStore::SetInstallDirectory(client.Folder().WxPath());
    EXPECT_EQ(RefreshServerData(app, now), RefreshOutcome::kGoOn);
    // The first call covered missing caches without a due check; this makes the check due, and it
    // must be just as quiet.
    app.GetUserPrefs()->lastUpdate = 1000;
    EXPECT_EQ(RefreshServerData(app, now), RefreshOutcome::kGoOn);
    EXPECT_EQ(boxes.Count(), 0u);
    EXPECT_FALSE(wxFileExists(pricePath));
    EXPECT_EQ(ListsLeft(), 0u);
}

TEST_F(RefreshTest, DueCheckSavesThePreferencesAndHandsOverToTheLauncher)
{
    ServeUpdate();
    const std::string record = temp.File("aufruf.txt");
    const ScopedTempDir& inst = client.Folder();
    // Stands in for the launcher and records its arguments one per line. It writes to a side file
    // and renames it, so the record appears only when complete.
    inst.Write("VelloraSetup", "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + record + ".neu'\nmv '" +
                                   record + ".neu' '" + record + "'\n");
    inst.Write("VelloraUpdater", "#!/bin/sh\nexit 0\n");
    // Without the execute bit the scripts could not be started, and the hand-over would take its
    // failure path.
    chmod(inst.File("VelloraSetup").c_str(), 0755);
    chmod(inst.File("VelloraUpdater").c_str(), 0755);
    app.GetUserPrefs()->lastUpdate = 1000;

    EXPECT_EQ(RefreshServerData(app, now), RefreshOutcome::kHandedOver);
    // The launcher runs on its own after the hand-over; without the wait the record might not
    // exist yet.
    WaitForStartedProgramsForTesting();
    // Prices, templates, the update list.
    EXPECT_EQ(server.Hits("files"), 3);
    EXPECT_EQ(boxes.Count(), 0u);
    // The new check time is on disk before the designer ends.
    UserPrefsStore saved(app.GetUserPrefsStore()->GetPath());
    ASSERT_TRUE(saved.Load());
    EXPECT_GE(saved.GetUserPrefs()->lastUpdate, int32_t(now));
    // The launcher got the list and the installation.
    const std::string lines = ReadFileBytes(record);
    ASSERT_NE(lines.find('\n'), std::string::npos) << lines;
    // The first line is the list's path, and the remainder must be exactly the installation and a
    // newline, which also rules out a third argument.
    const std::string list = lines.substr(0, lines.find('\n'));
    EXPECT_EQ(lines.substr(list.size() + 1), inst.Path() + "\n");
    // After a successful hand-over the list belongs to the launcher, so the designer must leave it
    // in place. The test then deletes it in the launcher's stead.
    EXPECT_TRUE(FileExists(list));
    wxRemoveFile(wxString::FromUTF8(list));
}

TEST_F(RefreshTest, FailingLauncherWarnsAndDeletesTheList)
{
    ServeUpdate();
    app.GetUserPrefs()->lastUpdate = 1000;
    AppNamesKeeper keeper;
    // A name of the test's own proves that the caption comes from the application's display name
    // and is not fixed text.
    app.SetAppDisplayName("Musterlabor");
    // No setup launcher in the installation.
    EXPECT_EQ(RefreshServerData(app, now), RefreshOutcome::kGoOn);
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Last().text, L"Fehler beim Starten des Update-Programms.");
    EXPECT_EQ(boxes.Last().caption, "Musterlabor");
    EXPECT_EQ(boxes.Last().style, wxOK | wxICON_WARNING);
    // Nobody took the list over, so the designer has to delete it itself.
    EXPECT_EQ(ListsLeft(), 0u);
    UserPrefsStore saved(app.GetUserPrefsStore()->GetPath());
    ASSERT_TRUE(saved.Load());
    // The check time is kept although the launcher failed, so the next start within the interval
    // does not check again.
    EXPECT_GE(saved.GetUserPrefs()->lastUpdate, int32_t(now));
}

TEST(StartUpTest, NoLayoutsEndsStartUpWithTheLayoutsMessage)
{
    AppNamesKeeper keeper;
    Application& app = *GetApplication();
    // A fixed 1 GiB gets past the memory check on any machine; otherwise its message could be the
    // one recorded.
    SetAvailableMemoryReaderForTesting([] { return uint64_t(1) << 30; });
    ScopedTempDir inst;
    struct Case {
        const char* name;
        std::string archive; // "" : none
    };
    // Three ways to have no layouts: a readable archive without the entry, a file that only begins
    // like a zip archive, and no file. All must end in the same message.
    const Case kCases[] = {
        {"without layout.xml", fixtures::ResourceArchiveBuilder().Bytes()},
        {"damaged", "PK\x03\x04 kein Archiv"},
        {"missing", ""},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Clears the archive of the round before, which the last case would otherwise still find.
        RemoveIfPresent(inst.WxFile("resource.db"));
        if (!c.archive.empty())
            inst.Write("resource.db", c.archive);
        ResourceStore::ResetForTesting();
        ResourceStore::SetInstallDirectory(inst.WxPath());
        MessageBoxRecorder boxes;
        EXPECT_FALSE(StartDesigner(app, wxString()));
        ASSERT_EQ(boxes.Count(), 1u);
        EXPECT_EQ(boxes.Last().text,
                  L"Keine Layouts gefunden. Bitte installieren Sie das Programm neu.");
        EXPECT_EQ(boxes.Last().caption, "Vellora-Designer");
        EXPECT_EQ(boxes.Last().style, wxOK | wxICON_ERROR);
    }
    // inst is deleted at the end of the test, so the store has to return to the staged
    // installation for the tests that follow.
    ResourceStore::ResetForTesting();
    ResourceStore::SetInstallDirectory(wxString::FromUTF8(VELLORA_STAGE_DIR));
}

} // namespace
