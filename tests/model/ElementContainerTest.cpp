// The element list of a container, frame sets and content layouts, hit
// tests, visiting and the container's drawing order, on pages.

#include "model/ElementContainer.h"

#include "model/BookNodeVisitor.h"
#include "model/BookPage.h"
#include "model/GraphicsElement.h"
#include "model/ImageElement.h"
#include "model/TextElement.h"
#include "render/TextBlock.h"
#include "resources/ContentLayout.h"
#include "resources/FrameSet.h"
#include "tests/model/ModelTestHelpers.h"
#include "tests/model/PageTestRoot.h"
#include "tests/support/RecordingRenderContext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Builds pages under a fresh PageTestRoot, changes them through the container's calls and compares
// the resulting element list, owners and return values. Boxes are told apart by pointer or by the
// width of the picture they show: Photo puts a number in as that width and PictureWidth reads it
// back. Frame sets come from MakeFrame and reach a page directly or through a content layout.
// Tests that depend on coordinates call Place first, because it fixes the scale for hit testing
// and drawing.
Frame MakeFrame(Frame::Type type, int x, int y, unsigned w, unsigned h, unsigned angle = 0)
{
    Frame frame;
    frame.type = type;
    frame.positionX = x;
    frame.positionY = y;
    frame.width = w;
    frame.height = h;
    frame.angle = angle;
    return frame;
}

// An image box showing a picture of the given width, so a test can tell
// which picture moved where.
std::unique_ptr<ImageElement> Photo(BookRoot* root, int pictureWidth)
{
    // The box itself has the same position and size for each photo, so after a frame set is
    // applied a changed rectangle can only come from the frame, while the picture width still
    // tells which photo it is.
    auto element = std::make_unique<ImageElement>(root, 0, 0, 100, 100);
    element->GetReference().SetSource(MakePicture(pictureWidth, 10));
    return element;
}

// Reads back the number given to Photo. A null element, another element type or an image box
// without a picture gives -1, which no test uses as a width, so a wrong element fails the
// comparison instead of crashing the test.
int PictureWidth(Element* element)
{
    auto* image = wxDynamicCast(element, ImageElement);
    if (!image || !image->GetReference().GetSource())
        return -1;
    return image->GetReference().GetSource()->GetSize().x;
}

TEST(ElementContainerTest, FrameSetMovesPicturesInOrderAndKeepsClipArt)
{
    PageTestRoot root;
    BookPage page(&root);
    // Clip-art goes in before and between the photos on purpose. Ending up at indexes 3 and 4 then
    // shows that it was moved behind the framed boxes, not merely left where it was.
    Element* clipArt = page.AddElement(std::make_unique<GraphicsElement>(&root, 5, 6, 50, 60));
    page.AddElement(Photo(&root, 11));
    page.AddElement(Photo(&root, 12));
    Element* secondClipArt =
        page.AddElement(std::make_unique<GraphicsElement>(&root, 7, 8, 70, 80));
    page.AddElement(Photo(&root, 13));

    FrameSet frames(kRangeAll);
    frames.AddFrame(MakeFrame(Frame::kImage, 10, 20, 300, 200));
    frames.AddFrame(MakeFrame(Frame::kText, 10, 300, 300, 100));
    // The turned frame keeps its unturned rectangle: the box is expected at 200 x 250 with the
    // angle 90 stored beside it, not with width and height swapped.
    frames.AddFrame(MakeFrame(Frame::kImage, 400, 20, 200, 250, 90));
    ASSERT_TRUE(page.ApplyFrameSet(frames));

    // The frames in frame order, the third picture dropped, a new empty text
    // box; the clip-art stays on top in its old order (a layout change must
    // not lose the user's clip-art).
    ASSERT_EQ(page.GetElementCount(), 5u);
    EXPECT_EQ(PictureWidth(page.GetElement(0)), 11);
    EXPECT_EQ(page.GetElement(0)->GetRect(), wxRect(10, 20, 300, 200));
    auto* text = wxDynamicCast(page.GetElement(1), TextElement);
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->IsEmpty());
    EXPECT_EQ(text->GetRect(), wxRect(10, 300, 300, 100));
    EXPECT_EQ(PictureWidth(page.GetElement(2)), 12);
    EXPECT_EQ(page.GetElement(2)->GetRect(), wxRect(400, 20, 200, 250));
    EXPECT_EQ(page.GetElement(2)->GetAngle(), 90);
    EXPECT_EQ(page.GetElement(3), clipArt);
    EXPECT_EQ(page.GetElement(4), secondClipArt);
    EXPECT_EQ(clipArt->GetRect(), wxRect(5, 6, 50, 60));
    // Rebuilding the list must leave each element pointing back to this page, the moved ones and
    // the newly made text box alike.
    for (const auto& element : page.GetElements())
        EXPECT_EQ(element->GetContainer(), &page);
}

// Covers both mismatches at once. There are two texts for one text frame, so "Erster" is kept and
// "Zweiter" is dropped, and an image frame with no picture to take, which becomes an empty image
// box. The list follows the frame order, so the text ends up at index 1 although no photo came
// before it.
TEST(ElementContainerTest, FrameSetKeepsTextsAndFillsEmptyFrames)
{
    PageTestRoot root;
    BookPage page(&root);
    auto first = std::make_unique<TextElement>(&root, 0, 0, 10, 10);
    first->GetTextBlock().SetText("Erster");
    auto second = std::make_unique<TextElement>(&root, 0, 0, 10, 10);
    second->GetTextBlock().SetText("Zweiter");
    page.AddElement(std::move(first));
    page.AddElement(std::move(second));

    FrameSet frames(kRangeAll);
    frames.AddFrame(MakeFrame(Frame::kImage, 0, 0, 100, 100));
    frames.AddFrame(MakeFrame(Frame::kText, 1, 2, 30, 40));
    ASSERT_TRUE(page.ApplyFrameSet(frames));

    ASSERT_EQ(page.GetElementCount(), 2u);
    auto* image = wxDynamicCast(page.GetElement(0), ImageElement);
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(image->IsEmpty());
    auto* text = wxDynamicCast(page.GetElement(1), TextElement);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetTextBlock().GetText(), "Erster");
    EXPECT_EQ(text->GetRect(), wxRect(1, 2, 30, 40));

    // An empty frame set empties the page of pictures and texts.
    ASSERT_TRUE(page.ApplyFrameSet(FrameSet(kRangeAll)));
    EXPECT_EQ(page.GetElementCount(), 0u);
}

TEST(ElementContainerTest, ContainerThatIsNotEditableRefusesEveryChange)
{
    PageTestRoot root;
    BookPage page(&root);
    Element* photo = page.AddElement(Photo(&root, 11));
    Element* clipArt = page.AddElement(std::make_unique<GraphicsElement>(&root, 1, 2, 3, 4));
    // The lock comes after the two AddElement calls, since a locked page would refuse them as
    // well.
    page.SetEditable(false);

    FrameSet frames(kRangeAll);
    frames.AddFrame(MakeFrame(Frame::kText, 10, 300, 300, 100));
    EXPECT_FALSE(page.ApplyFrameSet(frames));
    EXPECT_FALSE(page.ApplyContentLayout(&root.GetPageLayout()->GetSampleContentLayout()));
    EXPECT_EQ(page.AddElement(Photo(&root, 12)), nullptr);
    EXPECT_EQ(page.RemoveElement(photo), nullptr);
    EXPECT_TRUE(page.RemoveAllElements().empty());
    // With two elements, moving the photo to index 1 would be a valid move on an editable page, so
    // the -1 comes from the lock and not from a bad index.
    EXPECT_EQ(page.MoveElement(photo, 1), -1);
    EXPECT_FALSE(page.SetBackgroundColour(wxColour(1, 2, 3)));
    EXPECT_FALSE(page.SetBackgroundImage(MakePicture(5, 5).get()));

    // The return values alone would not show a half-done change, so the list, the rectangle and
    // the background are compared with their state before the lock.
    ASSERT_EQ(page.GetElementCount(), 2u);
    EXPECT_EQ(page.GetElement(0), photo);
    EXPECT_EQ(page.GetElement(1), clipArt);
    EXPECT_EQ(photo->GetRect(), wxRect(0, 0, 100, 100));
    EXPECT_EQ(page.IndexOfElement(clipArt), 1);
    EXPECT_EQ(page.GetBackgroundColour(), wxColour(255, 255, 255));
    EXPECT_TRUE(page.GetBackgroundElement()->IsEmpty());
    // Not editable counts as complete, even when empty and white.
    EXPECT_TRUE(page.IsComplete());
}

TEST(ElementContainerTest, BackgroundGuards)
{
    PageTestRoot root;
    BookPage page(&root);
    PrintableArea& area = page; // the guards hold through the base too
    // A default-made wxColour is not a valid colour. It must be refused and leave the white
    // background as it was.
    EXPECT_FALSE(area.SetBackgroundColour(wxColour()));
    EXPECT_EQ(page.GetBackgroundColour(), wxColour(255, 255, 255));
    EXPECT_FALSE(area.SetBackgroundImage(nullptr));
    EXPECT_TRUE(area.SetBackgroundImage(MakePicture(5, 5).get()));
    EXPECT_FALSE(page.GetBackgroundElement()->IsEmpty());
    // Colour and picture exclude each other here: setting a valid colour empties the background
    // element, which nevertheless stays in place and still belongs to the page.
    EXPECT_TRUE(area.SetBackgroundColour(wxColour(9, 8, 7)));
    EXPECT_TRUE(page.GetBackgroundElement()->IsEmpty());
    EXPECT_EQ(page.GetBackgroundElement()->GetContainer(), &page);
}

// The target index counts in the list after the element has been taken out. Moving a from 0 to 2
// in "abcd" leaves "bcd", and inserting at 2 puts it before d: "bcad", answer 2. With target 4 the
// shortened list has only 3 entries, so a is appended and the answer is 3, the index it really
// got.
TEST(ElementContainerTest, MoveElement)
{
    struct Case {
        int from;
        int to;
        int answer;
        const char* order;
    };
    const Case kCases[] = {
        {0, -1, 3, "bcda"},  // negative: appended
        {0, 4, 3, "bcda"},   // beyond the end: appended
        {0, 100, 3, "bcda"},
        {3, 0, 0, "dabc"},
        {0, 2, 2, "bcad"},   // before the element now at 2 (d)
        {1, 1, 1, "abcd"},
        {2, 3, 3, "abdc"},   // the end of the shortened list
    };
    for (const Case& c : kCases) {
        PageTestRoot root;
        BookPage page(&root);
        std::vector<Element*> elements;
        for (int i = 0; i < 4; ++i)
            elements.push_back(page.AddElement(Photo(&root, 'a' + i)));
        // The picture widths are the character codes of a to d, so the order can be read back
        // below as a string. Each case starts with a new page because a move changes the order.
        EXPECT_EQ(page.MoveElement(elements[size_t(c.from)], c.to), c.answer)
            << c.from << " to " << c.to;
        std::string order;
        for (const auto& element : page.GetElements())
            order += char(PictureWidth(element.get()));
        EXPECT_EQ(order, c.order) << c.from << " to " << c.to;
        EXPECT_EQ(elements[size_t(c.from)]->GetContainer(), &page);
    }
}

TEST(ElementContainerTest, RemovingHandsTheElementBack)
{
    PageTestRoot root;
    BookPage page(&root);
    BookPage other(&root);
    Element* a = page.AddElement(Photo(&root, 1));
    Element* b = page.AddElement(Photo(&root, 2));
    Element* stranger = other.AddElement(Photo(&root, 3));

    // An element of another page is refused and keeps its own container. The same holds for moving
    // it or asking for its index, which answer -1.
    EXPECT_EQ(page.RemoveElement(stranger), nullptr);
    EXPECT_EQ(stranger->GetContainer(), &other);
    EXPECT_EQ(page.RemoveElement(nullptr), nullptr);
    EXPECT_EQ(page.MoveElement(stranger, 0), -1);
    EXPECT_EQ(page.IndexOfElement(stranger), -1);

    // The returned pointer now owns the element and keeps it alive, so a may still be used below.
    // Its container is cleared, and b moves up to index 0.
    std::unique_ptr<Element> removed = page.RemoveElement(a);
    ASSERT_EQ(removed.get(), a);
    EXPECT_EQ(a->GetContainer(), nullptr);
    EXPECT_EQ(page.IndexOfElement(b), 0);
    EXPECT_EQ(page.AddElement(nullptr), nullptr);

    ElementList all = other.RemoveAllElements();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].get(), stranger);
    EXPECT_EQ(stranger->GetContainer(), nullptr);
    EXPECT_EQ(other.GetElementCount(), 0u);
}

// The frame's x tells which set was used: 1 for left, 2 for right. The last page takes the left
// set and the first page the right one. A front cover matches neither, so the call fails and the
// page stays empty. Kind 0 matches both and gets the left set, which was added first.
TEST(ElementContainerTest, ContentLayoutTakesTheFrameSetOfThePageKind)
{
    PageTestRoot root;
    ContentLayout layout("Zwei", "Zwei", "");
    auto left = std::make_unique<FrameSet>(kRangeContentLeft);
    left->AddFrame(MakeFrame(Frame::kImage, 1, 0, 10, 10));
    auto right = std::make_unique<FrameSet>(kRangeContentRight);
    right->AddFrame(MakeFrame(Frame::kImage, 2, 0, 10, 10));
    layout.AddFrameSet(std::move(left));
    layout.AddFrameSet(std::move(right));

    struct Case {
        int kind;
        bool applied;
        int x;
    };
    const Case kCases[] = {
        {kPageLeft, true, 1}, {kPageLast, true, 1}, {kPageRight, true, 2},
        {kPageFirst, true, 2}, {kPageFrontCover, false, 0},
        {0, true, 1}, // not yet placed: every frame set serves it
    };
    for (const Case& c : kCases) {
        BookPage page(&root);
        page.SetPageKind(c.kind);
        EXPECT_EQ(page.ApplyContentLayout(&layout), c.applied) << c.kind;
        if (c.applied) {
            ASSERT_EQ(page.GetElementCount(), 1u);
            EXPECT_EQ(page.GetElement(0)->GetPosition().x, c.x) << c.kind;
        } else {
            EXPECT_EQ(page.GetElementCount(), 0u);
        }
    }
    BookPage page(&root);
    EXPECT_FALSE(page.ApplyContentLayout(nullptr));
}

// Overrides a single callback, so the other node kinds fall to the base class and must pass
// without effect.
class ImageOnlyVisitor : public BookNodeVisitor {
public:
    void VisitImage(ImageElement* image) override { images.push_back(image); }
    std::vector<ImageElement*> images;
};

// Writes one letter per visited node, so a whole visit can be compared as one string.
class OrderVisitor : public BookNodeVisitor {
public:
    void VisitBackground(ImageElement*) override { order += 'B'; }
    void VisitText(TextElement*) override { order += 'T'; }
    void VisitImage(ImageElement*) override { order += 'I'; }
    void VisitGraphics(GraphicsElement*) override { order += 'G'; }
    std::string order;
};

TEST(ElementContainerTest, VisitorsSeeElementsThenBackground)
{
    PageTestRoot root;
    BookPage page(&root);
    // The background is an ImageElement too. Given a picture, it would turn up as a third entry in
    // the image visitor if it were reported through VisitImage instead of VisitBackground.
    page.SetBackgroundImage(MakePicture(5, 5).get());
    Element* first = page.AddElement(Photo(&root, 1));
    page.AddElement(std::make_unique<TextElement>(&root, 0, 0, 10, 10));
    page.AddElement(std::make_unique<GraphicsElement>(&root, 0, 0, 10, 10));
    Element* second = page.AddElement(Photo(&root, 2));

    ImageOnlyVisitor images;
    page.Accept(images);
    ASSERT_EQ(images.images.size(), 2u);
    EXPECT_EQ(images.images[0], first);
    EXPECT_EQ(images.images[1], second);

    OrderVisitor order;
    page.Accept(order);
    EXPECT_EQ(order.order, "ITGIB");
}

TEST(ElementContainerTest, HitTestAnswersTheTopmostElement)
{
    PageTestRoot root;
    BookPage page(&root);
    auto lower = std::make_unique<ImageElement>(&root, 100, 100, 300, 300);
    auto upper = std::make_unique<ImageElement>(&root, 200, 200, 300, 300);
    Element* a = page.AddElement(std::move(lower));
    Element* b = page.AddElement(std::move(upper));
    // Points are in placed coordinates, so the boxes shrink by half: the lower one covers 50 to
    // 200 and the upper one 100 to 250 in both directions. Thus (60, 60) meets only the lower box
    // and (150, 150) lies in both.
    page.Place(wxRect(0, 0, 500, 700)); // scale 0.5

    struct Case {
        wxPoint point;
        VisibleBookNode* hit;
    };
    const Case kCases[] = {
        {{60, 60}, a},        // only the lower box
        {{150, 150}, b},      // both: the later one lies on top
        {{10, 10}, &page},    // the page itself
        {{499, 699}, &page},
        {{500, 10}, nullptr}, // right edge lies outside
        {{-1, 10}, nullptr},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(page.HitTest(c.point), c.hit) << c.point.x << "," << c.point.y;
}

// A new white page is incomplete, and a text box without any text is already enough to complete
// it. The page also acts as its own container, with no offset and its full size as extent.
TEST(ElementContainerTest, CompleteWhenItHoldsSomething)
{
    PageTestRoot root;
    BookPage page(&root);
    EXPECT_FALSE(page.IsComplete());
    page.AddElement(std::make_unique<TextElement>(&root, 0, 0, 10, 10));
    EXPECT_TRUE(page.IsComplete());
    EXPECT_EQ(page.GetContainer(), &page);
    EXPECT_EQ(page.GetContainerOffset(), wxPoint(0, 0));
    EXPECT_EQ(page.GetContainerExtent(), page.GetSize());
}

TEST(ElementContainerTest, ElementsAreDrawnClippedAndTurned)
{
    PageTestRoot root;
    BookPage page(&root);
    Element* turned = page.AddElement(std::make_unique<ImageElement>(&root, 100, 200, 300, 400));
    turned->SetAngle(90);
    // Placed at 1000 x 1400 the scale is 1, so the expected numbers below are page units.
    page.Place(wxRect(0, 0, 1000, 1400));

    RecordingRenderContext context;
    ASSERT_TRUE(page.Render(context, RenderPass::kPreview));

    const auto clips = context.CallsNamed("SetClippingRect");
    // The bleed is 20 at the top, right and bottom and none at the left: 1000 + 20 wide, 1400 + 2
    // * 20 high, starting at y = -20.
    ASSERT_FALSE(clips.empty());
    // Content is drawn into the outer rectangle (trim plus bleed).
    EXPECT_EQ(clips[0].rects.at(0), wxRect(0, -20, 1020, 1440));
    const auto turns = context.CallsNamed("Rotate");
    ASSERT_FALSE(turns.empty());
    // The element's angle is in degrees, the context's in radians. The turn is about the centre of
    // the box: 100 + 300 / 2 = 250 and 200 + 400 / 2 = 400.
    EXPECT_NEAR(turns[0].numbers.at(0), M_PI / 2, 1e-9);
    EXPECT_EQ(turns[0].points.at(0), wxRealPoint(250, 400));
    // Rendering must undo its own clipping and matrix changes, or whatever is drawn next into the
    // same context would be shifted or cut off.
    EXPECT_TRUE(context.matrixStack.empty());
    EXPECT_FALSE(context.clipping);
}

} // namespace
