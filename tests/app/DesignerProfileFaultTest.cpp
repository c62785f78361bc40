// The designer's profile (preferences and cart) at start: a second designer
// on the same profile, a first one that was killed, a lock file that was
// damaged, something other than a file under the lock file's name, a
// profile folder that takes no lock file, and a preferences file that was
// damaged.
#include "app/DesignerStartUp.h"
#include "shell/Application.h"
#include "foundation/platform/InstanceLock.h"
#include "foundation/platform/UserFolders.h"
#include "shop/UserPrefs.h"
#include "shop/UserPrefsStore.h"
#include "tests/support/ApplicationTestMain.h"
#include "tests/support/ForkedProcess.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScopedMount.h"
#include "tests/support/ScopedTempDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <memory>
#include <optional>
#include <string>

namespace {

// A first designer in a copy of the test process: it claims the profile
// and keeps its claim until it is killed. Its answer: '1' when it got the
// claim.
bool StartFirstDesigner(ForkedProcess& first)
{
    return first.Start([] {
        auto claim = ClaimProfile();
        const char answer = claim ? '1' : '0';
        // Held until the copy is killed.
        claim.release();
        return answer;
    });
}

// A second designer's claim: refused, with the one message that says why.
void ExpectSecondDesignerRefused()
{
    MessageBoxRecorder boxes;
    EXPECT_EQ(ClaimProfile(), nullptr);
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_TRUE(boxes.Last().text.StartsWith(L"Der Designer läuft bereits."))
        << boxes.Last().text;
}

// The profile's lock file.
std::string LockFile()
{
    return std::string(GetTestDataFolder().utf8_str()) + "designer.lock";
}

// Two designers on one profile each wrote the whole file at exit, so the
// one that quit first lost its changes.
TEST(DesignerProfileFaultTest, ASecondDesignerIsToldAndStopsUntilTheFirstIsGone)
{
    ForkedProcess firstDesigner;
    ASSERT_TRUE(StartFirstDesigner(firstDesigner));
    EXPECT_EQ(firstDesigner.Answer(), '1');
    ExpectSecondDesignerRefused();

    // A designer that was killed holds nothing.
    firstDesigner.Kill();
    MessageBoxRecorder boxes;
    EXPECT_NE(ClaimProfile(), nullptr);
    EXPECT_EQ(boxes.Count(), 0u);
}

// The rule trusted the process id in the lock file: after a crash, once
// that id belonged to any other program (a daemon that runs for days), the
// designer refused to start for good. Now nothing the file says counts.
TEST(DesignerProfileFaultTest, ADesignerKilledWhoseLockFileNamesALiveProgramStartsAgain)
{
    ForkedProcess firstDesigner;
    ASSERT_TRUE(StartFirstDesigner(firstDesigner));
    ASSERT_EQ(firstDesigner.Answer(), '1');
    firstDesigner.Kill();
    // The id of a program that lives on: the one that started the test.
    const std::string live = std::to_string(::getppid());
    for (const std::string& text : {live, live + "\n"}) {
        SCOPED_TRACE(text);
        ASSERT_TRUE(WriteFileBytes(LockFile(), text));
        MessageBoxRecorder boxes;
        EXPECT_NE(ClaimProfile(), nullptr);
        EXPECT_EQ(boxes.Count(), 0u);
    }
}

// A lock file emptied by a kill between its creation and its write, or
// copied with the profile without its permissions, switched the rule off
// for good: two designers on one profile lost changes again.
TEST(DesignerProfileFaultTest, ADamagedLockFileStillKeepsASecondDesignerOut)
{
    struct Case {
        const char* what;
        std::string content;
        mode_t mode;
    };
    const Case kCases[] = {
        {"empty", "", 0600},
        {"of mode 0644", std::to_string(::getppid()), 0644},
        {"damaged", "kaputt\x01\x02", 0600},
        {"readable by nobody", "", 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        ::unlink(LockFile().c_str());
        ASSERT_TRUE(WriteFileBytes(LockFile(), c.content));
        ASSERT_EQ(::chmod(LockFile().c_str(), c.mode), 0);
        ForkedProcess firstDesigner;
        ASSERT_TRUE(StartFirstDesigner(firstDesigner));
        EXPECT_EQ(firstDesigner.Answer(), '1');
        ExpectSecondDesignerRefused();
    }
}

// What may have the lock file's name in a profile, and what the disk under
// the profile may be.
enum class LockEntry { kNone, kEmptyFile, kForeignMode, kFifo, kFolder, kLink, kDanglingLink,
                       kDevice, kSocket };
enum class Disk { kWritable, kReadOnly, kFull };

// Puts `entry` at `path`; false when it could not be made.
bool MakeLockEntry(LockEntry entry, const std::string& path, const std::string& elsewhere)
{
    switch (entry) {
    case LockEntry::kNone: return true;
    case LockEntry::kEmptyFile: return WriteFileBytes(path, "");
    case LockEntry::kForeignMode:
        return WriteFileBytes(path, "4711\n") && ::chmod(path.c_str(), 0644) == 0;
    case LockEntry::kFifo: return ::mkfifo(path.c_str(), 0600) == 0;
    case LockEntry::kFolder: return ::mkdir(path.c_str(), 0700) == 0;
    case LockEntry::kLink:
        return WriteFileBytes(elsewhere, "") && ::symlink(elsewhere.c_str(), path.c_str()) == 0;
    case LockEntry::kDanglingLink: return ::symlink(elsewhere.c_str(), path.c_str()) == 0;
    case LockEntry::kDevice: return ::mknod(path.c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0;
    case LockEntry::kSocket: {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        if (fd < 0 || path.size() >= sizeof address.sun_path)
            return false;
        path.copy(address.sun_path, path.size());
        const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        ::close(fd);
        return bound;
    }
    }
    return false;
}

// A FIFO named "designer.lock" held the designer before any window, for
// good: the lock file was opened as it was, waiting for a writer. A folder
// or a link of that name, or a read-only or full profile without a lock
// file, let two designers run on one profile; the read-only and full ones
// also said the folder's trouble a second time, after the preferences'
// save had said it. Whatever has the name and whatever the disk, the first
// designer starts at once and a second one is kept out; on a writable
// profile the first says that something else has the lock file's name,
// with the folder, and on a read-only or full one nothing (the
// preferences' save says that folder's trouble once).
TEST(DesignerProfileFaultTest, WhateverHasTheLockFilesNameOneDesignerRunsPerProfile)
{
    struct Kind {
        const char* what;
        LockEntry entry;
        bool said; // on a writable profile, the first designer says that
                   // something else has the name
    };
    const Kind kKinds[] = {
        {"no lock file", LockEntry::kNone, false},
        {"an empty lock file", LockEntry::kEmptyFile, false},
        {"a lock file of another mode", LockEntry::kForeignMode, false},
        {"a FIFO", LockEntry::kFifo, true},
        {"a folder", LockEntry::kFolder, true},
        {"a link to a file elsewhere", LockEntry::kLink, true},
        {"a link that leads nowhere", LockEntry::kDanglingLink, true},
        {"a device", LockEntry::kDevice, true},
        {"a socket", LockEntry::kSocket, true},
    };
    const struct {
        const char* what;
        Disk disk;
    } kDisks[] = {{"writable", Disk::kWritable}, {"read-only", Disk::kReadOnly},
                  {"full", Disk::kFull}};
    for (const auto& disk : kDisks) {
        for (const Kind& kind : kKinds) {
            SCOPED_TRACE(std::string(kind.what) + " in a " + disk.what + " profile");
            ScopedTempDir dataHome;
            ScopedEnv xdg("XDG_DATA_HOME", dataHome.Path().c_str());
            const std::string folder = dataHome.File("vellora");
            ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
            const std::string lockFile = folder + "/designer.lock";
            const std::string elsewhere = dataHome.File("anderswo");
            std::optional<ScopedMount> mount;
            if (disk.disk == Disk::kFull) {
                // Room for the entry and nothing more.
                mount.emplace(ScopedMount::Tmpfs(folder, 64 * 1024,
                                                 kind.entry == LockEntry::kNone ? 1 : 2));
                if (!mount->IsMounted())
                    GTEST_SKIP() << mount->WhyNot();
            }
            ASSERT_TRUE(MakeLockEntry(kind.entry, lockFile, elsewhere)) << std::strerror(errno);
            if (disk.disk == Disk::kReadOnly) {
                mount.emplace(ScopedMount::ReadOnly(folder));
                if (!mount->IsMounted())
                    GTEST_SKIP() << mount->WhyNot();
            }

            // The first designer's claim, in a copy that a hanging open
            // ends: its answer is the number of messages it showed, or 'n'
            // when it got no claim.
            ForkedProcess firstDesigner;
            const bool answered = firstDesigner.Start([&folder] {
                ::alarm(120);
                MessageBoxRecorder boxes;
                auto claim = ClaimProfile();
                ::alarm(0);
                const bool named =
                    boxes.Count() == 0 || boxes.Last().text.Contains(wxString::FromUTF8(folder));
                const char answer = !claim ? 'n' : !named ? '?' : char('0' + boxes.Count());
                claim.release();
                return answer;
            });
            ASSERT_TRUE(answered) << "the first designer's start never ended";
            // On a read-only or full profile the preferences' first save
            // says the folder's trouble: nothing more is said about it.
            EXPECT_EQ(firstDesigner.Answer(),
                      kind.said && disk.disk == Disk::kWritable ? '1' : '0');
            ExpectSecondDesignerRefused();
            if (testing::Test::HasFailure())
                return;
        }
    }
}

TEST(DesignerProfileFaultTest, ADamagedPreferencesFileIsSaidOnceAtStart)
{
    Application& app = *GetApplication();
    ScopedTempDir folder;
    const std::string path = folder.File("vellora.xml");
    ASSERT_TRUE(WriteFileBytes(path, "<UserPrefs lastUpdate=\"1\"><CustomerData>"));
    const auto startWithStore = [&] {
        auto store = std::make_unique<UserPrefsStore>(wxString::FromUTF8(path));
        store->Open();
        std::unique_ptr<UserPrefsStore> previous = app.SetUserPrefsStore(std::move(store));
        MessageBoxRecorder boxes;
        ReportDamagedPreferences(app);
        EXPECT_TRUE(app.SaveUserData());
        app.SetUserPrefsStore(std::move(previous));
        return boxes.Count() == 1 ? boxes.Last() : MessageBoxRecorder::Box();
    };

    const MessageBoxRecorder::Box box = startWithStore();
    EXPECT_TRUE(box.text.Contains(wxString::FromUTF8(path + ".defekt"))) << box.text;
    EXPECT_EQ(box.style & wxICON_WARNING, long(wxICON_WARNING));
    EXPECT_EQ(ReadFileBytes(path + ".defekt"), "<UserPrefs lastUpdate=\"1\"><CustomerData>");
    EXPECT_TRUE(startWithStore().text.empty()) << "said once";
}

// Saves the surname as the customer's into the preferences at `path`.
void SaveSurname(const std::string& path, const char* surname)
{
    UserPrefsStore store(wxString::FromUTF8(path));
    store.Open();
    store.GetUserPrefs()->customerData.billing.lastname = wxString::FromUTF8(surname);
    ASSERT_TRUE(store.Save());
}

// The surname the preferences at `path` hold, "(none)" without a file
// there, read as a tool reads them (the backup is not looked at).
std::string SurnameAt(const std::string& path)
{
    if (!FileExists(path))
        return "(none)";
    UserPrefsStore store(wxString::FromUTF8(path));
    if (!store.Load())
        return "(damaged)";
    return std::string(store.GetUserPrefs()->customerData.billing.lastname.utf8_str());
}

// After the damage message the preferences that took the damaged file's
// place lived in memory only: a designer killed then left the profile
// without "vellora.xml", and the next start replaced the customer's data by
// the defaults. They are on disk before the message is shown.
TEST(DesignerProfileFaultTest, TheProfileSurvivesAKillRightAfterTheDamageMessage)
{
    const char kDamaged[] = "<UserPrefs lastUpdate=\"1\"><CustomerData>";
    for (const bool withBackup : {true, false}) {
        SCOPED_TRACE(withBackup ? "with a backup" : "without one");
        ScopedTempDir folder;
        const std::string path = folder.File("vellora.xml");
        SaveSurname(path, "Alt");
        SaveSurname(path, "Neu");
        if (!withBackup)
            ::unlink((path + ".vorher").c_str());
        const std::string backup = withBackup ? ReadFileBytes(path + ".vorher") : std::string();
        ASSERT_TRUE(WriteFileBytes(path, kDamaged));

        ForkedProcess designer;
        // The designer's start: the damage message stays up, as for a
        // customer reading it, until the process is killed.
        const bool shown = designer.StartAnswering([&](const ForkedProcess::Answerer& answer) {
            Application& app = *GetApplication();
            auto store = std::make_unique<UserPrefsStore>(wxString::FromUTF8(path));
            store->Open();
            app.SetUserPrefsStore(std::move(store));
            SetMessageBoxSink([&](const wxString&, const wxString&, long, wxWindow*) {
                answer('1');
                for (;;)
                    ::pause();
                return int(wxOK);
            });
            ReportDamagedPreferences(app);
        });
        ASSERT_TRUE(shown) << "the damage message never came";
        designer.Kill();

        EXPECT_EQ(SurnameAt(path), withBackup ? "Alt" : "");
        EXPECT_EQ(ReadFileBytes(path + ".defekt"), kDamaged);
        if (withBackup) {
            EXPECT_EQ(ReadFileBytes(path + ".vorher"), backup);
        }
    }
}

// A profile folder on a full or read-only disk: every save failed without a
// word, and the address, the cart and the recent books lived in memory
// only. The first failure is said, with why and the folder; later ones are
// not, and each change tries again, so that the first one that can be
// written puts everything on disk.
TEST(DesignerProfileFaultTest, AProfileThatCannotBeSavedIsSaidOnceAndTriedAgain)
{
    Application& app = *GetApplication();
    struct Case {
        const char* what;
        bool full;
        const char* cause;
    };
    const Case kCases[] = {
        {"a full disk", true,
         "Auf dem Datenträger ist nicht genug Platz frei: Im Ordner %s kann nicht gespeichert "
         "werden."},
        {"a read-only disk", false,
         "Der Datenträger ist schreibgeschützt: Im Ordner %s kann nicht gespeichert werden."},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        ScopedTempDir dir;
        const std::string folder = dir.File("vellora");
        ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
        const std::string path = folder + "/vellora.xml";
        std::optional<ScopedMount> mount;
        const std::string filler = folder + "/füller";
        if (c.full) {
            mount.emplace(ScopedMount::Tmpfs(folder, 64 * 1024));
            if (!mount->IsMounted())
                GTEST_SKIP() << mount->WhyNot();
            SaveSurname(path, "Alt");
            ASSERT_TRUE(WriteFileBytes(filler, std::string(FreeBytes(folder), 'f')));
        } else {
            SaveSurname(path, "Alt");
            mount.emplace(ScopedMount::ReadOnly(folder));
            if (!mount->IsMounted())
                GTEST_SKIP() << mount->WhyNot();
        }
        auto store = std::make_unique<UserPrefsStore>(wxString::FromUTF8(path));
        store->Open();
        std::unique_ptr<UserPrefsStore> previous = app.SetUserPrefsStore(std::move(store));
        UserPrefs& prefs = *app.GetUserPrefs();

        MessageBoxRecorder boxes;
        prefs.customerData.billing.lastname = "Neu";
        EXPECT_FALSE(app.SaveUserData());
        std::string cause = c.cause;
        cause.replace(cause.find("%s"), 2, folder);
        ASSERT_EQ(boxes.Count(), 1u);
        EXPECT_EQ(boxes.Last().text,
                  wxString::FromUTF8("Ihre Einstellungen (Adresse, zuletzt geöffnete Bücher, "
                                     "Warenkorb) konnten nicht gespeichert werden.\r\n" +
                                     cause + "\r\nBei der nächsten Änderung wird es erneut "
                                     "versucht."));
        EXPECT_EQ(boxes.Last().style & wxICON_WARNING, long(wxICON_WARNING));
        prefs.cartFiles.Add("/alben/Urlaub.vl");
        EXPECT_FALSE(app.SaveUserData());
        EXPECT_EQ(boxes.Count(), 1u) << "said once";
        EXPECT_EQ(SurnameAt(path), "Alt");

        // Room again: the next change puts everything on disk.
        if (c.full)
            ::unlink(filler.c_str());
        else
            mount.reset();
        prefs.cartFiles.Add("/alben/Hochzeit.vl");
        EXPECT_TRUE(app.SaveUserData());
        EXPECT_EQ(boxes.Count(), 1u);
        EXPECT_EQ(SurnameAt(path), "Neu");
        UserPrefsStore saved(wxString::FromUTF8(path));
        ASSERT_TRUE(saved.Load());
        EXPECT_EQ(saved.GetUserPrefs()->cartFiles.size(), 2u);
        app.SetUserPrefsStore(std::move(previous));
    }
}

} // namespace
