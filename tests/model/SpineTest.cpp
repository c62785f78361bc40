// The spine: geometry from its variant and the cover, spine texts, variant
// changes and the spine without a variant.

#include "model/Spine.h"

#include "model/BookNodeVisitor.h"
#include "model/GraphicsElement.h"
#include "model/ImageElement.h"
#include "model/TextElement.h"
#include "render/TextBlock.h"
#include "resources/SpineVariant.h"
#include "tests/model/PageTestRoot.h"
#include "tests/support/RecordingRenderContext.h"

#include <gtest/gtest.h>

#include <string>

namespace {

Frame TextFrame(unsigned width)
{
    Frame frame;
    frame.type = Frame::kText;
    frame.positionX = 0;
    frame.positionY = 59;
    frame.width = width;
    frame.height = 1382;
    return frame;
}

// A variant with one text frame as wide as the spine.
std::unique_ptr<SpineVariant> OneTextVariant(uint32_t pages, uint32_t width)
{
    auto variant = std::make_unique<SpineVariant>(pages, width, 1500);
    variant->AddFrame(TextFrame(width));
    return variant;
}

TextElement* OnlyText(Spine& spine)
{
    EXPECT_EQ(spine.GetElementCount(), 1u);
    return spine.GetElementCount() == 1 ? wxDynamicCast(spine.GetElement(0), TextElement)
                                        : nullptr;
}

// A spine text runs up the spine, centred both ways, with the vertical inset
// only.
void ExpectSpineText(TextElement* text)
{
    ASSERT_NE(text, nullptr);
    TextBlock& block = text->GetTextBlock();
    EXPECT_EQ(block.direction, 3);
    EXPECT_EQ(block.hAlign, TextBlock::kCentre);
    EXPECT_EQ(block.vAlign, TextBlock::kMiddle);
    EXPECT_FALSE(text->GetHorizontalInsetOn());
    EXPECT_TRUE(text->GetVerticalInsetOn());
}

TEST(SpineTest, VariantWithOneTextFrameGivesOneSpineText)
{
    PageTestRoot root; // hard cover: page height 1500, bleed 30, snap 15
    auto variant = OneTextVariant(40, 142);
    Spine spine(&root, variant.get());

    EXPECT_EQ(spine.GetVariant(), variant.get());
    EXPECT_EQ(spine.GetSize(), wxSize(142, 1500));
    EXPECT_EQ(spine.GetMargins(), Margins(0, 30, 0, 30));
    EXPECT_EQ(spine.GetSnapMargins(), Margins(0, 15, 0, 15));
    EXPECT_EQ(spine.GetPaddings(), Margins());
    EXPECT_EQ(spine.GetRangeMask(), 0);
    EXPECT_TRUE(spine.AllowsBackground());
    EXPECT_TRUE(spine.GetBackgroundElement()->GetHideWarning());
    EXPECT_EQ(spine.GetBackgroundElement()->GetSize(), wxSize(142, 1560));

    TextElement* text = OnlyText(spine);
    ExpectSpineText(text);
    EXPECT_EQ(text->GetRect(), wxRect(0, 59, 142, 1382));
    EXPECT_EQ(text->GetContainer(), &spine);
}

TEST(SpineTest, VariantChangesKeepTheTexts)
{
    PageTestRoot root;
    auto narrow = OneTextVariant(40, 142);
    auto wide = OneTextVariant(80, 189);
    Spine spine(&root, narrow.get());
    OnlyText(spine)->GetTextBlock().SetText("Unser Sommer");

    spine.SetVariant(wide.get());
    EXPECT_EQ(spine.GetSize(), wxSize(189, 1500));
    EXPECT_EQ(spine.GetBackgroundElement()->GetSize(), wxSize(189, 1560));
    TextElement* text = OnlyText(spine);
    ExpectSpineText(text);
    EXPECT_EQ(text->GetTextBlock().GetText(), "Unser Sommer");
    EXPECT_EQ(text->GetRect(), wxRect(0, 59, 189, 1382));

    // The variant already held, or none: the frames are not applied again.
    text->SetPosition(wxPoint(5, 6));
    spine.SetVariant(wide.get());
    spine.SetVariant(nullptr);
    EXPECT_EQ(spine.GetVariant(), wide.get());
    ASSERT_EQ(OnlyText(spine), text);
    EXPECT_EQ(text->GetPosition(), wxPoint(5, 6));
}

TEST(SpineTest, OnlyTextsAreSetUpAndNothingSnaps)
{
    PageTestRoot root;
    root.SwitchGridOn();
    auto variant = OneTextVariant(40, 142);
    Spine spine(&root, variant.get());

    wxPoint point(130, 130);
    spine.SnapPoint(point);
    EXPECT_EQ(point, wxPoint(130, 130));

    auto clipArt = std::make_unique<GraphicsElement>(&root, 3, 4, 50, 60);
    clipArt->SetAngle(30);
    clipArt->SetOpacity(40);
    Element* added = spine.AddElement(std::move(clipArt));
    EXPECT_EQ(added->GetRect(), wxRect(3, 4, 50, 60));
    EXPECT_EQ(added->GetAngle(), 30);
    EXPECT_EQ(added->GetOpacity(), 40);

    // A text the editor or the book reader adds is set up as well.
    auto text = std::make_unique<TextElement>(&root, 0, 0, 100, 800);
    text->GetTextBlock().hAlign = TextBlock::kLeft;
    ExpectSpineText(static_cast<TextElement*>(spine.AddElement(std::move(text))));
}

class SpineWalk : public BookNodeVisitor {
public:
    void VisitSpineBegin(Spine*) override { walk += '<'; }
    void VisitSpineEnd(Spine*) override { walk += '>'; }
    void VisitBackground(ImageElement*) override { walk += 'B'; }
    void VisitText(TextElement*) override { walk += 'T'; }
    void VisitGraphics(GraphicsElement*) override { walk += 'G'; }
    std::string walk;
};

// A layflat cover may have no spine width for the page count: the spine is
// then 0 wide and empty, and takes a variant later.
TEST(SpineTest, SpineWithoutVariant)
{
    PageTestRoot root;
    Spine spine(&root, nullptr);
    EXPECT_EQ(spine.GetVariant(), nullptr);
    EXPECT_EQ(spine.GetSize(), wxSize(0, 1500));
    EXPECT_EQ(spine.GetElementCount(), 0u);
    spine.Place(wxRect(0, 0, 100, 100));
    RecordingRenderContext context;
    for (RenderPass pass : kRenderPasses)
        EXPECT_TRUE(spine.Render(context, pass));

    SpineWalk empty;
    spine.Accept(empty);
    EXPECT_EQ(empty.walk, "<B>");

    auto variant = OneTextVariant(0, 94);
    spine.SetVariant(variant.get());
    EXPECT_EQ(spine.GetSize(), wxSize(94, 1500));
    ExpectSpineText(OnlyText(spine));
    spine.AddElement(std::make_unique<GraphicsElement>(&root, 0, 0, 5, 5));

    SpineWalk walk;
    spine.Accept(walk);
    EXPECT_EQ(walk.walk, "<TGB>");
}

} // namespace
