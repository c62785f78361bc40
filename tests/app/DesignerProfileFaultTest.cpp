// The designer's profile (preferences and cart) at start: a second designer
// on the same profile, and a preferences file that was damaged.
#include "app/DesignerStartUp.h"
#include "app/shell/Application.h"
#include "shop/UserPrefs.h"
#include "shop/UserPrefsStore.h"
#include "tests/support/ApplicationTestMain.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/ScopedMount.h"
#include "tests/support/ScopedTempDir.h"

#include <gtest/gtest.h>
#include <wx/snglinst.h>

#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <optional>
#include <string>

namespace {

// A process forked for the test, killed and reaped when the object goes,
// whatever the test's outcome.
class ForkedProcess {
public:
    explicit ForkedProcess(pid_t pid) : pid_(pid) {}
    ~ForkedProcess() { Kill(); }
    ForkedProcess(const ForkedProcess&) = delete;
    ForkedProcess& operator=(const ForkedProcess&) = delete;

    void Kill()
    {
        if (pid_ <= 0)
            return;
        ::kill(pid_, SIGKILL);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
    }

private:
    pid_t pid_;
};

// Two designers on one profile each wrote the whole file at exit, so the
// one that quit first lost its changes.
TEST(DesignerProfileFaultTest, ASecondDesignerIsToldAndStopsUntilTheFirstIsGone)
{
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t first = ::fork();
    ASSERT_GE(first, 0);
    if (first == 0) {
        // The first designer: it claims the profile and runs until killed.
        ::close(ready[0]);
        std::unique_ptr<wxSingleInstanceChecker> claim = ClaimProfile();
        const char byte = claim ? '1' : '0';
        if (::write(ready[1], &byte, 1) != 1)
            ::_exit(1);
        for (;;)
            ::pause();
    }
    ForkedProcess firstDesigner(first);
    ::close(ready[1]);
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ::close(ready[0]);
    EXPECT_EQ(byte, '1');

    {
        MessageBoxRecorder boxes;
        EXPECT_EQ(ClaimProfile(), nullptr);
        ASSERT_EQ(boxes.Count(), 1u);
        EXPECT_TRUE(boxes.Last().text.StartsWith(L"Der Designer läuft bereits."))
            << boxes.Last().text;
    }

    // A designer that was killed holds nothing.
    firstDesigner.Kill();
    MessageBoxRecorder boxes;
    EXPECT_NE(ClaimProfile(), nullptr);
    EXPECT_EQ(boxes.Count(), 0u);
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

        int shown[2];
        ASSERT_EQ(::pipe(shown), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The designer's start: the damage message stays up, as for a
            // customer reading it, until the process is killed.
            ::close(shown[0]);
            Application& app = *GetApplication();
            auto store = std::make_unique<UserPrefsStore>(wxString::FromUTF8(path));
            store->Open();
            app.SetUserPrefsStore(std::move(store));
            SetMessageBoxSink([&](const wxString&, const wxString&, long, wxWindow*) {
                const char byte = '1';
                if (::write(shown[1], &byte, 1) != 1)
                    ::_exit(1);
                for (;;)
                    ::pause();
                return int(wxOK);
            });
            ReportDamagedPreferences(app);
            ::_exit(2);
        }
        ForkedProcess designer(child);
        ::close(shown[1]);
        char byte = 0;
        ASSERT_EQ(::read(shown[0], &byte, 1), 1) << "the damage message never came";
        ::close(shown[0]);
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
