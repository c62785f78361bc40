// Demonstration renders with the demo client's formats: a content page of
// "A4 hoch" with "Bild mit Titel", a clip-art and a framed text, in the
// editing view and the read-only preview, and the "Hardcover" spine at 80
// pages. The pictures go to the build folder
// (page-demo-*.png) for review; the checks probe a few pixels.

#include "model/BookPage.h"
#include "model/GraphicsElement.h"
#include "model/ImageElement.h"
#include "model/Spine.h"
#include "model/TextElement.h"
#include "render/AGGContext.h"
#include "render/AGGSVGGraphic.h"
#include "render/SVGDocument.h"
#include "render/TextBlock.h"
#include "resources/LayoutFile.h"
#include "resources/PageLayoutMap.h"
#include "tests/model/ModelTestHelpers.h"
#include "tests/model/PageTestRoot.h"
#include "tests/support/ScopedTempDir.h"

#include <gtest/gtest.h>

#include <wx/filename.h>
#include <wx/wfstream.h>

namespace {

// Loads the demo layouts before each test and offers lookup and snapshot helpers. The layouts
// found through Format belong to layouts_ and are valid only as long as the fixture.
class PageDemoTest : public testing::Test {
protected:
    void SetUp() override
    {
        wxFileInputStream stream(wxString::FromUTF8(VELLORA_DEMO_LAYOUT));
        // A fatal failure in SetUp keeps the test body from running, so the tests can rely on
        // layouts_ being loaded.
        ASSERT_TRUE(stream.IsOk());
        layouts_ = LoadPageLayouts(stream, 1, "/");
        ASSERT_NE(layouts_, nullptr);
    }

    // Returns null for an unknown name after recording a failure. The fatal ASSERT macros cannot
    // be used in a function that returns a value, so the caller has to stop the test itself.
    const PageLayout* Format(const char* name)
    {
        const PageLayout* layout = layouts_->Find(wxString::FromUTF8(name));
        EXPECT_NE(layout, nullptr) << name;
        return layout;
    }

    // Renders the area into a white picture of size and saves it as
    // page-demo-<name>.png in the working folder.
    static wxImage Snapshot(PrintableArea& area, const wxSize& size, RenderPass pass,
                            const char* name)
    {
        wxImage image(size.x, size.y);
        AGGContext context(&image, wxRect(wxPoint(0, 0), size));
        // A new wxImage starts out black, so the white ground has to be painted before the area is
        // drawn.
        context.Clear(wxColour(255, 255, 255));
        // Ten pixels stay free on every side; a picture of 640 x 900 leaves 620 x 880 for the
        // area.
        area.Place(wxRect(10, 10, size.x - 20, size.y - 20));
        area.Render(context, pass);
        const wxString file =
            wxString::Format("%s/page-demo-%s.png", wxString::FromUTF8(VELLORA_TEST_OUTPUT_DIR), name);
        EXPECT_TRUE(image.SaveFile(file, wxBITMAP_TYPE_PNG)) << name;
        return image;
    }

    std::unique_ptr<PageLayoutMap> layouts_;
};

// The point must lie inside the image.
wxColour Pixel(const wxImage& image, const wxPoint& p)
{
    return wxColour(image.GetRed(p.x, p.y), image.GetGreen(p.x, p.y), image.GetBlue(p.x, p.y));
}

std::unique_ptr<Graphic> DemoClipArt()
{
    const std::string svg = ReadFileBytes(VELLORA_DEMO_GRAPHICS "sonne.svg");
    // The bytes stay in the local string for the whole call; an unreadable document gives null,
    // which is passed on to the caller.
    RefPtr<SVGDocument> document = LoadSVGDocument(svg.data(), svg.size());
    if (!document)
        return nullptr;
    return std::make_unique<AGGSVGGraphic>("sonne", std::move(document));
}

TEST_F(PageDemoTest, ContentPageWithTitleLayout)
{
    const PageLayout* a4 = Format("A4 hoch");
    ASSERT_NE(a4, nullptr);
    PageTestRoot root(a4, a4->FindCover("Hardcover"));
    root.SetPageNumbers(true);
    root.SwitchGridOn();
    BookPage page(&root);
    page.SetPageKind(kPageRight);
    // The layout has to supply the elements in this order, the picture box first and the text
    // second, since the casts below go by index.
    ASSERT_TRUE(page.ApplyContentLayout(a4->FindContentLayout("Bild mit Titel")));
    ASSERT_EQ(page.GetElementCount(), 2u);

    auto* photo = wxDynamicCast(page.GetElement(0), ImageElement);
    ASSERT_NE(photo, nullptr);
    photo->GetReference().SetSource(MakePicture(1200, 1340, wxColour(30, 110, 190)));
    auto* title = wxDynamicCast(page.GetElement(1), TextElement);
    ASSERT_NE(title, nullptr);
    title->GetTextBlock().SetText(wxString::FromUTF8("Sommer am See"));

    // The test keeps ownership of the graphic and the box only gets its address, so it has to
    // exist until both snapshots are taken.
    std::unique_ptr<Graphic> sun = DemoClipArt();
    ASSERT_NE(sun, nullptr);
    auto clipArt = std::make_unique<GraphicsElement>(&root, 1700, 150, 600, 600);
    clipArt->SetGraphic(sun.get());
    clipArt->SetAngle(15);
    page.AddElement(std::move(clipArt));

    auto framed = std::make_unique<TextElement>(&root, 300, 1900, 1200, 500);
    framed->SetBorderWidth(12);
    framed->SetBorderColour(wxColour(160, 40, 40));
    framed->GetTextBlock().SetText(wxString::FromUTF8("Ein Tag am Wasser, Möwen und Wind."));
    page.AddElement(std::move(framed));

    const wxSize size(640, 900);
    const wxImage editing = Snapshot(page, size, RenderPass::kEditor, "a4-pass1");
    const wxImage preview = Snapshot(page, size, RenderPass::kPreview, "a4-pass3");

    // The photo fills its frame in both views.
    const wxRect drawn = page.GetDrawnRect();
    const double s = page.GetScale();
    // Layout coordinates become pixels by scaling them and adding the drawn origin. The point
    // (600, 600) lies well to the left of the clip-art, which starts at 1700, so it shows the
    // photo's plain colour.
    const wxPoint inPhoto(drawn.x + int(600 * s), drawn.y + int(600 * s));
    EXPECT_EQ(Pixel(editing, inPhoto), wxColour(30, 110, 190));
    EXPECT_EQ(Pixel(preview, inPhoto), wxColour(30, 110, 190));
    // The framed text's border band.
    const wxPoint inBorder(drawn.x + int(300 * s) + 1, drawn.y + int(2100 * s));
    EXPECT_EQ(Pixel(preview, inBorder), wxColour(160, 40, 40));
}

TEST_F(PageDemoTest, HardcoverSpineAt80Pages)
{
    const PageLayout* a4 = Format("A4 hoch");
    ASSERT_NE(a4, nullptr);
    const Cover* hardcover = a4->FindCover("Hardcover");
    ASSERT_NE(hardcover, nullptr);
    PageTestRoot root(a4, hardcover);
    // The page count selects the spine variant, and the variant brings both the size and the
    // single text element checked next.
    Spine spine(&root, hardcover->FindSpineVariant(80));
    ASSERT_EQ(spine.GetSize(), wxSize(189, 3579));
    ASSERT_EQ(spine.GetElementCount(), 1u);
    auto* text = wxDynamicCast(spine.GetElement(0), TextElement);
    ASSERT_NE(text, nullptr);
    text->GetTextBlock().SetText(wxString::FromUTF8("Unser Jahr 2026"));
    spine.SetBackgroundColour(wxColour(20, 40, 80));
    text->GetTextBlock().SetColour(wxColour(250, 250, 250));

    // The area gets 60 x 980 pixels. The smaller ratio is 980 / 3579, about 0.27, so the height
    // decides the scale, and 189 layout pixels become about 52.
    const wxImage image =
        Snapshot(spine, wxSize(80, 1000), RenderPass::kPreview, "hardcover-spine-80");
    const wxRect drawn = spine.GetDrawnRect();
    // The probe sits close to the upper left corner, where it is meant to meet the background and
    // not a letter.
    EXPECT_EQ(Pixel(image, wxPoint(drawn.x + 2, drawn.y + 5)), wxColour(20, 40, 80));
}

} // namespace
