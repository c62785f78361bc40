// The updater on the disks customers have: an installation on a full disk or
// a read-only one, one with room for every file but not for "update.xml",
// and a temporary folder without room for a download. Each is said as what
// it is, with its folder, once; the run fails and "update.xml" keeps what it
// said before.

#include "foundation/platform/TempFolder.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScopedMount.h"
#include "tests/updater/UpdaterTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

using namespace updater_test;

namespace {

wxString Text(const std::string& utf8)
{
    return wxString::FromUTF8(utf8);
}

std::string WithoutSlash(std::string folder)
{
    if (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

std::string FullText(const std::string& folder)
{
    return "Auf dem Datenträger ist nicht genug Platz frei: Im Ordner " + WithoutSlash(folder) +
           " kann nicht gespeichert werden.";
}

std::string ReadOnlyText(const std::string& folder)
{
    return "Der Datenträger ist schreibgeschützt: Im Ordner " + WithoutSlash(folder) +
           " kann nicht gespeichert werden.";
}

// Runs the update on `listXml`, written outside the installation (which may
// be read-only); whether the installation is whole afterwards.
bool RunOn(Installation& inst, const std::string& listXml)
{
    ScopedTempDir lists;
    const std::string list = lists.Write("liste.xml", listXml);
    fixtures::LoopbackServer::Get().Reset();
    return inst.RunList(list);
}

// The installation's files moved onto a tmpfs of `bytes` mounted on its own
// folder; false (and the reason in `why`) when nothing could be mounted.
bool OnSmallDisk(const Installation& inst, unsigned long bytes, std::optional<ScopedMount>& mount,
                 std::string& why)
{
    const std::string resources = ReadFileBytes(inst.File("resource.db"));
    mount.emplace(ScopedMount::Tmpfs(WithoutSlash(inst.Path()), bytes));
    if (!mount->IsMounted()) {
        why = mount->WhyNot();
        return false;
    }
    return WriteFileBytes(inst.File("resource.db"), resources);
}

} // namespace

// A disk that is full, or read-only, was told as "a file of the update is
// damaged": the file was sound. The message names the disk's state and the
// folder; the file that did not fit or could not go leaves nothing behind,
// and "update.xml" stays as it was.
TEST(UpdaterFaultTest, AFullOrReadOnlyInstallationIsSaidAsSuch)
{
    const ListedFile small = Serve("a.txt", "alpha");
    const ListedFile large = Serve("bin/gross.dat", std::string(300 * 1024, 'g'));
    const std::string installedXml = ListXml({{"a.txt", "a.txt", Md5Of("alt"), 3, false}});
    struct Case {
        const char* what;
        bool readOnly;
        std::string (*text)(const std::string& folder);
        const char* folder; // below the installation
    };
    const Case kCases[] = {
        {"a full disk", false, &FullText, "bin/"},
        {"a read-only disk", true, &ReadOnlyText, ""},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        Installation inst;
        std::optional<ScopedMount> mount;
        std::string why;
        if (c.readOnly) {
            inst.Write("update.xml", installedXml);
            inst.Write("a.txt", "alt");
            mount.emplace(ScopedMount::ReadOnly(WithoutSlash(inst.Path())));
            if (!mount->IsMounted())
                GTEST_SKIP() << mount->WhyNot();
        } else {
            if (!OnSmallDisk(inst, 128 * 1024, mount, why))
                GTEST_SKIP() << why;
            inst.Write("update.xml", installedXml);
            inst.Write("a.txt", "alt");
        }
        const unsigned long long free = FreeBytes(inst.Path());

        EXPECT_FALSE(RunOn(inst, ListXml({small, large})));

        EXPECT_EQ(inst.message, Text(c.text(inst.Path() + c.folder)));
        EXPECT_EQ(ReadFileBytes(inst.File("update.xml")), installedXml);
        EXPECT_FALSE(FileExists(inst.File("bin/gross.dat")));
        if (!c.readOnly) {
            EXPECT_EQ(FreeBytes(inst.Path()), free) << "a cut-short copy is left";
        }
        EXPECT_EQ(DownloadLeftovers(), std::vector<std::string>());
    }
}

// Every file of the update fits, "update.xml" does not: the run ended with
// status 1 and no word. It is said now, and the run still fails.
TEST(UpdaterFaultTest, AnInstalledListWithoutRoomIsSaid)
{
    Installation inst;
    std::optional<ScopedMount> mount;
    std::string why;
    if (!OnSmallDisk(inst, 256 * 1024, mount, why))
        GTEST_SKIP() << why;
    const std::string installedXml = ListXml({{"a.txt", "a.txt", Md5Of("alt"), 3, false}});
    inst.Write("update.xml", installedXml);
    // One file takes the rest of the disk, to the byte.
    const ListedFile filling = Serve("fuellt.dat", std::string(FreeBytes(inst.Path()), 'f'));

    EXPECT_FALSE(RunOn(inst, ListXml({filling})));

    EXPECT_EQ(ReadFileBytes(inst.File("fuellt.dat")).size(), filling.size);
    EXPECT_EQ(inst.message,
              Text(FullText(inst.Path()) +
                   "\r\nDie Dateien des Updates sind installiert, aber die Liste der installierten "
                   "Dateien konnte nicht gespeichert werden: Das Update ist nicht abgeschlossen."));
    EXPECT_EQ(ReadFileBytes(inst.File("update.xml")), installedXml);
}

// A temporary folder without room for a download was told as a broken
// connection, and so was one that cannot be written at all (read-only):
// each is said as what it is, with the folder, and nothing is installed.
TEST(UpdaterFaultTest, ATemporaryFolderThatCannotTakeADownloadIsSaid)
{
    const std::string temp = WithoutSlash(GetTempDirectory()) + "/klein";
    struct Case {
        const char* what;
        bool readOnly;
        std::string (*text)(const std::string& folder);
        int requests;
    };
    const Case kCases[] = {
        {"a full temporary folder", false, &FullText, 1},
        {"a read-only temporary folder", true, &ReadOnlyText, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        std::filesystem::create_directory(temp);
        {
            Installation inst;
            inst.Write("a.txt", "alt");
            const ListedFile file = Serve("a.txt", std::string(200 * 1024, 'n'));
            const ScopedMount mount =
                c.readOnly ? ScopedMount::ReadOnly(temp) : ScopedMount::Tmpfs(temp, 64 * 1024);
            if (!mount.IsMounted())
                GTEST_SKIP() << mount.WhyNot();
            ScopedEnv tmpdir("TMPDIR", temp.c_str());
            ResetTempDirectoryCacheForTesting();

            fixtures::LoopbackServer::Get().Reset();
            EXPECT_FALSE(inst.Run(ListXml({file})));

            EXPECT_EQ(inst.message, Text(c.text(temp)));
            EXPECT_EQ(fixtures::LoopbackServer::Get().Hits("files"), c.requests);
            EXPECT_EQ(ReadFileBytes(inst.File("a.txt")), "alt");
            EXPECT_EQ(DownloadLeftovers(), std::vector<std::string>());
        }
        ResetTempDirectoryCacheForTesting();
        std::filesystem::remove(temp);
    }
}
