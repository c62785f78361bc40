// Whole runs of the update without a window: a list file in a temporary
// installation, files from the loopback server, what the run reports
// recorded.

#include "foundation/PlatformNames.h"
#include "foundation/SafeFileWriter.h"
#include "foundation/platform/WorkFileNames.h"
#include "resources/UpdateList.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/UpdateDestinationCases.h"
#include "tests/updater/UpdaterTestSupport.h"
#include "updater/UpdateRun.h"

#include <gtest/gtest.h>
#include <wx/mstream.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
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

wxString Said(const std::string& utf8)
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

// A refused list: the run said "update-checkfail", made no request, and
// left the installation exactly as `before` with only the list file gone.
void ExpectRefusedUntouched(Installation& inst, const fixtures::LoopbackServer& server,
                            const std::set<std::string>& before, const std::string& installedXml)
{
    EXPECT_EQ(inst.result, UpdateResult::kFailed);
    EXPECT_EQ(inst.message, Said(kCheckFail));
    EXPECT_EQ(server.Hits("files"), 0);
    EXPECT_EQ(ReadFileBytes(inst.File("gut.txt")), "alt");
    EXPECT_EQ(ReadFileBytes(inst.File("update.xml")), installedXml);
    std::set<std::string> after = Tree(inst.Path());
    after.insert("list.xml"); // the list file is gone, as after every run
    EXPECT_EQ(after, before);
}

// Where a listed file comes from.
enum class Source {
    kServed,          // the loopback server's http URL of its bytes
    kMissing,         // an http URL the server answers with 404
    kClosedPort,      // a port nobody listens on
    kOtherCA,         // https with a certificate the tests' CA did not sign
    kTrustedHttps,    // https with the tests' CA
    kUnknownHostHttp, // plain http to a host that is neither loopback nor the lab's
    kLocalFile,       // a file: URL
};

struct Listed {
    const char* dst;
    const char* bytes;
    Source source = Source::kServed;
    bool executable = false;
};

struct RunCase {
    const char* name;
    std::vector<Listed> list;
    // "update.xml" before the run: each file with the digest of its bytes
    // and its destination as source; none: no "update.xml".
    std::vector<std::pair<const char*, const char*>> installed;
    // Files on disk before the run.
    std::vector<std::pair<const char*, const char*>> disk;
    UpdateResult result;
    // What the run says; "{inst}" stands for the installation's folder.
    std::string message;
    int requests; // of the server's files; -1: not counted
    // Files after the run: their bytes, or nullptr for none.
    std::vector<std::pair<const char*, const char*>> after;
    // "update.xml" after the run: the destinations it lists; {"="}: as it
    // was before.
    std::vector<std::string> listed;
    // The files in place when the first download started; -1: no download.
    int firstDone = -1;
    const char* platform = "linux64";
    const char* rawList = nullptr; // the list file as it stands, instead of `list`
    std::function<void(Installation&)> prepare = nullptr;
    std::function<void(Installation&)> check = nullptr;
};

const std::vector<std::string> kUnchanged = {"="};

// A save another program has under way in the installation, across one
// case's preparation and check.
std::unique_ptr<SafeFileWriter>& StillWriting()
{
    static std::unique_ptr<SafeFileWriter> writer;
    return writer;
}

ListedFile ListedOn(const fixtures::LoopbackServer& server, const Listed& file)
{
    ListedFile listed = Serve(file.dst, file.bytes, file.executable);
    const std::string name = listed.src.substr(listed.src.rfind('/') + 1);
    switch (file.source) {
    case Source::kServed: break;
    case Source::kMissing: listed.src = server.Url("files/fehlt"); break;
    case Source::kClosedPort: listed.src = "http://127.0.0.1:1/files/" + name; break;
    case Source::kOtherCA:
        listed.src = server.HttpsUrl(fixtures::LoopbackServer::kUnsigned, "files/" + name);
        break;
    case Source::kTrustedHttps:
        listed.src = server.HttpsUrl(fixtures::LoopbackServer::kTrusted, "files/" + name);
        break;
    case Source::kUnknownHostHttp: listed.src = "http://example.invalid/x"; break;
    case Source::kLocalFile: listed.src = "file:///etc/passwd"; break;
    }
    return listed;
}

// Hidden names of `folder` (one level).
std::set<std::string> HiddenNames(const std::string& folder)
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name[0] == '.')
            names.insert(name);
    }
    return names;
}

const std::string kLongName = std::string(100, 'l') + ".dat";

} // namespace

// What a run does with a list, from what it finds: nothing to do, no entry
// for this installation, files kept among downloaded ones, downloads that
// fail, sources and places it refuses before any request, what a killed run
// left, an "update.xml" that cannot be written.
TEST(UpdateRunTest, ListsAndTheirOutcomes)
{
    const ScopedTempDir outside;
    const RunCase kCases[] = {
        // Nothing to do is no failure: a script that updates every night
        // reads it as success, like a complete update. The installed list
        // names other sources: only size, destination and MD5 count.
        {"every file installed in the same version", {{"a.txt", "alpha"}, {"b.txt", "beta"}},
         {{"a.txt", "alpha"}, {"b.txt", "beta"}}, {{"a.txt", "alpha"}, {"b.txt", "beta"}},
         UpdateResult::kNothingToDo, "Keine Updates gefunden!", 0, {}, kUnchanged},
        {"a list only for another platform", {{"a.txt", "alpha"}}, {{"a.txt", "old"}}, {},
         UpdateResult::kNoEntry, "Keine Updates gefunden.", 0, {{"a.txt", nullptr}}, kUnchanged,
         -1, "win32"},
        {"a list that is no XML", {}, {{"a.txt", "old"}}, {}, UpdateResult::kNoEntry,
         "Keine Updates gefunden.", 0, {}, kUnchanged, -1, "linux64",
         "<Updates><Update platform=\"linux64\">"},
        {"an empty list file", {}, {{"a.txt", "old"}}, {}, UpdateResult::kNoEntry,
         "Keine Updates gefunden.", 0, {}, kUnchanged, -1, "linux64", ""},
        // b is installed in this version and on disk: it is kept, not
        // fetched, and keeps its place in "update.xml".
        {"kept files keep their place among downloaded ones",
         {{"a.txt", "neu a"}, {"b.txt", "gleich b"}, {"c.txt", "neu c"}},
         {{"b.txt", "gleich b"}, {"a.txt", "alt a"}}, {{"a.txt", "alt a"}, {"b.txt", "gleich b"}},
         UpdateResult::kComplete, "", 2, {{"a.txt", "neu a"}, {"b.txt", "gleich b"}, {"c.txt", "neu c"}},
         {"a.txt", "b.txt", "c.txt"}, 0},
        // The files gauge starts at the files kept, not at 0.
        {"files kept before the first download are counted at once",
         {{"a.txt", "a"}, {"b.txt", "b"}, {"c.txt", "c"}}, {{"b.txt", "b"}, {"a.txt", "a"}},
         {{"a.txt", "a"}, {"b.txt", "b"}}, UpdateResult::kComplete, "", 1, {{"c.txt", "c"}},
         {"a.txt", "b.txt", "c.txt"}, 2},
        {"a source the server does not have", {{"x.txt", "Inhalt", Source::kMissing}},
         {{"x.txt", "alt"}}, {}, UpdateResult::kFailed, kNetFail, -1, {{"x.txt", nullptr}},
         kUnchanged, 0},
        {"a source on a closed port", {{"x.txt", "Inhalt", Source::kClosedPort}},
         {{"x.txt", "alt"}}, {}, UpdateResult::kFailed, kNetFail, 0, {{"x.txt", nullptr}},
         kUnchanged, 0},
        {"a certificate of another CA", {{"x.txt", "Inhalt", Source::kOtherCA}},
         {{"x.txt", "alt"}}, {}, UpdateResult::kFailed, kNetFail, -1, {{"x.txt", nullptr}},
         kUnchanged, 0},
        {"https with a certificate the CA signed", {{"x.txt", "Inhalt", Source::kTrustedHttps}}, {},
         {}, UpdateResult::kComplete, "", -1, {{"x.txt", "Inhalt"}}, {"x.txt"}, 0},
        // Sources and places the run may not use refuse the whole list
        // before any request, the refused file coming last.
        {"plain http to an unknown host",
         {{"gut.txt", "gut"}, {"x", "gut", Source::kUnknownHostHttp}}, {}, {},
         UpdateResult::kFailed, kNetFail, 0, {{"gut.txt", nullptr}, {"x", nullptr}}, kUnchanged},
        {"a local file as source", {{"gut.txt", "gut"}, {"x", "gut", Source::kLocalFile}}, {}, {},
         UpdateResult::kFailed, kNetFail, 0, {{"gut.txt", nullptr}, {"x", nullptr}}, kUnchanged},
        {"plain http to a loopback host", {{"gut.txt", "gut"}, {"x", "gut"}}, {}, {},
         UpdateResult::kComplete, "", 2, {{"gut.txt", "gut"}, {"x", "gut"}}, {"gut.txt", "x"}, 0},
        {"a destination through a link out of the installation",
         {{"gut.txt", "gut"}, {"aussen/x", "gut"}}, {}, {}, UpdateResult::kFailed, kCheckFail, 0,
         {{"gut.txt", nullptr}}, kUnchanged, -1, "linux64", nullptr,
         [&outside](Installation& inst) {
             std::filesystem::create_symlink(outside.Path(), inst.File("aussen"));
         },
         [&outside](Installation&) { EXPECT_FALSE(FileExists(outside.File("x"))); }},
        // Names that only begin like another destination hold nothing of it.
        {"destinations that only begin alike",
         {{"neu", "1"}, {"neu-2/x", "2"}, {"neu.txt", "3"}, {"sub/neu", "4"}}, {},
         {{"sub/alt", "alt"}}, UpdateResult::kComplete, "", 4,
         {{"neu", "1"}, {"neu-2/x", "2"}, {"neu.txt", "3"}, {"sub/neu", "4"}},
         {"neu", "neu-2/x", "neu.txt", "sub/neu"}, 0},
        // A killed run's hidden copy stayed for good when the next list no
        // longer named its file: the tidy looked only beside the files the
        // lists name. It is found by its name wherever it lies; a customer's
        // own hidden files stay.
        {"what a killed run left beside files no list names", {{"a.txt", "neu"}}, {},
         {{"alt/alt.dat", "alt"}, {"alt/.alt.dat.sicherung", "meins"}},
         UpdateResult::kComplete, "", 1,
         {{"alt/alt.dat", "alt"}, {"alt/.alt.dat.sicherung", "meins"}, {"a.txt", "neu"}},
         {"a.txt"}, 0, "linux64", nullptr,
         [](Installation& inst) {
             inst.Write("alt/" + MakeWorkFileName("alt.dat", ""), "halb");
             inst.Write("alt/tief/" + MakeWorkFileName("neu.dat", ""), "halb");
             inst.Write(MakeWorkFileName("update.xml", ""), "<Upd");
             // A name too long to prove its copy alone: known from the list
             // that names it.
             inst.Write("lang/" + MakeWorkFileName(kLongName, ""), "halb");
             inst.Write("lang/" + kLongName, "alt");
             WriteFileBytes(inst.File("update.xml"),
                            ListXml({{"lang/" + kLongName, "lang/" + kLongName, Md5Of("alt"), 3}}));
         },
         [](Installation& inst) {
             EXPECT_EQ(HiddenNames(inst.File("alt")), std::set<std::string>{".alt.dat.sicherung"});
             EXPECT_EQ(HiddenNames(inst.File("alt/tief")), std::set<std::string>{});
             EXPECT_EQ(HiddenNames(inst.File("lang")), std::set<std::string>{});
             EXPECT_EQ(HiddenNames(inst.Path()), std::set<std::string>{});
         }},
        // A work file whose writer still lives is no killed run's: it holds
        // its lock, and stays for the save to finish.
        {"a save still writing in the installation", {{"a.txt", "neu"}}, {},
         {{"daten/notiz.txt", "alt"}}, UpdateResult::kComplete, "", 1,
         {{"daten/notiz.txt", "alt"}, {"a.txt", "neu"}}, {"a.txt"}, 0, "linux64", nullptr,
         [](Installation& inst) {
             StillWriting() =
                 std::make_unique<SafeFileWriter>(wxString::FromUTF8(inst.File("daten/notiz.txt")));
             EXPECT_TRUE(StillWriting()->Write(std::string("neu geschrieben")));
         },
         [](Installation& inst) {
             const std::unique_ptr<SafeFileWriter> writer = std::move(StillWriting());
             EXPECT_TRUE(writer->Commit());
             EXPECT_EQ(ReadFileBytes(inst.File("daten/notiz.txt")), "neu geschrieben");
         }},
        // Every file in place is not enough: without "update.xml" naming
        // them the next check offers the update again, so the run did not
        // complete. That ended with no word; it is said.
        {"an installed list that cannot be written", {{"a.txt", "alpha"}}, {}, {},
         UpdateResult::kFailed,
         "Die Datei {inst}update.xml kann nicht gespeichert werden.\r\nDie Dateien des Updates "
         "sind installiert, aber die Liste der installierten Dateien konnte nicht gespeichert "
         "werden: Das Update ist nicht abgeschlossen.",
         1, {{"a.txt", "alpha"}}, {}, 0, "linux64", nullptr,
         [](Installation& inst) {
             ASSERT_TRUE(std::filesystem::create_directory(inst.File("update.xml")));
         }},
    };
    for (const RunCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const fixtures::LoopbackServer& server = Server();
        Installation inst;
        std::vector<ListedFile> installed;
        for (const auto& [dst, bytes] : c.installed)
            installed.push_back({dst, dst, Md5Of(bytes), unsigned(std::string(bytes).size())});
        if (!installed.empty())
            inst.Write("update.xml", ListXml(installed));
        for (const auto& [path, bytes] : c.disk)
            inst.Write(path, bytes);
        if (c.prepare)
            c.prepare(inst);
        const std::string installedXml =
            FileExists(inst.File("update.xml")) ? ReadFileBytes(inst.File("update.xml")) : "";
        std::vector<ListedFile> list;
        for (const Listed& file : c.list)
            list.push_back(ListedOn(server, file));
        server.Reset();

        EXPECT_EQ(inst.Run(c.rawList ? std::string(c.rawList) : ListXml(list, c.platform)),
                  IsUpdateInPlace(c.result));

        EXPECT_EQ(inst.result, c.result);
        std::string message = c.message;
        if (message.find("{inst}") != std::string::npos)
            message.replace(message.find("{inst}"), 6, inst.Path());
        EXPECT_EQ(inst.message, Said(message));
        if (c.requests >= 0) {
            EXPECT_EQ(server.Hits("files"), c.requests);
        }
        for (const auto& [path, bytes] : c.after) {
            if (bytes) {
                EXPECT_EQ(ReadFileBytes(inst.File(path)), bytes) << path;
            } else {
                EXPECT_FALSE(FileExists(inst.File(path))) << path;
            }
        }
        if (c.listed == kUnchanged) {
            EXPECT_EQ(FileExists(inst.File("update.xml")) ? ReadFileBytes(inst.File("update.xml"))
                                                          : "",
                      installedXml);
        } else if (!c.listed.empty()) {
            std::unique_ptr<UpdateData> entry = InstalledEntry(inst);
            ASSERT_NE(entry, nullptr);
            EXPECT_EQ(Destinations(*entry), c.listed);
        }
        if (c.firstDone >= 0) {
            ASSERT_FALSE(inst.filesDone.empty());
            EXPECT_EQ(inst.filesDone.front(),
                      std::make_pair(unsigned(c.firstDone), unsigned(c.list.size())));
        } else {
            EXPECT_TRUE(inst.filesDone.empty());
        }
        if (c.check)
            c.check(inst);
    }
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

    EXPECT_EQ(inst.result, UpdateResult::kComplete);
    EXPECT_EQ(inst.message, "");
    EXPECT_EQ(ReadFileBytes(inst.File("Vellora")), "#!/bin/sh\nexit 0\n");
    EXPECT_EQ(ReadFileBytes(inst.File("daten/vorlagen/neu/karte.xml")), "<Karte/>");
    EXPECT_EQ(ReadFileBytes(inst.File("readme.txt")), "Hallo");
    EXPECT_EQ(FileMode(inst.File("Vellora")), 0755);
    EXPECT_EQ(FileMode(inst.File("readme.txt")), 0644);
    EXPECT_EQ(FileMode(inst.File("daten/vorlagen/neu/karte.xml")), 0644);
    for (const char* folder : {"daten", "daten/vorlagen", "daten/vorlagen/neu"})
        EXPECT_EQ(FileMode(inst.File(folder)) & 0755, 0755) << folder;
    // Each download reported before it started, counting the files in place.
    EXPECT_EQ(inst.filesDone, (std::vector<std::pair<unsigned, unsigned>>{{0, 3}, {1, 3}, {2, 3}}));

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
        EXPECT_EQ(inst.message, Said(kCheckFail));
        EXPECT_EQ(ReadFileBytes(inst.File("eins.txt")), "eins");
        EXPECT_FALSE(FileExists(inst.File("zwei.txt")));
        EXPECT_EQ(server.Hits("files"), 2);
        EXPECT_EQ(ReadFileBytes(inst.File("update.xml")), installedXml);

        // The next run fetches the first file again: the list still names the old one.
        server.Reset();
        inst.Run(ListXml(files));
        EXPECT_EQ(server.Hits("files"), 2);
        EXPECT_EQ(inst.message, Said(kCheckFail));
    }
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

    EXPECT_TRUE(inst.Run(ListXml({Serve("bin/prog", "#!/bin/sh\necho neu\n", true)})));

    EXPECT_EQ(inst.message, "");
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
        EXPECT_FALSE(inst.Run(ListXml({good, unsafe})));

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
// on disk; a name or path too long for the disk failed only at its own
// turn; a file the list reader could not take whole was dropped, and the
// run reported the rest as a complete update; a file of the installation's
// own bookkeeping never settled. Each is refused with the list before any
// request (the run fails: status 1); an empty file, an upper-case digest
// and the longest path that fits are installed like any other. The
// designer's update check judges the same cases alike.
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
        const std::vector<std::string> destinations = fixtures::UpdateDestinationNames(c, inst.Path());
        std::vector<ListedFile> files = {good};
        std::vector<std::string> sizes = {""};
        for (size_t i = 0; i < destinations.size(); ++i) {
            ListedFile file = Serve(destinations[i], fixtures::UpdateDestinationBytes(c, i));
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
        EXPECT_EQ(inst.message, "");
        EXPECT_EQ(ReadFileBytes(inst.File("gut.txt")), "gut");
        for (size_t i = 0; i < destinations.size(); ++i) {
            EXPECT_TRUE(FileExists(inst.File(destinations[i]))) << destinations[i];
            EXPECT_EQ(ReadFileBytes(inst.File(destinations[i])),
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
    EXPECT_TRUE(inst.Run(ListXml(files)));

    EXPECT_EQ(inst.message, "");
    EXPECT_EQ(server.Hits("files"), 2);
    EXPECT_EQ(ReadFileBytes(inst.File("a.txt")), "alpha");
    EXPECT_EQ(ReadFileBytes(inst.File("bin/b.txt")), "beta");
    EXPECT_EQ(ReadFileBytes(inst.File("c.txt")), "gamma");
    EXPECT_EQ(ReadFileBytes(inst.File("update.xml")), installedXml);

    // Now the installation is whole: nothing to do, which is no failure.
    server.Reset();
    EXPECT_TRUE(inst.Run(ListXml(files)));
    EXPECT_EQ(inst.message, "Keine Updates gefunden!");
    EXPECT_EQ(server.Hits("files"), 0);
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
    UpdateRun::SetTimeLimitForTesting(1);
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        server.Reset();
        Installation inst;
        const std::string installedXml = ListXml({{"neu.txt", "neu.txt", Md5Of("alt"), 3, false}});
        inst.Write("update.xml", installedXml);
        const ListedFile file = Serve("neu.txt", bytes);
        for (const auto& [name, value] : c.switches)
            server.Set(name, value);

        EXPECT_FALSE(inst.Run(ListXml({file})));

        EXPECT_EQ(inst.message, Said(kNetFail));
        EXPECT_FALSE(FileExists(inst.File("neu.txt")));
        EXPECT_EQ(ReadFileBytes(inst.File("update.xml")), installedXml);
    }
    UpdateRun::SetTimeLimitForTesting(0);
}
