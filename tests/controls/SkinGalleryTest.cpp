// Runs the skin gallery on the staged demo archive and its two skin copies,
// keeps the screenshots in the build folder for review and checks that each
// shows its variant's dialog frame in the archive's colours.

#include "controls/GuiStyle.h"
#include "resources/ResourceStore.h"
#include "tests/controls/SkinFixture.h"

#include <wx/filename.h>
#include <wx/utils.h>

#include <string>

namespace {

using skinfix::Near;
using skinfix::PixelAt;


class SkinGalleryTest : public testing::TestWithParam<int> {
protected:
    void TearDown() override { ResourceStore::ResetForTesting(); }

    static std::string ArchiveFolder(int variant)
    {
        if (variant == 0)
            return std::string(VELLORA_STAGE_DIR) + "/";
        return std::string(VELLORA_SKIN_VARIANTS_DIR) + "/" + std::to_string(variant) + "/";
    }
};

TEST_P(SkinGalleryTest, ScreenshotShowsTheVariantsFrame)
{
    const int variant = GetParam();
    const std::string folder = ArchiveFolder(variant);
    const wxString screenshot = wxString::FromUTF8(std::string(VELLORA_SCREENSHOT_DIR)
                                                   + "/skin-gallery-" + std::to_string(variant)
                                                   + ".png");
    if (wxFileExists(screenshot))
        wxRemoveFile(screenshot);

    const wxString program = wxString::FromUTF8(VELLORA_SKIN_GALLERY);
    const wxString archive = wxString::FromUTF8(folder + "resource.db");
    const wchar_t* command[] = {program.wc_str(), archive.wc_str(), L"--screenshot",
                                screenshot.wc_str(), nullptr};
    ASSERT_EQ(wxExecute(command, wxEXEC_SYNC | wxEXEC_NOEVENTS), 0);
    wxImage image;
    ASSERT_TRUE(image.LoadFile(screenshot, wxBITMAP_TYPE_PNG));
    const int width = image.GetWidth();
    ASSERT_GT(width, 400);

    // The expected colours come from the same archive.
    ResourceStore::ResetForTesting();
    ResourceStore::SetInstallDirectory(wxString::FromUTF8(folder));
    GuiStyle style;
    ASSERT_EQ(style.GetVariant(), variant);

    switch (variant) {
    case 0:
        // ControlDecorator1 (16, 26, 2, 16, 8) with a title.
        EXPECT_TRUE(Near(PixelAt(image, width / 2, 16), style.GetDialogOuterBorderColour()));
        EXPECT_TRUE(Near(PixelAt(image, width - 40, 30), style.GetDialogTitleBackgroundColour()));
        EXPECT_TRUE(Near(PixelAt(image, width / 2, 17 + 26), style.GetDialogInnerBorderColour()));
        EXPECT_TRUE(Near(PixelAt(image, 22, 200), style.GetDialogBackgroundColour()));
        // Outside the rounded frame the screen below shows: the window takes
        // the frame's outline, no square of its own colour around it.
        EXPECT_FALSE(Near(PixelAt(image, 5, 200), style.GetBackgroundColour()));
        break;
    case 1:
        // ControlDecorator3 (26, 2, 4, 4): the border along the top right,
        // the title tab on the left.
        EXPECT_TRUE(Near(PixelAt(image, width - 20, 5), style.GetDialogOuterBorderColour()));
        EXPECT_TRUE(Near(PixelAt(image, 8, 10), style.GetDialogTitleBackgroundColour()));
        EXPECT_TRUE(Near(PixelAt(image, width - 20, 12), style.GetBackgroundColour()));
        break;
    case 2: {
        // ControlDecorator5: the dialog-top bitmap in the top left corner.
        const wxImage top = ResourceStore::GetBitmap(L"dialog-top").ConvertToImage();
        for (const wxPoint p : {wxPoint(top.GetWidth() / 2, top.GetHeight() / 2),
                                wxPoint(40, top.GetHeight() - 4)})
            EXPECT_TRUE(Near(PixelAt(image, p.x, p.y), PixelAt(top, p.x, p.y)))
                << p.x << ", " << p.y;
        EXPECT_TRUE(Near(PixelAt(image, width - 20, top.GetHeight() + 2),
                         style.GetBackgroundColour()));
        // The bitmaps are not stretched: the demo's reaches across the
        // whole window, as a lab's frame would.
        ASSERT_GE(top.GetWidth(), width);
        EXPECT_TRUE(Near(PixelAt(image, width - 20, top.GetHeight() / 2),
                         PixelAt(top, width - 20, top.GetHeight() / 2)));
        break;
    }
    }
}

INSTANTIATE_TEST_SUITE_P(Variants, SkinGalleryTest, testing::Values(0, 1, 2));

} // namespace
