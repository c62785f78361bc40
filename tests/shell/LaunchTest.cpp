#include "shell/BrowserLaunch.h"
#include "shell/ImageFileTypes.h"

#include "tests/support/EventPump.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScopedTempDir.h"

#include <gtest/gtest.h>

#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/frame.h>
#include <wx/utils.h>

#include <memory>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

TEST(ImageFileTypesTest, NamesAreMatchedWholeWithoutLetterCase)
{
    struct Case {
        const char* name;
        bool supported;
    };
    const Case kCases[] = {
        {"urlaub.JPG", true},
        {"urlaub.jpeg", true},
        {"scan.TIFF", true},
        {"bild.png", true},
        {"urlaub.jpeg.bak", true}, // "*.jpe*" allows anything after ".jpe"
        {"scans.tif/notes.txt", true}, // the whole text counts, folders too
        {"animation.gif", false},
        {"bild.bmp", false},
        {"bild.pn", false},
        {"jpg", false},
        {"", false},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(IsSupportedImageFile(c.name), c.supported) << c.name;
}

TEST(BrowserLaunchTest, OnlyHttpAndHttpsReachTheLauncher)
{
    std::vector<wxString> launched;
    BrowserLauncher previous = SetBrowserLauncherForTesting([&](const wxString& address) {
        launched.push_back(address);
        return true;
    });
    struct Case {
        const char* address;
        bool opened;
    };
    const Case kCases[] = {
        {"http://www.example.org/hilfe", true},
        {"HTTPS://www.example.org/hilfe?x=1", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://ftp.example.org/", false},
        {"www.example.org", false},
        {"http:www.example.org", false},
        {"http://example.org/ --new-window", false}, // would split into two arguments
        {"", false},
    };
    for (const Case& c : kCases) {
        launched.clear();
        EXPECT_EQ(LaunchBrowser(c.address), c.opened) << c.address;
        EXPECT_EQ(launched.size(), c.opened ? 1u : 0u) << c.address;
        if (c.opened && !launched.empty()) {
            EXPECT_EQ(launched[0], wxString(c.address));
        }
    }

    // The launcher's own failure comes back to the caller.
    SetBrowserLauncherForTesting([](const wxString&) { return false; });
    EXPECT_FALSE(LaunchBrowser("https://www.example.org/"));
    SetBrowserLauncherForTesting(std::move(previous));
}

// The real opener on a desktop of the test's own. Without a browser for web
// addresses the launch must fail, so that the caller can say so: the
// toolkit's launch answered true there, and the customer saw nothing.
TEST(BrowserLaunchTest, TheDesktopsOpenerAnswersWhetherABrowserTookTheAddress)
{
    wxString path;
    wxString opener;
    if (!wxGetEnv(L"PATH", &path) || !wxFindFileInPath(&opener, path, L"gio"))
        GTEST_SKIP() << "this system has no desktop opener";

    ScopedTempDir desktop;
    ScopedEnv data("XDG_DATA_HOME", desktop.File("data").c_str());
    ScopedEnv dataDirs("XDG_DATA_DIRS", desktop.File("none").c_str());
    ScopedEnv config("XDG_CONFIG_HOME", desktop.File("config").c_str());
    ScopedEnv configDirs("XDG_CONFIG_DIRS", desktop.File("none").c_str());
    const wxString address = L"https://hilfe.example/start?seite=1&teil=2";

    // The opener's answer comes after LaunchBrowser, on the GUI thread.
    const auto noBrowser = std::make_shared<int>(0);
    EXPECT_TRUE(LaunchBrowser(address, [noBrowser] { ++*noBrowser; }));
    ASSERT_TRUE(PumpEventsUntil([&] { return *noBrowser != 0; }));
    EXPECT_EQ(*noBrowser, 1);

    // A browser that writes down the address it was given.
    const std::string opened = desktop.File("opened");
    const std::string browser = desktop.Write(
        "browser.sh", "#!/bin/sh\necho \"$1\" > " + opened + ".part && mv " + opened + ".part " +
                          opened + "\n");
    ASSERT_EQ(::chmod(browser.c_str(), 0700), 0);
    desktop.Write("data/applications/testbrowser.desktop",
                  "[Desktop Entry]\nType=Application\nName=Testbrowser\nExec=" + browser +
                      " %u\nMimeType=x-scheme-handler/http;x-scheme-handler/https;\n");
    desktop.Write("config/mimeapps.list",
                  "[Default Applications]\nx-scheme-handler/https=testbrowser.desktop\n");

    const auto found = std::make_shared<int>(0);
    EXPECT_TRUE(LaunchBrowser(address, [found] { ++*found; }));
    ASSERT_TRUE(PumpEventsUntil([&] { return wxFileExists(wxString::FromUTF8(opened)); }));
    wxString text;
    ASSERT_TRUE(wxFFile(wxString::FromUTF8(opened)).ReadAll(&text));
    EXPECT_EQ(text, address + L"\n");
}

// A desktop opener that takes its time: it writes down that it started,
// waits for the test's word (at most a minute) and ends with the status
// the test left for it.
class SlowOpener {
public:
    SlowOpener()
    {
        const std::string script =
            "#!/bin/sh\n"
            "cd '" + folder_.Path() + "' || exit 9\n"
            "echo \"$3\" > gestartet.part && mv gestartet.part gestartet\n"
            "i=0\n"
            "while [ ! -e weiter ] && [ $i -lt 600 ]; do sleep 0.1; i=$((i+1)); done\n"
            "touch beendet\n"
            "exit \"$(cat status 2>/dev/null || echo 0)\"\n";
        const std::string gio = folder_.Write("bin/gio", script);
        EXPECT_EQ(::chmod(gio.c_str(), 0700), 0);
        wxString path;
        wxGetEnv(L"PATH", &path);
        path_.emplace("PATH", (folder_.File("bin") + ":" + std::string(path.utf8_str())).c_str());
    }

    bool Started() const { return FileExists(folder_.File("gestartet")); }
    bool Ended() const { return FileExists(folder_.File("beendet")); }
    // Lets the opener end with `status`.
    void Release(int status) const
    {
        folder_.Write("status", std::to_string(status));
        folder_.Write("weiter", "");
    }

private:
    ScopedTempDir folder_;
    std::optional<ScopedEnv> path_;
};

// "Hilfe" and the lab's links waited on the GUI thread for the desktop's
// opener to answer: a slow one froze the window. The launch answers at
// once; when the opener then finds no browser, the customer is told over
// the window that asked, while it lives.
TEST(BrowserLaunchTest, TheWindowNeverWaitsForTheOpener)
{
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "Vellora");
    struct Case {
        const char* what;
        int status;
        size_t boxes;
    };
    const Case kCases[] = {
        {"a browser took the address", 0, 0},
        {"no browser", 4, 1},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        SlowOpener opener;
        MessageBoxRecorder boxes;
        OpenInBrowser(L"https://hilfe.example/start", frame);
        EXPECT_FALSE(opener.Ended()) << "the window waited for the opener";
        ASSERT_TRUE(PumpEventsUntil([&] { return opener.Started(); }));
        EXPECT_EQ(boxes.Count(), 0u);

        opener.Release(c.status);
        ASSERT_TRUE(PumpEventsUntil([&] { return opener.Ended(); }));
        if (c.boxes != 0) {
            ASSERT_TRUE(PumpEventsUntil([&] { return boxes.Count() != 0; }));
            EXPECT_EQ(boxes.Last().text, L"Browser konnte nicht gestartet werden.");
            EXPECT_EQ(boxes.Last().parent, frame);
            EXPECT_EQ(boxes.Last().style & wxICON_WARNING, long(wxICON_WARNING));
        }
        EXPECT_EQ(boxes.Count(), c.boxes);
    }

    // The window is gone when the answer comes: the message stands alone.
    SlowOpener opener;
    MessageBoxRecorder boxes;
    OpenInBrowser(L"https://hilfe.example/start", frame);
    delete frame;
    opener.Release(4);
    ASSERT_TRUE(PumpEventsUntil([&] { return boxes.Count() != 0; }));
    EXPECT_EQ(boxes.Last().parent, nullptr);
}

} // namespace
