#include "tests/support/ChildProcess.h"
#include "tests/support/ScopedTempDir.h"

#include <gtest/gtest.h>
#include <wx/image.h>

#include <ctime>
#include <filesystem>
#include <string>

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

} // namespace
