#include "tests/support/ChildProcess.h"
#include "tests/support/ScopedTempDir.h"
#include "tests/support/WindowManagerProbe.h"

#include <gtest/gtest.h>
#include <wx/image.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace {

// Copies the demo profile into `copy` as the run command does: its update
// check was done `now`, so it is not due, the profile's caches are there,
// and the designer asks no server. The demo profile's own check is due, and
// the designer would ask the demo server's port, where whatever runs on
// this machine may answer. False when the preferences have no check time.
bool CopyDemoProfile(const ScopedTempDir& copy, const std::string& now)
{
    std::filesystem::copy(std::string(VELLORA_BUILD_DIR) + "/demo-profile", copy.Path(),
                          std::filesystem::copy_options::recursive);
    const std::string prefsPath = copy.File("vellora/vellora.xml");
    std::string prefs = ReadFileBytes(prefsPath);
    const size_t begin = prefs.find("lastUpdate=\"");
    if (begin == std::string::npos)
        return false;
    const size_t end = prefs.find('"', begin + 12);
    prefs.replace(begin, end + 1 - begin, "lastUpdate=\"" + now + "\"");
    return WriteFileBytes(prefsPath, prefs);
}

// The designer started as the run command starts it, on a fresh copy of the
// demo profile. The window it shows goes to the build folder for review.
// Its window covers the display, so the suite runs alone.
TEST(DesignerDemoScreenTest, StartsOnTheDemoProfileAndSavesTheMainWindow)
{
    const std::string build = VELLORA_BUILD_DIR;
    ScopedTempDir copy;
    const std::string now = std::to_string(time(nullptr));
    ASSERT_TRUE(CopyDemoProfile(copy, now));
    const std::string prefsPath = copy.File("vellora/vellora.xml");
    const std::string prices = ReadFileBytes(copy.File("vellora/vellora-cache7.xml"));

    const std::string shot = build + "/main-window-after-start.png";
    std::filesystem::remove(shot);
    ChildProcess designer;
    ASSERT_TRUE(designer.Start({build + "/tools/designer-shot", shot,
                                build + "/demo-books/Fotobuch A4 Hardcover.vl"},
                               {"XDG_DATA_HOME=" + copy.Path(), "NO_AT_BRIDGE=1"}, false));
    ASSERT_EQ(designer.WaitForExit(std::chrono::minutes(3)), 0);

    wxImage picture;
    ASSERT_TRUE(picture.LoadFile(wxString::FromUTF8(shot), wxBITMAP_TYPE_PNG));
    EXPECT_GT(picture.GetWidth(), 600);
    EXPECT_GT(picture.GetHeight(), 400);
    // Shut-down wrote the preferences, still private, with the check time
    // as it was; the price cache is the profile's.
    struct stat info {};
    ASSERT_EQ(stat(prefsPath.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    const std::string saved = ReadFileBytes(prefsPath);
    EXPECT_NE(saved.find("lastUpdate=\"" + now + "\""), std::string::npos) << saved;
    EXPECT_NE(saved.find("checkInterval=\"31536000\""), std::string::npos) << saved;
    EXPECT_EQ(ReadFileBytes(copy.File("vellora/vellora-cache7.xml")), prices);
}

// Without a book the start dialog waits for the user; its picture is saved
// and leaving it ends the designer.
TEST(DesignerDemoScreenTest, WithoutABookSavesTheStartDialog)
{
    const std::string build = VELLORA_BUILD_DIR;
    ScopedTempDir copy;
    ASSERT_TRUE(CopyDemoProfile(copy, std::to_string(time(nullptr))));
    const std::string shot = build + "/start-dialog.png";
    std::filesystem::remove(shot);
    ChildProcess designer;
    ASSERT_TRUE(designer.Start({build + "/tools/designer-shot", shot},
                               {"XDG_DATA_HOME=" + copy.Path(), "NO_AT_BRIDGE=1"}, false));
    ASSERT_EQ(designer.WaitForExit(std::chrono::minutes(3)), 0);
    wxImage picture;
    ASSERT_TRUE(picture.LoadFile(wxString::FromUTF8(shot), wxBITMAP_TYPE_PNG));
    EXPECT_GT(picture.GetWidth(), 300);
    EXPECT_GT(picture.GetHeight(), 200);
}

// The designer itself started on the demo profile under the window manager:
// the start page comes in front of the maximised main window, is the window
// with the focus and stands centred over the main window's area. The screen goes to the build
// folder for review; closing the page as its close box would ends the
// designer.
TEST(DesignerDemoScreenTest, StartPageComesInFrontCentredOverTheMainWindow)
{
    WindowManagerProbe probe;
    ASSERT_TRUE(probe.IsOpen());
    if (!probe.HasWindowManager())
        GTEST_SKIP() << "needs a window manager on the display: "
                        "tests/support/with-window-manager.sh (scripts/run-tests.sh uses it)";
    const std::string build = VELLORA_BUILD_DIR;
    ScopedTempDir copy;
    std::filesystem::copy(build + "/demo-profile", copy.Path(),
                          std::filesystem::copy_options::recursive);
    // A check that is not due: no server is asked.
    const std::string prefsPath = copy.File("vellora/vellora.xml");
    std::string prefs = ReadFileBytes(prefsPath);
    const size_t begin = prefs.find("lastUpdate=\"");
    ASSERT_NE(begin, std::string::npos) << prefs;
    const size_t end = prefs.find('"', begin + 12);
    prefs.replace(begin, end + 1 - begin, "lastUpdate=\"" + std::to_string(time(nullptr)) + "\"");
    ASSERT_TRUE(WriteFileBytes(prefsPath, prefs));

    std::filesystem::create_directory(copy.File("home"));
    ChildProcess designer;
    ASSERT_TRUE(designer.Start({std::string(VELLORA_STAGE_DIR) + "/Vellora"},
                               {"XDG_DATA_HOME=" + copy.Path(), "HOME=" + copy.File("home"),
                                "NO_AT_BRIDGE=1"},
                               false));
    WindowManagerProbe::Client frame;
    WindowManagerProbe::Client page;
    const auto settled = [&] {
        const std::vector<WindowManagerProbe::Client> clients = probe.ClientsOf(designer.Pid());
        if (clients.size() != 2)
            return false;
        // Bottom to top: the main window, then its start page.
        frame = clients[0];
        page = clients[1];
        const wxPoint offset = page.outer.GetPosition() + page.outer.GetSize() / 2 -
                               (frame.inner.GetPosition() + frame.inner.GetSize() / 2);
        return !frame.dialog && frame.maximized && page.dialog &&
               page.transientFor == frame.window && probe.ActiveWindow() == page.window &&
               std::abs(offset.x) <= 1 && std::abs(offset.y) <= 1;
    };
    const bool ok = probe.WaitUntil(settled, std::chrono::minutes(2));
    // The picture for review once both windows have drawn themselves: the
    // page and the main window's head row above it each show more than
    // one colour.
    const auto drawn = [&](const wxRect& rect) {
        const wxImage part = probe.CaptureScreen(rect);
        if (!part.IsOk())
            return false;
        const unsigned char* data = part.GetData();
        const size_t bytes = size_t(part.GetWidth()) * size_t(part.GetHeight()) * 3;
        for (size_t i = 3; i < bytes; ++i) {
            if (data[i] != data[i % 3])
                return true;
        }
        return false;
    };
    const wxRect head(frame.inner.x, frame.inner.y, frame.inner.width,
                      std::max(1, page.outer.y - frame.inner.y));
    if (ok) {
        EXPECT_TRUE(probe.WaitUntil([&] { return drawn(page.outer) && drawn(head); },
                                    std::chrono::minutes(1)));
    }
    const wxImage screen = probe.CaptureScreen();
    ASSERT_TRUE(screen.IsOk());
    screen.SaveFile(wxString::FromUTF8(build + "/start-page-over-main-window.png"),
                    wxBITMAP_TYPE_PNG);
    EXPECT_TRUE(ok) << "main window " << frame.outer.x << "," << frame.outer.y << " "
                    << frame.outer.width << "x" << frame.outer.height
                    << (frame.maximized ? " maximised" : "") << "; start page "
                    << page.outer.x << "," << page.outer.y << " " << page.outer.width << "x"
                    << page.outer.height << (page.window == probe.ActiveWindow() ? " active" : "");

    probe.Close(page.window);
    EXPECT_EQ(designer.WaitForExit(std::chrono::minutes(1)), 0);
}

} // namespace
