/*
 * Checks which file names count as supported images and which addresses may reach the browser. The
 * address rules are tested with a recording launcher in place of the real one, so nothing opens on
 * the desktop. The last test uses the real launcher against a private desktop configuration, first
 * without a browser and then with a script registered as one. It therefore needs the earlier test
 * to have put the launcher back.
 */
#include "app/shell/BrowserLaunch.h"
#include "app/shell/ImageFileTypes.h"

#include "tests/support/EventPump.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScopedTempDir.h"

#include <gtest/gtest.h>

#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/utils.h>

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
    // The dot is part of the match, so a bare "jpg" is refused, and "bild.pn" shows that a
    // shortened extension is not enough.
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
    // The call hands back the launcher it replaces, which is kept for the end of the test. The
    // lambda holds `launched` by reference and must not stay installed after the test returns.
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
        // Emptied for each row, so the size below is that row's own count: 1 for an accepted
        // address, 0 for a refused one, which must not get as far as the launcher.
        launched.clear();
        EXPECT_EQ(LaunchBrowser(c.address), c.opened) << c.address;
        EXPECT_EQ(launched.size(), c.opened ? 1u : 0u) << c.address;
        // `EXPECT_EQ` does not stop the test, so the emptiness check guards `launched[0]` when the
        // launch failed. The address must arrive as written, with "HTTPS" still in capitals.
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
    // All four search paths point into the temporary folder, so applications and defaults
    // installed on the machine cannot influence the result.
    ScopedEnv data("XDG_DATA_HOME", desktop.File("data").c_str());
    ScopedEnv dataDirs("XDG_DATA_DIRS", desktop.File("none").c_str());
    ScopedEnv config("XDG_CONFIG_HOME", desktop.File("config").c_str());
    ScopedEnv configDirs("XDG_CONFIG_DIRS", desktop.File("none").c_str());
    const wxString address = L"https://hilfe.example/start?seite=1&teil=2";

    EXPECT_FALSE(LaunchBrowser(address));

    // A browser that writes down the address it was given.
    const std::string opened = desktop.File("opened");
    // The script writes to a `.part` file and renames it, so `opened` appears only with its full
    // content. The wait below tests just for existence and could otherwise read a half-written
    // file.
    const std::string browser = desktop.Write(
        "browser.sh", "#!/bin/sh\necho \"$1\" > " + opened + ".part && mv " + opened + ".part " +
                          opened + "\n");
    ASSERT_EQ(::chmod(browser.c_str(), 0700), 0);
    desktop.Write("data/applications/testbrowser.desktop",
                  "[Desktop Entry]\nType=Application\nName=Testbrowser\nExec=" + browser +
                      " %u\nMimeType=x-scheme-handler/http;x-scheme-handler/https;\n");
    desktop.Write("config/mimeapps.list",
                  "[Default Applications]\nx-scheme-handler/https=testbrowser.desktop\n");

    EXPECT_TRUE(LaunchBrowser(address));
    // The launch can return before the script has run, so the file is awaited. `echo` adds the
    // newline expected below, and the `&` in the address must survive the trip.
    ASSERT_TRUE(PumpEventsUntil([&] { return wxFileExists(wxString::FromUTF8(opened)); }));
    wxString text;
    ASSERT_TRUE(wxFFile(wxString::FromUTF8(opened)).ReadAll(&text));
    EXPECT_EQ(text, address + L"\n");
}

} // namespace
