#include "shell/Application.h"
#include "shell/ProgramUpdate.h"
#include "foundation/FileMD5.h"
#include "foundation/ProgramStart.h"
#include "foundation/platform/TempFolder.h"
#include "shop/UserPrefs.h"

#include "tests/support/LabClient.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScopedTempDir.h"
#include "tests/support/UpdateDestinationCases.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include <filesystem>
#include <sys/stat.h>

using fixtures::LoopbackServer;

namespace {

// A temporary installation with two program files and its "update.xml";
// downloads land in a temporary folder of the test's own.
class ProgramUpdateTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.IsRunning());
        server.Reset();
        ResetTempDirectoryCacheForTesting();
        std::filesystem::remove(server.FilesRoot() + "updates.xml");
        installed = Entry("linux64", false,
                          {File("Vellora", "programm"), File("liesmich.txt", "Hallo")});
        inst.Write("update.xml", installed);
        GetApplication()->GetUserPrefs()->lastUpdate = 1000;
    }
    void TearDown() override
    {
        ResetTempDirectoryCacheForTesting();
        SetWritableFolderTestForTesting(nullptr);
    }

    // A "File" element for `dst`, written into the installation too.
    std::string File(const std::string& dst, const std::string& bytes,
                     const std::string& src = "")
    {
        const std::string path = inst.Write(dst, bytes);
        const std::string md5(GetFileMD5(wxString::FromUTF8(path)).utf8_str());
        return "<File src=\"" + (src.empty() ? server.Url("files/" + dst) : src) + "\" dst=\"" +
               dst + "\" size=\"" + std::to_string(bytes.size()) + "\" executable=\"false\" md5=\"" +
               md5 + "\"/>";
    }
    static std::string Entry(const std::string& platform, bool mandatory,
                             const std::vector<std::string>& files)
    {
        std::string text = "<Updates><Update platform=\"" + platform + "\" mandatory=\"" +
                           (mandatory ? "true" : "false") +
                           "\"><Description>Neue Vorlagen</Description>";
        for (const std::string& file : files)
            text += file;
        return text + "</Update></Updates>";
    }
    void Serve(const std::string& list) { WriteFileBytes(server.FilesRoot() + "updates.xml", list); }
    // Downloaded lists still in the temporary folder.
    size_t ListsLeft() const
    {
        wxArrayString files;
        wxDir::GetAllFiles(temp.WxPath(), &files, "vlu*", wxDIR_FILES);
        return files.size();
    }

    const LoopbackServer& server = LoopbackServer::Get();
    LabClient client;
    ScopedTempDir inst;
    ScopedTempDir temp;
    ScopedEnv tmpdir{"TMPDIR", temp.Path().c_str()};
    MessageBoxRecorder boxes;
    std::string installed;
};

TEST_F(ProgramUpdateTest, OffersOnlyWhatDiffersAndAsksUnlessMandatory)
{
    const std::string same = installed;
    struct Case {
        const char* name;
        std::string list;
        const char* damaged; // deleted from the installation first, or cut short
        bool cutShort;
        int answer;
        bool handedOver;
        size_t questions;
    };
    const Case kCases[] = {
        {"equal, all present", same, nullptr, false, wxNO, false, 0},
        {"deleted file, yes", same, "liesmich.txt", false, wxYES, true, 1},
        {"deleted file, no", same, "liesmich.txt", false, wxNO, false, 1},
        // The updater puts back a file of another size too: offering it is
        // no longer an offer that finds nothing to do.
        {"file cut short, yes", same, "liesmich.txt", true, wxYES, true, 1},
        {"mandatory", Entry("linux64", true, {File("Vellora", "neu")}), nullptr, false, wxNO, true,
         0},
        {"no files", Entry("linux64", false, {}), nullptr, false, wxNO, false, 0},
        {"only win32", Entry("win32", true, {File("Vellora", "neu")}), nullptr, false, wxNO, false,
         0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // File() rewrote the program with the new bytes: put the old ones back.
        inst.Write("Vellora", "programm");
        inst.Write("liesmich.txt", "Hallo");
        if (c.damaged && c.cutShort)
            inst.Write(c.damaged, "Hal");
        else if (c.damaged)
            wxRemoveFile(inst.WxFile(c.damaged));
        Serve(c.list);
        boxes.Clear();
        if (c.questions)
            boxes.Answer(c.answer);
        GetApplication()->GetUserPrefs()->lastUpdate = 1000;
        const wxString path = CheckForProgramUpdate(inst.WxPath());
        EXPECT_EQ(!path.empty(), c.handedOver);
        EXPECT_EQ(boxes.Count(), c.questions);
        if (c.questions) {
            EXPECT_TRUE(boxes.Last().text.EndsWith("\r\n\r\nNeue Vorlagen"));
        }
        EXPECT_EQ(ListsLeft(), c.handedOver ? 1u : 0u);
        EXPECT_GT(GetApplication()->GetUserPrefs()->lastUpdate, 1000);
        if (!path.empty())
            wxRemoveFile(path);
    }
    EXPECT_EQ(server.Hits("files"), 7);
}

// Sources and destinations come from a downloaded list: a source the
// plain-http rule refuses, or a file that would land outside the
// installation (or names a folder), makes the whole list refused, whatever
// differs. The unsafe file comes after one that is due: dropping it alone
// used to offer the rest.
TEST_F(ProgramUpdateTest, RefusedSourcesAndEscapingDestinationsAreNeverOffered)
{
    std::filesystem::create_directories(temp.File("draussen"));
    std::filesystem::create_symlink(temp.File("draussen"), inst.File("link"));
    const std::string missing = "<File src=\"" + server.Url("files/x") +
                                "\" dst=\"%s\" size=\"3\" executable=\"false\" "
                                "md5=\"0123456789abcdef0123456789abcdef\"/>";
    auto withDst = [&](const std::string& dst) {
        std::string text = missing;
        text.replace(text.find("%s"), 2, dst);
        return Entry("linux64", true, {File("Vellora", "neu"), text});
    };
    const std::string kLists[] = {
        Entry("linux64", true, {File("Vellora", "neu", "http://example.invalid/Vellora")}),
        Entry("linux64", true, {File("Vellora", "neu", "ftp://127.0.0.1/Vellora")}),
        withDst("../x"),
        withDst("/etc/x"),
        withDst("a/../../x"),
        withDst("..\\x"),
        withDst("C:x"),
        withDst("link/x"),
        withDst("neu/"),
    };
    for (const std::string& list : kLists) {
        SCOPED_TRACE(list);
        Serve(list);
        EXPECT_EQ(CheckForProgramUpdate(inst.WxPath()), "");
        EXPECT_EQ(ListsLeft(), 0u);
        EXPECT_FALSE(wxFileName::FileExists(temp.WxFile("draussen/x")));
    }
    EXPECT_EQ(boxes.Count(), 0u);
}

// The designer took a destination naming a folder there now for a missing
// file and handed the list over; the updater refused it ("Eine Datei des
// Updates ist fehlerhaft ...") and restarted the designer, on every due
// check. Both now judge a list's files by one rule: each case of the table
// the updater's tests run too (destinations, and files the list does not
// name whole) is offered exactly when the updater would install it.
TEST_F(ProgramUpdateTest, ListsTheUpdaterWouldRefuseAreNeverHandedOver)
{
    ScopedTempDir sums;
    auto listed = [&](const std::string& dst, const std::string& size, const std::string& md5) {
        return "<File src=\"" + server.Url("files/x") + "\" dst=\"" + dst + "\" size=\"" + size +
               "\" executable=\"false\" md5=\"" + md5 + "\"/>";
    };
    auto md5Of = [&](const std::string& bytes) {
        return std::string(GetFileMD5(wxString::FromUTF8(sums.Write("f", bytes))).utf8_str());
    };
    inst.Write("gut.txt", "alt");
    inst.Write("sub/tief/bleibt.txt", "bleibt");
    for (const fixtures::UpdateDestinationCase& c : fixtures::UpdateDestinationCases()) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> files = {listed("gut.txt", "3", md5Of("gut"))};
        const std::vector<std::string> destinations = fixtures::UpdateDestinationNames(c, inst.Path());
        for (size_t i = 0; i < destinations.size(); ++i) {
            const std::string bytes = fixtures::UpdateDestinationBytes(c, i);
            files.push_back(listed(destinations[i],
                                   fixtures::UpdateDestinationSize(c, i, bytes.size()),
                                   fixtures::UpdateDestinationMD5(c, i, md5Of(bytes))));
        }
        Serve(Entry("linux64", true, files));
        const wxString path = CheckForProgramUpdate(inst.WxPath());
        EXPECT_EQ(path.empty(), c.refused);
        EXPECT_EQ(ListsLeft(), c.refused ? 0u : 1u);
        if (!path.empty())
            wxRemoveFile(path);
    }
    EXPECT_EQ(boxes.Count(), 0u);
}

TEST_F(ProgramUpdateTest, NoListOrNoWriteAccessLeavesTheTimeAlone)
{
    // 404: no list, and the next start asks again.
    EXPECT_EQ(CheckForProgramUpdate(inst.WxPath()), "");
    EXPECT_EQ(GetApplication()->GetUserPrefs()->lastUpdate, 1000);
    EXPECT_EQ(server.Hits("files"), 1);

    Serve(Entry("linux64", true, {File("Vellora", "neu")}));
    SetWritableFolderTestForTesting([](const wxString&) { return false; });
    EXPECT_EQ(CheckForProgramUpdate(inst.WxPath()), "");
    EXPECT_EQ(server.Hits("files"), 1);
    EXPECT_EQ(GetApplication()->GetUserPrefs()->lastUpdate, 1000);
}

TEST_F(ProgramUpdateTest, ChainStartsPrivateCopiesWithListAndInstallation)
{
    const std::string record = temp.File("aufruf.txt");
    inst.Write("VelloraSetup",
               "#!/bin/sh\nprintf '%s\\n' \"$0\" \"$@\" > '" + record + ".neu'\nmv '" + record +
                   ".neu' '" + record + "'\n");
    inst.Write("VelloraUpdater", "#!/bin/sh\nexit 0\n");
    chmod(inst.File("VelloraSetup").c_str(), 0755);
    chmod(inst.File("VelloraUpdater").c_str(), 0750);

    ASSERT_TRUE(LaunchUpdater("/tmp/liste 1.xml", inst.WxPath()));
    WaitForStartedProgramsForTesting();
    const std::string lines = ReadFileBytes(record);
    const size_t first = lines.find('\n');
    ASSERT_NE(first, std::string::npos) << lines;
    const std::string copy = lines.substr(0, first);
    EXPECT_EQ(lines.substr(first + 1), "/tmp/liste 1.xml\n" + inst.Path() + "\n");
    const std::string folder = copy.substr(0, copy.rfind('/'));
    EXPECT_NE(folder + "/", inst.Path());
    struct stat info {};
    ASSERT_EQ(stat(folder.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    ASSERT_EQ(stat((folder + "/VelloraUpdater").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0750u);

    // A second start gets another folder.
    ASSERT_TRUE(LaunchUpdater("/tmp/liste 2.xml", inst.WxPath()));
    WaitForStartedProgramsForTesting();
    const std::string again = ReadFileBytes(record);
    EXPECT_NE(again.substr(0, again.find('\n')), copy);

    wxRemoveFile(inst.WxFile("VelloraUpdater"));
    EXPECT_FALSE(LaunchUpdater("/tmp/liste 3.xml", inst.WxPath()));
}

// The chain's folder (copies of the updater and the setup launcher) stays
// while its programs run and goes at the next start once they have ended:
// the designer hands its claim of the folder to the setup launcher it
// starts.
TEST_F(ProgramUpdateTest, AChainsFolderGoesOnceItsProgramsHaveEnded)
{
    // The setup launcher says that it runs, then waits for the test's word.
    const std::string started = temp.File("gestartet");
    const std::string release = temp.File("weiter");
    inst.Write("VelloraSetup", "#!/bin/sh\n: > '" + started + "'\nwhile [ ! -e '" + release +
                                   "' ]; do sleep 0.05; done\n");
    inst.Write("VelloraUpdater", "#!/bin/sh\nexit 0\n");
    chmod(inst.File("VelloraSetup").c_str(), 0755);
    chmod(inst.File("VelloraUpdater").c_str(), 0755);
    const auto chainFolders = [this] {
        wxArrayString names;
        wxDir dir(temp.WxPath());
        wxString name;
        for (bool more = dir.GetFirst(&name, "vellora-update-*", wxDIR_DIRS); more;
             more = dir.GetNext(&name))
            names.Add(name);
        return names;
    };

    ASSERT_TRUE(LaunchUpdater("/tmp/liste.xml", inst.WxPath()));
    for (int i = 0; i < 1200 && !FileExists(started); ++i)
        wxMilliSleep(50);
    ASSERT_TRUE(FileExists(started));
    const wxArrayString running = chainFolders();
    ASSERT_EQ(running.size(), 1u);
    RemoveEndedUpdateFolders();
    EXPECT_EQ(chainFolders(), running) << "its setup launcher runs";

    WriteFileBytes(release, "");
    WaitForStartedProgramsForTesting();
    RemoveEndedUpdateFolders();
    EXPECT_TRUE(chainFolders().empty());
}

} // namespace
