// The designer's profile (preferences and cart) at start: a second designer
// on the same profile, and a preferences file that was damaged.
#include "app/DesignerStartUp.h"
#include "app/shell/Application.h"
#include "shop/UserPrefs.h"
#include "shop/UserPrefsStore.h"
#include "tests/support/ApplicationTestMain.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/ScopedTempDir.h"

#include <gtest/gtest.h>
#include <wx/snglinst.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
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

} // namespace
