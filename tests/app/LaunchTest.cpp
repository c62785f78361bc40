#include "app/shell/BrowserLaunch.h"
#include "app/shell/ImageFileTypes.h"

#include <gtest/gtest.h>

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

} // namespace
