// The back sides of the demo client's postcard and wall calendar drawn into
// anti-aliased pictures, saved as "back-postkarte-a6.png" and
// "back-wandkalender-a3.png" in the build folder for review.

#include "model/CalendarBackDecorator.h"
#include "model/PostcardBackDecorator.h"
#include "render/AGGContext.h"
#include "render/OffscreenBuffer.h"
#include "resources/LayoutFile.h"
#include "resources/PageLayoutMap.h"
#include "resources/ResourceStore.h"
#include "tests/support/TestArea.h"
#include "tests/support/TestBookRoot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

class BackSideDemonstrationTest : public testing::Test {
protected:
    void SetUp() override
    {
        ResourceStore::ResetForTesting();
        ResourceStore::SetInstallDirectory(wxString::FromUTF8(VELLORA_STAGE_DIR));
        layouts_ = LoadPageLayouts(1);
        ASSERT_TRUE(layouts_);
    }
    void TearDown() override { ResourceStore::ResetForTesting(); }

    // Draws the page at half its size with its back side and saves the
    // picture under `file`.
    wxImage Draw(const PageLayout& layout, SimpleDecorator& back, TestArea& page,
                 const char* file)
    {
        const wxSize size = page.GetSize();
        const wxRect target(0, 0, size.x / 2, size.y / 2);
        back.Place(target);
        OffscreenBuffer buffer;
        AGGContext* context = buffer.GetContext(target, wxColour(255, 255, 255));
        page.Render(*context, RenderPass::kPreview);
        back.DrawContent(*context, target, RenderPass::kPreview);
        const wxImage picture = *buffer.GetImage();
        const wxString saved = wxString::FromUTF8(VELLORA_TEST_OUTPUT_DIR "/") + file;
        EXPECT_TRUE(picture.SaveFile(saved, wxBITMAP_TYPE_PNG)) << layout.GetName();
        return picture;
    }

    std::unique_ptr<PageLayoutMap> layouts_;
};

bool IsDark(const wxImage& image, int x, int y)
{
    return image.GetRed(x, y) < 160 && image.GetGreen(x, y) < 160 && image.GetBlue(x, y) < 160;
}

// A one-pixel line may fall on either pixel row next to its coordinate.
bool LineNear(const wxImage& image, int x, int y)
{
    return IsDark(image, x, y - 1) || IsDark(image, x, y) || IsDark(image, x, y + 1);
}

TEST_F(BackSideDemonstrationTest, PostkarteA6AndWandkalenderA3)
{
    const PageLayout* card = layouts_->Find("Postkarte A6");
    const PageLayout* calendar = layouts_->Find("Wandkalender A3");
    ASSERT_TRUE(card && calendar);

    {
        TestBookRoot root(card);
        TestArea page(&root, wxSize(int(card->GetPageWidth()), int(card->GetPageHeight())),
                      Margins());
        page.SetBackgroundColour(wxColour(255, 253, 245));
        PostcardBackDecorator back(&page);
        const wxImage picture = Draw(*card, back, page, "back-postkarte-a6.png");
        // At scale 0.5 one centimetre is 59 pixels: the stamp box's top
        // edge and the first address line are drawn, the middle of the
        // left half is not.
        const int p = int(std::lround(0.5 * card->GetDpi() / 2.54));
        const int w = picture.GetWidth();
        EXPECT_TRUE(LineNear(picture, w - p - 10, p)) << "stamp box";
        EXPECT_TRUE(LineNear(picture, w - 2 * p, 6 * p)) << "address line";
        EXPECT_FALSE(IsDark(picture, w / 4, picture.GetHeight() / 2));
        // The postage note inks the middle of the stamp box.
        int inked = 0;
        for (int y = p + 5; y < 3 * p - 5; ++y)
            for (int x = w - p - 15 * p / 10 + 5; x < w - p - 5; ++x)
                inked += IsDark(picture, x, y) ? 1 : 0;
        EXPECT_GT(inked, 10) << "postage note";
    }
    {
        TestBookRoot root(calendar);
        TestArea page(&root,
                      wxSize(int(calendar->GetPageWidth()), int(calendar->GetPageHeight())),
                      Margins());
        CalendarBackDecorator back(&page);
        const wxImage picture = Draw(*calendar, back, page, "back-wandkalender-a3.png");
        // The box's bottom edge lies 100 pixels above the bottom, centred.
        const int h = picture.GetHeight();
        EXPECT_TRUE(LineNear(picture, picture.GetWidth() / 2, h - 100));
        EXPECT_FALSE(IsDark(picture, picture.GetWidth() / 2, h - 100 - 40));
    }
}

} // namespace
