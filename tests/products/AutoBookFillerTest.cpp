// Filling a new photo book from pictures on real books of the staged demo
// formats, with a layout table of the test format "Auto" (its frame sets only
// give positions and orientations).
#include "foundation/Arithmetic.h"
#include "model/Book.h"
#include "model/BookRoot.h"
#include "model/ElementContainer.h"
#include "model/FacingPages.h"
#include "model/ImageElement.h"
#include "model/Spine.h"
#include "model/TextElement.h"
#include "products/AutoBookFiller.h"
#include "products/ContentLayoutTable.h"
#include "products/ProductSettings.h"
#include "render/ImageReference.h"
#include "render/RotatedImageProxy.h"
#include "render/TextBlock.h"
#include "resources/ContentLayout.h"
#include "resources/PageLayoutMap.h"

#include "tests/products/AutoBookFixtures.h"

#include <gtest/gtest.h>

namespace {

// Tests share one layout table and one ProductSettings. SetUp creates an automatic hardcover book;
// a test that needs a fixed number of pages turns `automatic` off, sets pageCount and calls
// CreateBook again before it asks for the root or a page.
class AutoBookFillerTest : public testing::Test {
protected:
    void SetUp() override
    {
        format = MakeAutoFormat();
        table.Build(*format->Find("Auto"));
        settings.Init(0);
        settings.layoutName = "A4 hoch";
        settings.coverName = "Hardcover";
        settings.automatic = true;
        ASSERT_NE(settings.CreateBook(), nullptr);
    }
    void TearDown() override { settings.Release(); }

    // Reads settings.book on every call, so it follows the book of the latest CreateBook.
    BookRoot* Root() const { return settings.book->GetRoot(); }

    // The picture a box shows, or null.
    static ImageProxy* PictureOf(ImageElement& box)
    {
        // The box's source is a rotation wrapper around the picture; unwrapping it lets tests
        // compare by pointer with what MakePictures returned.
        RotatedImageProxy* source = box.GetReference().GetSource();
        return source ? source->GetWrapped() : nullptr;
    }
    static ImageProxy* BackgroundOf(ElementContainer& page)
    {
        return PictureOf(*page.GetBackgroundElement());
    }
    // Keeps the order of the container's elements, which lets a test match box b to frame b of a
    // frame set.
    static std::vector<ImageElement*> ImageBoxes(ElementContainer& container)
    {
        std::vector<ImageElement*> boxes;
        for (const auto& element : container.GetElements())
            if (auto* box = dynamic_cast<ImageElement*>(element.get()))
                boxes.push_back(box);
        return boxes;
    }

    // Declared before the table, so it is destroyed after the table that was built from its
    // layouts.
    std::unique_ptr<PageLayoutMap> format;
    ContentLayoutTable table;
    ProductSettings settings;
};

// Fills a 20-page book from 60 pictures under three seeds and checks the pages, the covers and the
// spine. The exact layouts depend on the random draws, so only bounds on the number of placed
// pictures are tested.
TEST_F(AutoBookFillerTest, FillsEveryPageThatGetsPictures)
{
    std::string kinds;
    // Gives PLLPLL and so on: 20 portraits and 40 landscapes, with a portrait at index 0.
    for (int k = 0; k < 60; ++k)
        kinds += k % 3 == 0 ? 'P' : 'L';
    const auto pictures = MakePictures(kinds);
    for (uint64_t seed : {1u, 2u, 3u}) {
        // This filler is given no draw function, unlike most others here, so the seed makes a run
        // repeatable. Each seed also gets a book of its own, as Fill changes the book.
        SeedRandomIntForTesting(seed);
        ASSERT_NE(settings.CreateBook(), nullptr);
        AutoBookFiller filler(table, Borrow(pictures));
        filler.Fill(*settings.book, "Sommer am Meer", 20, {});
        EXPECT_EQ(Root()->GetPageCount(), 20u);
        EXPECT_TRUE(Root()->GetAutoLayout());
        size_t placed = 0;
        for (unsigned s = 0; s < Root()->GetSpreadCount(); ++s) {
            FacingPages* spread = Root()->GetSpread(s);
            for (ImageElement* box : ImageBoxes(*spread->GetContainer()))
                placed += PictureOf(*box) ? 1 : 0;
        }
        // More than 20 on 20 pages means that some page took several pictures; the upper bound is
        // the number of pictures supplied.
        EXPECT_GT(placed, 20u);
        EXPECT_LE(placed, 60u);
        // The cover pictures and the title on the spine.
        FacingPages* cover = Root()->GetCoverSpread();
        ASSERT_NE(cover, nullptr);
        EXPECT_NE(BackgroundOf(*cover->GetRightPage()), nullptr);
        // The left cover page is the back. The very first picture must not appear there, while a
        // back without a picture would pass.
        EXPECT_NE(BackgroundOf(*cover->GetLeftPage()), pictures[0].get());
        ASSERT_NE(Root()->GetSpine(), nullptr);
        bool titled = false;
        for (const auto& element : Root()->GetSpine()->GetElements())
            if (auto* text = dynamic_cast<TextElement*>(element.get()))
                titled = text->GetTextBlock().GetText() == "Sommer am Meer";
        EXPECT_TRUE(titled);
    }
}

// The book already has its 24 pages when Fill is asked for 20, so the requested count works as a
// minimum: pages are neither added nor removed.
TEST_F(AutoBookFillerTest, ACountBelowTheBooksAddsNoPage)
{
    settings.automatic = false;
    settings.pageCount = 24;
    ASSERT_NE(settings.CreateBook(), nullptr);
    const unsigned before = Root()->GetPageCount();
    const auto pictures = MakePictures("LLLL");
    AutoBookFiller filler(table, Borrow(pictures), ConstantDraw(0));
    filler.Fill(*settings.book, "", 20, {});
    EXPECT_EQ(Root()->GetPageCount(), before);
}

TEST_F(AutoBookFillerTest, ChoosesFewerPicturesWhenNoLayoutMatches)
{
    struct Case {
        const char* pictures;
        size_t first;
        uint32_t count;
        int32_t draw;
        const char* layout; // "" for none
    };
    // The landscapes and portraits among `count` pictures from `first` must match a layout's boxes
    // exactly; otherwise the last picture is dropped and the rest counted again. "LLLP" thus goes
    // from 3 + 1 to 3 + 0 to 2 + 0 and ends at "LL", never trying "LP". The draw chooses among
    // equal matches. "Titelseite" also has one wide box, but as the highest draw yields "L2", that
    // grouped layout is not among the entries.
    const Case kCases[] = {
        {"LLL", 0, 3, 0, "LL"},      // no three-landscape layout
        {"PP", 0, 2, 0, "P"},        // no two-portrait layout: one fewer, counted again
        {"LLLP", 0, 4, 0, "LL"},     // 3 + 1 and 3 + 0 have no layout, 2 + 0 has
        {"PLPL", 0, 4, 0, "LLPP"},   // the mix counts, not the order
        {"LLPP", 0, 4, 32767, "LLPP"},
        {"LLLLP", 4, 4, 0, "P"},     // only the last picture remains
        {"L", 0, 1, 0, "L"},         // the first of two entries ...
        {"L", 0, 1, 32767, "L2"},    // ... and the last one, never beyond
        {"LL", 2, 2, 0, ""},         // nothing remains
        {"LL", 0, 0, 0, ""},         // below the minimum
    };
    for (const Case& c : kCases) {
        const auto pictures = MakePictures(c.pictures);
        AutoBookFiller filler(table, Borrow(pictures), ConstantDraw(c.draw));
        // A null layout is the valid answer when no picture remains or the count is zero; it is
        // compared as an empty name.
        const ContentLayout* layout = filler.ChooseContentLayout(c.first, c.count);
        EXPECT_EQ(layout ? layout->GetName() : wxString(), c.layout) << c.pictures << " " << c.count;
    }
}

// One cursor looks for landscapes and one for portraits, both starting at the same picture. Each
// box takes the next picture of its own orientation, and FillPage returns the index after the
// further cursor, where the next page would start.
TEST_F(AutoBookFillerTest, FillPagePlacesOrientationsThroughTwoCursors)
{
    settings.automatic = false;
    settings.pageCount = 2;
    ASSERT_NE(settings.CreateBook(), nullptr);
    ElementContainer& page = *Root()->GetSpread(0)->GetContainer();
    const FrameSet* fourBoxes =
        format->Find("Auto")->FindContentLayout("LLPP")->FindFrameSet(kRangeLeft);
    struct Case {
        const char* pictures;
        // The pictures of the boxes wide1, wide2, tall1, tall2 (-1: none).
        int expected[4];
        size_t next;
    };
    // In "PLPL" the wide boxes take 1 and 3 and the tall ones 0 and 2. In "LLLPP" the wide boxes
    // are full after 0 and 1, the tall ones take 3 and 4, and the result is 5, so picture 2 is
    // left behind.
    const Case kCases[] = {
        {"PLPL", {1, 3, 0, 2}, 4},
        {"LLLPP", {0, 1, 3, 4}, 5},   // the portrait cursor passes the landscapes
        {"LP", {0, -1, 1, -1}, 2},    // too few pictures leave boxes empty
    };
    for (const Case& c : kCases) {
        const auto pictures = MakePictures(c.pictures);
        AutoBookFiller filler(table, Borrow(pictures), ConstantDraw(0));
        // Both lists are empty, so there is nothing to reuse and FillPage has to create its four
        // boxes.
        std::vector<ImageElement*> images;
        std::vector<TextElement*> texts;
        // Boxes of the previous case would otherwise be counted too. Removing index 0 each time
        // works because the remaining elements move down.
        while (page.GetElementCount() > 0)
            page.RemoveElement(page.GetElement(0));
        EXPECT_EQ(filler.FillPage(0, page, fourBoxes, {0, 0}, 1, 1, images, texts), c.next);
        const auto boxes = ImageBoxes(page);
        // Must stop the test on a mismatch, since the loop below indexes four boxes.
        ASSERT_EQ(boxes.size(), 4u);
        for (int b = 0; b < 4; ++b) {
            ImageProxy* want = c.expected[b] < 0 ? nullptr : pictures[c.expected[b]].get();
            EXPECT_EQ(PictureOf(*boxes[b]), want) << c.pictures << " box " << b;
        }
    }
}

// The page starts with one text box and three image boxes, while the frame set asks for one of
// each. The text box and the first image box must be the same objects afterwards, moved to their
// frames, and the other two image boxes must be gone.
TEST_F(AutoBookFillerTest, FillPageReusesBoxesAndDeletesTheRest)
{
    settings.automatic = false;
    settings.pageCount = 2;
    ASSERT_NE(settings.CreateBook(), nullptr);
    ElementContainer& page = *Root()->GetSpread(0)->GetContainer();
    while (page.GetElementCount() > 0)
        page.RemoveElement(page.GetElement(0));
    auto* text = static_cast<TextElement*>(
        page.AddElement(std::make_unique<TextElement>(Root(), 5, 5, 50, 20)));
    text->GetTextBlock().SetText("bleibt");
    std::vector<ImageElement*> images;
    for (int k = 0; k < 3; ++k)
        images.push_back(static_cast<ImageElement*>(
            page.AddElement(std::make_unique<ImageElement>(Root(), 10 * k, 0, 10, 10))));
    // Kept apart from the list to check the identity of the box after FillPage has worked through
    // `images`.
    ImageElement* firstImage = images[0];
    std::vector<TextElement*> texts{text};

    FrameSet frames(kRangeAll);
    // The type stays at its default, for which FillPage takes a box from `texts`.
    Frame title;
    title.positionX = 100;
    title.positionY = 500;
    title.width = 600;
    title.height = 80;
    frames.AddFrame(title);
    // Copied from the title, so x = 100 and width = 600 are shared and only the type, y and height
    // differ.
    Frame picture = title;
    picture.type = Frame::kImage;
    picture.positionY = 50;
    picture.height = 400;
    frames.AddFrame(picture);

    const auto pictures = MakePictures("L");
    AutoBookFiller filler(table, Borrow(pictures), ConstantDraw(0));
    // The offset {7, 0} is added to each frame's position: x becomes 100 + 7 = 107, while y stays
    // at 500 and 50. The one picture is used, so the next index is 1.
    EXPECT_EQ(filler.FillPage(0, page, &frames, {7, 0}, 1, 1, images, texts), 1u);
    ASSERT_EQ(page.GetElementCount(), 2u); // two image boxes were left over
    EXPECT_EQ(page.GetElement(0), text);
    EXPECT_EQ(text->GetTextBlock().GetText(), "bleibt");
    EXPECT_EQ(text->GetRect(), wxRect(107, 500, 600, 80));
    EXPECT_EQ(page.GetElement(1), firstImage);
    EXPECT_EQ(firstImage->GetRect(), wxRect(107, 50, 600, 400));
    EXPECT_EQ(PictureOf(*firstImage), pictures[0].get());
}

// The front searches upwards from a third of the list, the back downwards from two thirds, each
// for a picture in the orientation of the page. The back stops before index 0.
TEST_F(AutoBookFillerTest, CoverPicturesNeverPutTheFirstOnTheBack)
{
    struct Case {
        const char* pictures;
        bool landscapePage;
        bool front;
        int expected; // -1: none
    };
    // With six pictures the front starts at 2 and the back at 4. Landscapes are at 0, 2 and 4 and
    // match at once; for a portrait page the front moves up to 3 and the back down to 3.
    const Case kCases[] = {
        {"LPLPLP", true, true, 2},   // from a third upwards
        {"LPLPLP", false, true, 3},
        {"LPLPLP", true, false, 4},  // from two thirds downwards
        {"LPLPLP", false, false, 3},
        {"LPP", true, false, -1},    // only index 0 would match
        {"L", true, false, -1},
        {"", true, true, -1},
    };
    for (const Case& c : kCases) {
        const auto pictures = MakePictures(c.pictures);
        AutoBookFiller filler(table, Borrow(pictures));
        const wxSize size = c.landscapePage ? wxSize(1200, 800) : wxSize(800, 1200);
        ImageProxy* want = c.expected < 0 ? nullptr : pictures[c.expected].get();
        EXPECT_EQ(filler.FindCoverImage(size, c.front), want) << c.pictures;
    }
}

// Backgrounds are listed as left and right neighbours: an even index for the left page, the
// following odd one for the right. A single entry serves both sides, and an empty list leaves the
// page without a picture.
TEST_F(AutoBookFillerTest, RandomBackgroundsComeInPairs)
{
    settings.automatic = false;
    settings.pageCount = 2;
    ASSERT_NE(settings.CreateBook(), nullptr);
    ElementContainer& page = *Root()->GetSpread(0)->GetContainer();
    const auto designs = MakePictures("LLLL");
    const auto all = Borrow(designs);
    struct Case {
        size_t entries;
        int32_t draw;
        int left, right; // -1: none
    };
    // Four entries make two pairs, so the highest draw gives the second pair, 2 and 3. Three
    // entries make only one pair, and the same draw stays at 0 and 1.
    const Case kCases[] = {
        {0, 0, -1, -1}, {1, 0, 0, 0}, {2, 32767, 0, 1},
        {3, 32767, 0, 1}, // the odd last entry is never used
        {4, 0, 0, 1},     {4, 32767, 2, 3},
    };
    for (const Case& c : kCases) {
        const std::vector<ImageProxy*> list(all.begin(), all.begin() + c.entries);
        for (bool right : {false, true}) {
            // Left and right are separate calls that each draw; the constant draw makes both land
            // in the same pair.
            PickRandomBackground(page, list, right, ConstantDraw(c.draw));
            const int index = right ? c.right : c.left;
            EXPECT_EQ(BackgroundOf(page), index < 0 ? nullptr : all[index])
                << c.entries << (right ? " right" : " left");
        }
    }
}

// A picture that does not match the page's proportions is cropped: a wide one keeps its left part,
// a tall one its bottom part. The crop origin is measured in the picture's pixels.
TEST_F(AutoBookFillerTest, BackgroundShowsTheLeftOrBottomPart)
{
    settings.automatic = false;
    settings.pageCount = 2;
    ASSERT_NE(settings.CreateBook(), nullptr);
    ElementContainer& page = *Root()->GetSpread(0)->GetContainer();
    const wxSize box = page.GetOuterSize();
    ASSERT_GT(box.x, 0);

    SizedProxy wide(wxSize(box.x * 4, box.y), 1);
    SetPageBackground(page, &wide);
    // Taken once and read after every later call, so the background element must stay the same
    // object while its picture changes.
    ImageReference& reference = page.GetBackgroundElement()->GetReference();
    EXPECT_EQ(reference.GetCropOrigin(), wxPoint(0, 0));

    SizedProxy tall(wxSize(box.x, box.y * 4), 1);
    SetPageBackground(page, &tall);
    EXPECT_EQ(reference.GetCropOrigin().x, 0);
    // For a box 800 high the picture is 3200 high and the visible part starts at 2400. The
    // tolerance of 1 allows for rounding.
    EXPECT_NEAR(reference.GetCropOrigin().y, box.y * 3, 1); // the bottom quarter

    // Null takes the picture away. It also detaches `tall`, which lives on this test's stack,
    // before the book is released in TearDown.
    SetPageBackground(page, nullptr);
    EXPECT_EQ(reference.GetSource(), nullptr);
}

// FitTextToBox sets the text and searches for a font size in both directions: up from the start
// size in a roomy box, down to no less than 1 in a tiny one.
TEST_F(AutoBookFillerTest, TitleGrowsOrShrinksToItsBox)
{
    settings.automatic = false;
    settings.pageCount = 2;
    ASSERT_NE(settings.CreateBook(), nullptr);
    ElementContainer& page = *Root()->GetSpread(0)->GetContainer();
    auto* box = static_cast<TextElement*>(
        page.AddElement(std::make_unique<TextElement>(Root(), 0, 0, 2000, 400)));
    const int start = box->GetFontSize();
    FitTextToBox(*box, "Urlaub");
    EXPECT_GT(box->GetFontSize(), start);
    EXPECT_TRUE(box->IsTextFitting("Urlaub", box->GetFont(), 0));

    auto* small = static_cast<TextElement*>(
        page.AddElement(std::make_unique<TextElement>(Root(), 0, 500, 40, 20)));
    const wxString longTitle(L'W', 400);
    FitTextToBox(*small, longTitle);
    EXPECT_EQ(small->GetFontSize(), 1);
    // The text is kept whole even at the smallest size, not cut to the box.
    EXPECT_EQ(small->GetTextBlock().GetText(), longTitle);
}

} // namespace
