// Whole runs of the updater in process: a list file in a temporary
// installation, files from the loopback server, the boxes recorded.

#include "foundation/PlatformNames.h"
#include "resources/UpdateList.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/UpdateDestinationCases.h"
#include "tests/updater/UpdaterTestSupport.h"
#include "updater/UpdateDialog.h"

#include <gtest/gtest.h>
#include <wx/mstream.h>

#include <filesystem>

#include <sys/stat.h>

#include <filesystem>
#include <set>

using namespace updater_test;

namespace {

const fixtures::LoopbackServer& Server()
{
    const fixtures::LoopbackServer& server = fixtures::LoopbackServer::Get();
    server.Reset();
    return server;
}

// The installed entry "update.xml" of `inst` holds, read back.
std::unique_ptr<UpdateData> InstalledEntry(const Installation& inst)
{
    const std::string bytes = ReadFileBytes(inst.File("update.xml"));
    wxMemoryInputStream stream(bytes.data(), bytes.size());
    std::unique_ptr<UpdateDataList> list = ReadUpdateList(stream, 7);
    return TakeUpdateData(list.get(), 7, GetCurrentPlatform());
}

std::vector<std::string> Destinations(const UpdateData& entry)
{
    std::vector<std::string> names;
    for (const auto& file : entry.GetFiles())
        names.push_back(file->GetDst().ToStdString());
    return names;
}

wxString Text(const char* utf8)
{
    return wxString::FromUTF8(utf8);
}

// Every path below `folder`, folders included, relative to it.
std::set<std::string> Tree(const std::string& folder)
{
    std::set<std::string> paths;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        paths.insert(std::filesystem::relative(entry.path(), folder).string());
    return paths;
}

// A refused list: one "update-checkfail" box, no request, and the
// installation exactly as `before` with only the list file gone.
void ExpectRefusedUntouched(Installation& inst, const fixtures::LoopbackServer& server,
                            const std::set<std::string>& before, const std::string& installedXml)
{
    ASSERT_EQ(inst.boxes.Count(), 1u);
    EXPECT_EQ(inst.boxes.Last().text, Text(kCheckFail));
    EXPECT_EQ(server.Hits("files"), 0);
    EXPECT_EQ(ReadFileBytes(inst.File("gut.txt")), "alt");
    EXPECT_EQ(ReadFileBytes(inst.File("update.xml")), installedXml);
    std::set<std::string> after = Tree(inst.Path());
    after.insert("list.xml"); // the list file is gone, as after every run
    EXPECT_EQ(after, before);
}

} // namespace

TEST(UpdateRunTest, EverythingInstalledInTheSameVersionDownloadsNothing)
{
    const fixtures::LoopbackServer& server = Server();
    Installation inst;
    const std::vector<ListedFile> files = {Serve("a.txt", "alpha"), Serve("b.txt", "beta")};
    // The installed list names other sources: only size, destination and MD5 count.
    std::vector<ListedFile> installed = files;
    for (ListedFile& file : installed)
        file.src = file.dst;
    const std::string installedXml = ListXml(installed);
    inst.Write("update.xml", installedXml);
    inst.Write("a.txt", "alpha");
    inst.Write("b.txt", "beta");

    // Nothing to do is no failure: a script that updates every night reads
    // it as success (status 0), like a complete update.
    EXPECT_TRUE(inst.Run(ListXml(files)));

    ASSERT_EQ(inst.boxes.Count(), 1u);
    EXPECT_EQ(inst.boxes.Last().text, "Keine Updates gefunden!");
    EXPECT_EQ(server.Hits("files"), 0);
    EXPECT_EQ(ReadFileBytes(inst.File("update.xml")), installedXml);
    EXPECT_FALSE(FileExists(inst.File("list.xml")));
}

TEST(UpdateRunTest, AListWithoutAnEntryForThisInstallationFindsNoUpdates)
{
    const fixtures::LoopbackServer& server = Server();
    const struct {
        const char* name;
        std::string list;
    } cases[] = {
        {"only win32", ListXml({Serve("a.txt", "alpha")}, "win32")},
        {"not XML", "<Updates><Update platform=\"linux64\">"},
        {"empty", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Installation inst;
        const std::string installedXml = ListXml({{"a.txt", "a.txt", Md5Of("old"), 3, false}});
        inst.Write("update.xml", installedXml);
        EXPECT_FALSE(inst.Run(c.list));
        ASSERT_EQ(inst.boxes.Count(), 1u);
        EXPECT_EQ(inst.boxes.Last().text, "Keine Updates gefunden.");
        EXPECT_EQ(ReadFileBytes(inst.File("update.xml")), installedXml);
        EXPECT_FALSE(FileExists(inst.File("list.xml")));
    }
    EXPECT_EQ(server.Hits("files"), 0);
}

TEST(UpdateRunTest, WithoutAnInstalledListEveryFileIsInstalledAndListed)
{
    Server();
    Installation inst;
    const std::vector<ListedFile> files = {
        Serve("Vellora", "#!/bin/sh\nexit 0\n", true),
        Serve("daten/vorlagen/neu/karte.xml", "<Karte/>"),
        Serve("readme.txt", "Hallo"),
    };

    EXPECT_TRUE(inst.Run(ListXml(files)));

    EXPECT_EQ(inst.boxes.Count(), 0u);
    EXPECT_EQ(ReadFileBytes(inst.File("Vellora")), "#!/bin/sh\nexit 0\n");
    EXPECT_EQ(ReadFileBytes(inst.File("daten/vorlagen/neu/karte.xml")), "<Karte/>");
    EXPECT_EQ(ReadFileBytes(inst.File("readme.txt")), "Hallo");
    EXPECT_EQ(FileMode(inst.File("Vellora")), 0755);
    EXPECT_EQ(FileMode(inst.File("readme.txt")), 0644);
    EXPECT_EQ(FileMode(inst.File("daten/vorlagen/neu/karte.xml")), 0644);
    for (const char* folder : {"daten", "daten/vorlagen", "daten/vorlagen/neu"})
        EXPECT_EQ(FileMode(inst.File(folder)) & 0755, 0755) << folder;
    EXPECT_FALSE(FileExists(inst.File("list.xml")));

    const std::string written = ReadFileBytes(inst.File("update.xml"));
    EXPECT_NE(written.find("<Updates xmlns=\"" + GetUpdateListNamespace().ToStdString() + "\""),
              std::string::npos);
    std::unique_ptr<UpdateData> entry = InstalledEntry(inst);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->GetPlatform(), 3);
    ASSERT_EQ(Destinations(*entry),
              std::vector<std::string>({"Vellora", "daten/vorlagen/neu/karte.xml", "readme.txt"}));
    for (size_t i = 0; i < files.size(); ++i) {
        const UpdateFile& file = *entry->GetFiles()[i];
        EXPECT_EQ(file.GetSrc(), file.GetDst());
        EXPECT_EQ(file.GetMD5(), files[i].md5);
        EXPECT_EQ(file.GetSize(), files[i].size);
        EXPECT_EQ(file.IsExecutable(), files[i].executable);
    }
}

// Every file in place is not enough: without "update.xml" naming them the
// next check offers the update again, so the run did not complete. That
// ended with status 1 and no word; it is said now.
TEST(UpdateRunTest, AnInstalledListThatCannotBeWrittenIsNoCompleteUpdate)
{
    Server();
    Installation inst;
    ASSERT_TRUE(std::filesystem::create_directory(inst.File("update.xml")));

    EXPECT_FALSE(inst.Run(ListXml({Serve("a.txt", "alpha")})));

    ASSERT_EQ(inst.boxes.Count(), 1u);
    EXPECT_EQ(inst.boxes.Last().text,
              wxString::FromUTF8("Die Datei " + inst.File("update.xml") +
                                 " kann nicht gespeichert werden.\r\nDie Dateien des Updates "
                                 "sind installiert, aber die Liste der installierten Dateien "
                                 "konnte nicht gespeichert werden: Das Update ist nicht "
                                 "abgeschlossen."));
    EXPECT_EQ(ReadFileBytes(inst.File("a.txt")), "alpha");
    EXPECT_FALSE(FileExists(inst.File("list.xml")));
}

TEST(UpdateRunTest, ABadDigestStopsTheRunAndKeepsTheInstalledList)
{
    const fixtures::LoopbackServer& server = Server();
    const struct {
        const char* name;
        std::string md5;
    } cases[] = {
        {"another digest", Md5Of("something else")},
        {"another digest in upper case", wxString(Md5Of("zwie")).Upper().ToStdString()},
        {"the digest of no bytes", Md5Of("")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Installation inst;
        const std::string installedXml = ListXml({{"eins.txt", "eins.txt", Md5Of("alt"), 3, false}});
        inst.Write("update.xml", installedXml);
        inst.Write("eins.txt", "alt");
        std::vector<ListedFile> files = {Serve("eins.txt", "eins"), Serve("zwei.txt", "zwei"),
                                         Serve("drei.txt", "drei")};
        files[1].md5 = c.md5;

        server.Reset();
        EXPECT_FALSE(inst.Run(ListXml(files)));
        ASSERT_EQ(inst.boxes.Count(), 1u);
        EXPECT_EQ(inst.boxes.Last().text, Text(kCheckFail));
        EXPECT_EQ(ReadFileBytes(inst.File("eins.txt")), "eins");
        EXPECT_FALSE(FileExists(inst.File("zwei.txt")));
        EXPECT_EQ(server.Hits("files"), 2);
        EXPECT_EQ(ReadFileBytes(inst.File("update.xml")), installedXml);
        EXPECT_FALSE(FileExists(inst.File("list.xml")));

        // The next run fetches the first file again: the list still names the old one.
        inst.boxes.Clear();
        server.Reset();
        inst.Run(ListXml(files));
        EXPECT_EQ(server.Hits("files"), 2);
        EXPECT_EQ(inst.boxes.Last().text, Text(kCheckFail));
    }
}

TEST(UpdateRunTest, KeptFilesStayInTheirPlaceAmongDownloadedOnes)
{
    const fixtures::LoopbackServer& server = Server();
    Installation inst;
    const std::vector<ListedFile> files = {Serve("a.txt", "neu a"), Serve("b.txt", "gleich b"),
                                           Serve("c.txt", "neu c")};
    // b is installed in this version and on disk: it is kept, not fetched.
    inst.Write("update.xml", ListXml({{"b.txt", "b.txt", files[1].md5, files[1].size, false},
                                      {"a.txt", "a.txt", Md5Of("alt a"), 5, false}}));
    inst.Write("a.txt", "alt a");
    inst.Write("b.txt", "gleich b");

    EXPECT_TRUE(inst.Run(ListXml(files)));

    EXPECT_EQ(inst.boxes.Count(), 0u);
    EXPECT_EQ(server.Hits("files"), 2);
    EXPECT_EQ(ReadFileBytes(inst.File("a.txt")), "neu a");
    EXPECT_EQ(ReadFileBytes(inst.File("b.txt")), "gleich b");
    EXPECT_EQ(ReadFileBytes(inst.File("c.txt")), "neu c");
    std::unique_ptr<UpdateData> entry = InstalledEntry(inst);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(Destinations(*entry), std::vector<std::string>({"a.txt", "b.txt", "c.txt"}));
}

TEST(UpdateRunTest, AFailedDownloadKeepsTheInstalledList)
{
    const fixtures::LoopbackServer& server = Server();
    const std::string bytes = "Inhalt";
    const ListedFile served = Serve("x.txt", bytes);
    const std::string name = served.src.substr(served.src.rfind('/') + 1);
    const struct {
        const char* name;
        std::string src;
    } cases[] = {
        {"404", server.Url("files/fehlt")},
        {"closed port", "http://127.0.0.1:1/files/" + name},
        {"certificate of another CA", server.HttpsUrl(fixtures::LoopbackServer::kUnsigned,
                                                      "files/" + name)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Installation inst;
        const std::string installedXml = ListXml({{"x.txt", "x.txt", Md5Of("alt"), 3, false}});
        inst.Write("update.xml", installedXml);
        ListedFile file = served;
        file.src = c.src;
        EXPECT_FALSE(inst.Run(ListXml({file})));
        ASSERT_EQ(inst.boxes.Count(), 1u);
        EXPECT_EQ(inst.boxes.Last().text, Text(kNetFail));
        EXPECT_FALSE(FileExists(inst.File("x.txt")));
        EXPECT_EQ(ReadFileBytes(inst.File("update.xml")), installedXml);
    }

    Installation inst;
    ListedFile file = served;
    file.src = server.HttpsUrl(fixtures::LoopbackServer::kTrusted, "files/" + name);
    inst.Run(ListXml({file}));
    EXPECT_EQ(inst.boxes.Count(), 0u);
    EXPECT_EQ(ReadFileBytes(inst.File("x.txt")), bytes);
}

TEST(UpdateRunTest, AProgramInUseIsReplacedCleanly)
{
    Server();
    Installation inst;
    // A running copy of sleep holds the old program open and executes it.
    const std::string old = ReadFileBytes("/bin/sleep");
    ASSERT_FALSE(old.empty());
    const std::string program = inst.Write("bin/prog", old);
    ASSERT_EQ(chmod(program.c_str(), 0755), 0);
    ChildProcess running;
    ASSERT_TRUE(running.Start({program, "60"}));

    inst.Run(ListXml({Serve("bin/prog", "#!/bin/sh\necho neu\n", true)}));

    EXPECT_EQ(inst.boxes.Count(), 0u);
    EXPECT_EQ(ReadFileBytes(program), "#!/bin/sh\necho neu\n");
    EXPECT_EQ(FileMode(program), 0755);
    running.Stop();
}

// The reader used to drop a file whose destination leaves the installation:
// the rest was installed and "update.xml" rewritten as complete. Through the
// program's own path (the list file, its reader, the updater) such a list
// is now refused as a whole before any request; so is a destination that
// names a folder, which used to leave that folder behind.
TEST(UpdateRunTest, AListWithAnUnsafeDestinationIsRefusedWhole)
{
    const fixtures::LoopbackServer& server = Server();
    const ListedFile good = Serve("gut.txt", "gut");
    const char* const kDestinations[] = {
        "../vellora-ausbruch", "/etc/x", "a/../../x", "..\\x", "C:x", "neu/", "neu/tief\\",
    };
    for (const char* dst : kDestinations) {
        SCOPED_TRACE(dst);
        server.Reset();
        Installation inst;
        const std::string installedXml = ListXml({{"gut.txt", "gut.txt", Md5Of("alt"), 3, false}});
        inst.Write("update.xml", installedXml);
        inst.Write("gut.txt", "alt");
        ListedFile unsafe = good;
        unsafe.dst = dst;
        inst.Write("list.xml", "");
        const std::set<std::string> before = Tree(inst.Path());

        // The refused file comes last: nothing before it may be fetched either.
        inst.Run(ListXml({good, unsafe}));

        ExpectRefusedUntouched(inst, server, before, installedXml);
        EXPECT_FALSE(FileExists(inst.Path() + "../vellora-ausbruch"));
        EXPECT_FALSE(FileExists("/etc/x"));
    }
}

// A destination that names a folder there now, lies below a file there
// now or is the folder of another destination was found only when its own
// download was installed, after the files listed before it had replaced
// the installed ones; one file named twice with other contents was
// installed twice, and "update.xml" listed both, the first with an MD5 not
// on disk; a name too long for the disk failed only at its own turn; a file
// the list reader could not take whole was dropped, and the run reported
// the rest as a complete update. Each is refused with the list before any
// request (the run fails: status 1); an empty file and an upper-case digest
// are installed like any other. The designer's update check judges the same
// cases alike.
TEST(UpdateRunTest, EveryDestinationIsJudgedBeforeAnyDownload)
{
    const fixtures::LoopbackServer& server = Server();
    const ListedFile good = Serve("gut.txt", "gut");
    for (const fixtures::UpdateDestinationCase& c : fixtures::UpdateDestinationCases()) {
        SCOPED_TRACE(c.name);
        server.Reset();
        Installation inst;
        const std::string installedXml = ListXml({{"gut.txt", "gut.txt", Md5Of("alt"), 3, false}});
        inst.Write("update.xml", installedXml);
        inst.Write("gut.txt", "alt");
        inst.Write("sub/tief/bleibt.txt", "bleibt");
        std::vector<ListedFile> files = {good};
        std::vector<std::string> sizes = {""};
        for (size_t i = 0; i < c.destinations.size(); ++i) {
            ListedFile file = Serve(c.destinations[i], fixtures::UpdateDestinationBytes(c, i));
            sizes.push_back(fixtures::UpdateDestinationSize(c, i, file.size));
            file.md5 = fixtures::UpdateDestinationMD5(c, i, file.md5);
            files.push_back(file);
        }
        inst.Write("list.xml", "");
        const std::set<std::string> before = Tree(inst.Path());

        const bool complete = inst.Run(ListXml(files, "linux64", sizes));

        if (c.refused) {
            EXPECT_FALSE(complete);
            ExpectRefusedUntouched(inst, server, before, installedXml);
            continue;
        }
        EXPECT_TRUE(complete);
        EXPECT_EQ(inst.boxes.Count(), 0u);
        EXPECT_EQ(ReadFileBytes(inst.File("gut.txt")), "gut");
        for (size_t i = 0; i < c.destinations.size(); ++i) {
            EXPECT_TRUE(FileExists(inst.File(c.destinations[i]))) << c.destinations[i];
            EXPECT_EQ(ReadFileBytes(inst.File(c.destinations[i])),
                      fixtures::UpdateDestinationBytes(c, i));
        }
        std::unique_ptr<UpdateData> entry = InstalledEntry(inst);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->GetFiles().size(), files.size());
    }
}

// A file "update.xml" lists but that was deleted or cut short since: the
// updater said "Keine Updates gefunden!" and ended 0, while the designer
// offered the update on every due check. What is installed is what is on
// disk: the next run puts the file back whole.
TEST(UpdateRunTest, AListedFileDeletedOrCutShortIsInstalledAgain)
{
    const fixtures::LoopbackServer& server = Server();
    Installation inst;
    const std::vector<ListedFile> files = {Serve("a.txt", "alpha"), Serve("bin/b.txt", "beta"),
                                           Serve("c.txt", "gamma")};
    ASSERT_TRUE(inst.Run(ListXml(files)));
    const std::string installedXml = ReadFileBytes(inst.File("update.xml"));

    std::filesystem::remove(inst.File("a.txt"));
    inst.Write("bin/b.txt", "be");
    server.Reset();
    inst.boxes.Clear();
    EXPECT_TRUE(inst.Run(ListXml(files)));

    EXPECT_EQ(inst.boxes.Count(), 0u);
    EXPECT_EQ(server.Hits("files"), 2);
    EXPECT_EQ(ReadFileBytes(inst.File("a.txt")), "alpha");
    EXPECT_EQ(ReadFileBytes(inst.File("bin/b.txt")), "beta");
    EXPECT_EQ(ReadFileBytes(inst.File("c.txt")), "gamma");
    EXPECT_EQ(ReadFileBytes(inst.File("update.xml")), installedXml);

    // Now the installation is whole: nothing to do, which is no failure.
    server.Reset();
    inst.boxes.Clear();
    EXPECT_TRUE(inst.Run(ListXml(files)));
    ASSERT_EQ(inst.boxes.Count(), 1u);
    EXPECT_EQ(inst.boxes.Last().text, "Keine Updates gefunden!");
    EXPECT_EQ(server.Hits("files"), 0);
}

// Names that only begin like another destination hold nothing of it.
TEST(UpdateRunTest, DestinationsThatOnlyBeginAlikeAreInstalled)
{
    Server();
    Installation inst;
    const std::vector<ListedFile> files = {Serve("neu", "1"), Serve("neu-2/x", "2"),
                                           Serve("neu.txt", "3"), Serve("sub/neu", "4")};
    inst.Write("sub/alt", "alt");
    EXPECT_TRUE(inst.Run(ListXml(files)));
    EXPECT_EQ(inst.boxes.Count(), 0u);
    EXPECT_EQ(ReadFileBytes(inst.File("neu")), "1");
    EXPECT_EQ(ReadFileBytes(inst.File("neu-2/x")), "2");
    EXPECT_EQ(ReadFileBytes(inst.File("neu.txt")), "3");
    EXPECT_EQ(ReadFileBytes(inst.File("sub/neu")), "4");
}

// A server that never stops sending wrote gigabytes into the temporary
// folder for a file listed with 63 bytes, and a trickle held the updater
// (and the setup launcher waiting for it) for good. The listed size bounds
// the download and a time bound ends a trickle: the file fails like a
// broken connection, nothing of it stays, "update.xml" keeps its content.
TEST(UpdateRunTest, AServerThatNeverEndsFailsTheFileWithinItsBounds)
{
    const fixtures::LoopbackServer& server = Server();
    const std::string bytes(63, 'u');
    const struct {
        const char* name;
        std::vector<std::pair<std::string, std::string>> switches;
    } kCases[] = {
        {"a body without end", {{"files-endless", "1"}}},
        {"one byte more than listed", {{"files-pad", "1"}}},
        {"one byte more than listed, no length", {{"files-pad", "1"}, {"files-no-length", "1"}}},
        {"two bytes a second", {{"files-trickle", "1000"}, {"files-piece", "2"}}},
    };
    SetUpdateTimeLimitForTesting(1);
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        server.Reset();
        Installation inst;
        const std::string installedXml = ListXml({{"neu.txt", "neu.txt", Md5Of("alt"), 3, false}});
        inst.Write("update.xml", installedXml);
        const ListedFile file = Serve("neu.txt", bytes);
        for (const auto& [name, value] : c.switches)
            server.Set(name, value);

        inst.Run(ListXml({file}));

        ASSERT_EQ(inst.boxes.Count(), 1u);
        EXPECT_EQ(inst.boxes.Last().text, Text(kNetFail));
        EXPECT_FALSE(FileExists(inst.File("neu.txt")));
        EXPECT_EQ(ReadFileBytes(inst.File("update.xml")), installedXml);
        EXPECT_FALSE(FileExists(inst.File("list.xml")));
    }
    SetUpdateTimeLimitForTesting(0);
}
