// The whole-book checks and repairs: empty pages, completeness, the lists
// of pictures and fonts, crops fitted to their pictures, pictures found in
// a new folder, and the joining of spreads after a book was read.

#include "model/Book.h"
#include "model/BookElementFinder.h"
#include "model/BookPathReplacer.h"
#include "model/CalendarRoot.h"
#include "model/FacingCoverPages.h"
#include "model/FacingPages.h"
#include "model/HardcoverRoot.h"
#include "model/SoftcoverRoot.h"
#include "model/Spine.h"
#include "model/TextElement.h"
#include "tests/model/BookFileFixture.h"
#include "tests/model/ProductFixture.h"
#include "tests/support/ImageFixtures.h"
#include "tests/support/ScopedTempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Builds whole books of three kinds and runs the book's checks and repairs on them, comparing
// reported pages, files, faces and box positions with values worked out by hand. VisitorBook makes
// the product, the root for the kind asked, and then pages, covers and spine through the book, so
// that a test has only to add boxes and call one operation. Its page sizes are fixed, since the
// expected numbers rest on them. Tests with pictures write real files into a temporary folder,
// because the results depend on which files exist and when they were changed.
enum class BookKind { Hardcover, Softcover, Calendar };

// A book of `contentPages` pages, two cover pages and (hardcover) a spine,
// pages 2000 x 700 and covers 2000 x 1000 layout pixels.
struct VisitorBook {
    // The softcover kind overrides the cover type passed in. The pages go in before the spine is
    // created, because the spine takes its variant from the page count.
    explicit VisitorBook(BookKind kind = BookKind::Hardcover, int contentPages = 4,
                         CoverType coverType = kCoverHard)
        : product(kind == BookKind::Softcover ? kCoverSoft : coverType, 2000, 700, 2000, 1000)
    {
        // The threshold of 0 makes this variant fit any number of pages, so the spine is 30 wide
        // in each hardcover here.
        product.AddSpine(0, 30);
        std::unique_ptr<BookRoot> root;
        const PageLayout* layout = product.layout.get();
        const Cover* cover = product.cover.get();
        if (kind == BookKind::Hardcover)
            root = std::make_unique<HardcoverRoot>(layout, nullptr, cover);
        else if (kind == BookKind::Softcover)
            root = std::make_unique<SoftcoverRoot>(layout, nullptr, cover);
        else
            root = std::make_unique<CalendarRoot>(layout, nullptr, cover);
        book = RefPtr<Book>::Adopt(new Book(std::move(root), &factory, ""));
        for (int i = 0; i < contentPages; ++i) {
            std::unique_ptr<BookPage> page = book->CreatePage();
            // Ownership passes only when the root accepts the page. After a refusal the unique_ptr
            // still holds it and deletes it, so nothing leaks; covers and spine are handled the
            // same way.
            if (Root()->AddPage(page.get()))
                page.release();
        }
        for (int i = 0; i < 2; ++i) {
            std::unique_ptr<BookPage> page = book->CreateCoverPage();
            if (Root()->AddCoverPage(page.get()))
                page.release();
        }
        if (kind == BookKind::Hardcover) {
            std::unique_ptr<Spine> spine = book->CreateSpine();
            if (Root()->SetSpine(spine.get()))
                spine.release();
        }
    }
    BookRoot* Root() { return book->GetRoot(); }
    // A text box on every content and cover page.
    void FillAll()
    {
        for (unsigned i = 0; i < Root()->GetPageCount(); ++i)
            Fill(Root()->GetPage(i));
        for (unsigned i = 0; i < Root()->GetCoverPageCount(); ++i)
            Fill(Root()->GetCoverPage(i));
        // The spine is filled as well where there is one; the constructor sets it only for
        // hardcovers.
        if (Root()->GetSpine() != nullptr)
            Fill(Root()->GetSpine());
    }
    void Fill(ElementContainer* page)
    {
        // The box ends at 110 across and 60 down, well inside a 2000 x 700 page, so it never
        // reaches over a fold and makes only its own page used.
        page->AddElement(std::make_unique<TextElement>(Root(), 10, 10, 100, 50));
    }
    // The first spread with two pages.
    FacingPages* FullSpread()
    {
        // Spreads with one side missing are skipped. The result is null if no spread has both
        // pages, so callers check it before use.
        for (unsigned i = 0; i < Root()->GetSpreadCount(); ++i) {
            FacingPages* spread = Root()->GetSpread(i);
            if (spread->GetLeftPage() && spread->GetRightPage())
                return spread;
        }
        return nullptr;
    }
    std::vector<int> EmptyPages()
    {
        // FindEmptyPages returns null when no page is empty. Turning that into {-1} lets a test
        // compare one vector in both cases, and keeps "none" apart from a list that exists but has
        // no entries.
        std::unique_ptr<std::vector<int>> pages = book->FindEmptyPages();
        return pages ? *pages : std::vector<int>{-1};
    }

    // Product and factory must stay above the book: it points into both, and members are destroyed
    // from the last to the first.
    ProductFixture product;
    FilePictureFactory factory;
    RefPtr<Book> book;
};

} // namespace

TEST(EmptyPagesTest, FullBookHasNone)
{
    for (BookKind kind : {BookKind::Hardcover, BookKind::Softcover, BookKind::Calendar}) {
        SCOPED_TRACE(int(kind));
        VisitorBook b(kind);
        b.FillAll();
        // A full book gives no list at all, not an empty one.
        EXPECT_EQ(nullptr, b.book->FindEmptyPages());
    }
}

TEST(EmptyPagesTest, BoxAcrossTheFoldKeepsTheEmptiedPageUsed)
{
    // The limit is strict. Across, 1800 + 420 = 2220 reaches 220 into the right page, more than
    // 200, so that page counts as used; 1800 + 400 reaches exactly 200 and the page is still
    // reported. Down, 500 + 280 = 780 reaches 80 past the 700 of the upper page, more than 70,
    // while 500 + 260 reaches only 60.
    struct Case {
        const char* what;
        CoverType coverType;
        wxRect box; // on the left (upper) page
        bool rightReported;
    };
    // Pages 2000 x 700: a tenth is 200 across, 70 down.
    const Case kCases[] = {
        {"11 % of the width across", kCoverHard, {1800, 100, 420, 100}, false},
        {"9 % of the width across", kCoverHard, {1800, 100, 380, 100}, true},
        {"exactly a tenth", kCoverHard, {1800, 100, 400, 100}, true},
        {"a tenth of the height down", kCoverVertical, {100, 500, 100, 280}, false},
        {"less than a tenth down", kCoverVertical, {100, 500, 100, 260}, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        VisitorBook b(BookKind::Hardcover, 4, c.coverType);
        b.FillAll();
        FacingPages* spread = b.FullSpread();
        ASSERT_NE(nullptr, spread);
        ElementContainer* left = spread->GetLeftPage();
        ElementContainer* right = spread->GetRightPage();
        // Only this page loses its filling, so it is the one page that can be reported. The box
        // added to the left page next is placed in that page's coordinates and runs over its edge.
        right->RemoveAllElements();
        left->AddElement(std::make_unique<TextElement>(b.Root(), c.box.x, c.box.y, c.box.width,
                                                       c.box.height));
        // Empty pages are reported by their index in the root, so the expected number is asked
        // from there.
        const int number = int(b.Root()->GetPageIndex(static_cast<BookPage*>(right)));
        EXPECT_EQ(c.rightReported ? std::vector<int>{number} : std::vector<int>{-1},
                  b.EmptyPages());
    }
}

TEST(EmptyPagesTest, BoxOfTheRightPageReachingBackKeepsTheLeftPageUsed)
{
    // The box starts at a negative x on the right page and so covers the last 210 or 190 pixels of
    // the left one. With the limit at 200, the first keeps the left page used and the second does
    // not.
    for (int reach : {210, 190}) {
        SCOPED_TRACE(reach);
        VisitorBook b;
        b.FillAll();
        FacingPages* spread = b.FullSpread();
        spread->GetLeftPage()->RemoveAllElements();
        spread->GetRightPage()->AddElement(
            std::make_unique<TextElement>(b.Root(), -reach, 10, 300, 100));
        const int left = int(b.Root()->GetPageIndex(static_cast<BookPage*>(spread->GetLeftPage())));
        EXPECT_EQ(reach > 200 ? std::vector<int>{-1} : std::vector<int>{left}, b.EmptyPages());
    }
}

TEST(EmptyPagesTest, CoverPagesComeFirstInCalendarsAndLastInHardcovers)
{
    // Nothing is filled, so the order of the whole list shows. Cover pages are reported as 0,
    // which puts a 0 at the front for the calendar and the content pages 1 and 2 at the end.
    VisitorBook calendar(BookKind::Calendar, 2);
    const std::vector<int> months = calendar.EmptyPages();
    ASSERT_GE(months.size(), 3u);
    EXPECT_EQ(0, months.front());
    EXPECT_EQ((std::vector<int>{1, 2}), std::vector<int>(months.end() - 2, months.end()));

    VisitorBook hardcover(BookKind::Hardcover, 2);
    const std::vector<int> pages = hardcover.EmptyPages();
    // Two content pages and two cover pages make four entries; the spine is empty too but adds no
    // fifth.
    ASSERT_EQ(4u, pages.size());
    EXPECT_NE(0, pages[0]);
    EXPECT_NE(0, pages[1]);
    EXPECT_EQ(0, pages[2]);
    EXPECT_EQ(0, pages[3]);
}

TEST(BookValidateTest, EmptyBoxPassesMissingPictureFails)
{
    ScopedTempDir dir;
    VisitorBook b;
    // With a box on each page, the only thing that differs between the two checks is the photo box
    // added before each.
    b.FillAll();
    BookPage* page = b.Root()->GetPage(0);
    page->AddElement(MakePhotoBox(b.Root(), 0, 0, 100, 100));
    EXPECT_TRUE(b.book->Validate());
    // This box names a file that was never written, unlike the one above, which has no picture at
    // all.
    page->AddElement(MakePhotoBox(b.Root(), 0, 0, 100, 100,
                                  MakeFilePicture(dir.WxFile("weg.jpg"))));
    EXPECT_FALSE(b.book->Validate());
}

TEST(BookImagesTest, FindImagesSortsKeepsDuplicatesAndStartsAfresh)
{
    ScopedTempDir dir;
    const std::string jpeg = fixtures::MakeJpeg(40, 30);
    const wxString a = wxString::FromUTF8(dir.Write("a.jpg", jpeg));
    const wxString b = wxString::FromUTF8(dir.Write("b.jpg", jpeg));
    VisitorBook book;
    BookPage* first = book.Root()->GetPage(0);
    BookPage* second = book.Root()->GetPage(1);
    // The boxes are added as b, a, b, so the sorted result cannot come from the order of adding.
    first->AddElement(MakePhotoBox(book.Root(), 0, 0, 40, 30, MakeFilePicture(b)));
    first->AddElement(MakePhotoBox(book.Root(), 0, 0, 40, 30, MakeFilePicture(a)));
    second->AddElement(MakePhotoBox(book.Root(), 0, 0, 40, 30, MakeFilePicture(b)));
    second->AddElement(MakePhotoBox(book.Root(), 0, 0, 40, 30)); // empty: not listed
    // A missing picture is not listed either.
    second->AddElement(
        MakePhotoBox(book.Root(), 0, 0, 40, 30, MakeFilePicture(dir.WxFile("0-weg.jpg"))));
    // The background counts as well: it supplies the second a in the expected list.
    second->SetBackgroundImage(MakeFilePicture(a).get());

    book.book->FindImages();
    const std::vector<wxString> expected = {a, a, b, b};
    EXPECT_EQ(expected, book.book->GetImages());
    // A second search must replace the list; if it appended, there would be eight entries.
    book.book->FindImages();
    EXPECT_EQ(expected, book.book->GetImages());
}

TEST(BookImagesTest, CheckImagesListsMissingAndChangedUntilRefreshed)
{
    ScopedTempDir dir;
    const std::string path = dir.Write("a.jpg", fixtures::MakeJpeg(400, 300));
    // The time is set by hand, so the later change does not depend on how fast the test runs or
    // how finely the file system keeps time.
    SetModificationTime(path, 1600000000);
    const wxString a = wxString::FromUTF8(path);
    const wxString gone = dir.WxFile("weg.jpg");
    VisitorBook book;
    BookPage* page = book.Root()->GetPage(0);
    page->AddElement(MakePhotoBox(book.Root(), 0, 0, 40, 30, MakeFilePicture(a)));
    page->AddElement(MakePhotoBox(book.Root(), 0, 0, 40, 30, MakeFilePicture(a)));
    page->AddElement(MakePhotoBox(book.Root(), 0, 0, 40, 30, MakeFilePicture(gone)));
    // Takes the present state of the files as the known one, against which the following checks
    // compare.
    book.book->RefreshImages();

    std::vector<wxString> missing, changed;
    book.book->CheckImages(&missing, &changed);
    EXPECT_EQ(std::vector<wxString>{gone}, missing);
    EXPECT_TRUE(changed.empty());

    // The file changes: both boxes report it, at every check until the
    // book takes over the new times.
    WriteFileBytes(path, fixtures::MakeJpeg(200, 100));
    SetModificationTime(path, 1600000100);
    // Two rounds show that checking does not itself accept the new time. The lists are cleared so
    // that each round is judged alone.
    for (int check = 0; check < 2; ++check) {
        missing.clear();
        changed.clear();
        book.book->CheckImages(&missing, &changed);
        // One entry per box, not per file: both boxes show the same picture, so it is listed
        // twice.
        EXPECT_EQ((std::vector<wxString>{a, a}), changed);
        EXPECT_EQ(std::vector<wxString>{gone}, missing);
    }
    book.book->CheckImages(nullptr, nullptr); // lists not wanted: nothing breaks
    book.book->RefreshImages();
    changed.clear();
    // Either list can be left out on its own, as here, where only the changed files are asked for.
    book.book->CheckImages(nullptr, &changed);
    EXPECT_TRUE(changed.empty());
}

TEST(BookImagesTest, FitterKeepsACropAtTheEdgeAndResetsOneBeyond)
{
    ScopedTempDir dir;
    const wxString path = wxString::FromUTF8(dir.Write("a.jpg", fixtures::MakeJpeg(1000, 800)));
    // The picture is 1000 x 800. A crop 400 wide is 200 high, so from (600, 600) it ends at 1000
    // and 800 and just fits. Starting at 601 it would end at 1001 across or 801 down, and is then
    // reset to the top left corner with the full width of 1000.
    struct Case {
        const char* what;
        wxPoint origin;
        int width;
        wxPoint expectedOrigin;
        int expectedWidth;
    };
    // Box 200 x 100: a crop of width w is w / 2 high.
    const Case kCases[] = {
        {"ends exactly at the right and bottom edges", {600, 600}, 400, {600, 600}, 400},
        {"one pixel beyond on the right", {601, 600}, 400, {0, 0}, 1000},
        {"one pixel beyond at the bottom", {600, 601}, 400, {0, 0}, 1000},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        VisitorBook book;
        BookPage* page = book.Root()->GetPage(0);
        page->AddElement(MakePhotoBox(book.Root(), 0, 0, 200, 100, MakeFilePicture(path)));
        auto* box = static_cast<ImageElement*>(page->GetElement(0));
        box->GetReference().SetCropOrigin(c.origin);
        box->GetReference().SetCropWidth(c.width);
        // The crop is set straight on the reference beforehand, so this call is the one that has
        // to judge it.
        book.book->FitImages();
        EXPECT_EQ(c.expectedOrigin, box->GetReference().GetCropOrigin());
        EXPECT_EQ(c.expectedWidth, box->GetReference().GetCropWidth());
    }
}

TEST(BookPathReplacerTest, ReplacesOnlyMissingPicturesFoundInTheNewFolder)
{
    ScopedTempDir dir;
    const std::string jpeg = fixtures::MakeJpeg(40, 30);
    const std::string oldFolder = dir.File("Fotos");
    const std::string newFolder = dir.File("Bilder");
    // A picture is replaced only if its file is gone, its path begins with the old folder and the
    // file exists under the new one. The first row meets all three, and each other row breaks
    // exactly one.
    struct Case {
        const char* what;
        bool oldExists;
        bool newExists;
        std::string picture;
        bool replaced;
    };
    const Case kCases[] = {
        {"old gone, new there", false, true, oldFolder + "/2019/a.jpg", true},
        {"old still there", true, true, oldFolder + "/2019/a.jpg", false},
        {"new not there", false, false, oldFolder + "/2019/a.jpg", false},
        {"folder differing in case", false, true, dir.File("fotos") + "/2019/a.jpg", false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        // The cases share one temporary folder, so files of the case before must go first. Most of
        // these files do not exist, and the failure of unlink is of no interest.
        unlink((oldFolder + "/2019/a.jpg").c_str());
        unlink((newFolder + "/2019/a.jpg").c_str());
        unlink((dir.File("fotos") + "/2019/a.jpg").c_str());
        if (c.oldExists)
            dir.Write("Fotos/2019/a.jpg", jpeg);
        if (c.newExists)
            dir.Write("Bilder/2019/a.jpg", jpeg);
        VisitorBook book;
        BookPage* page = book.Root()->GetPage(0);
        auto picture = MakeFilePicture(wxString::FromUTF8(c.picture));
        page->AddElement(MakePhotoBox(book.Root(), 0, 0, 200, 100, picture));
        auto* box = static_cast<ImageElement*>(page->GetElement(0));
        // Values no default would give by chance, so that a replacement which reset the crop would
        // be noticed below.
        box->GetReference().SetCropOrigin(wxPoint(3, 4));
        box->GetReference().SetCropWidth(17);
        book.book->ReplacePaths(wxString::FromUTF8(oldFolder), wxString::FromUTF8(newFolder));
        const wxString now = box->GetReference().GetSource()->GetFileName();
        // The part below the old folder, /2019/a.jpg, is kept and put behind the new one.
        EXPECT_EQ(wxString::FromUTF8(c.replaced ? newFolder + "/2019/a.jpg" : c.picture), now);
        // The choices stay.
        EXPECT_EQ(wxPoint(3, 4), box->GetReference().GetCropOrigin());
        EXPECT_EQ(17, box->GetReference().GetCropWidth());
    }
}

TEST(BookPathReplacerTest, WindowsPathsAreSplitAtBackslashes)
{
    VisitorBook book;
    // MapPath only works on the text of the path, so no such folders need to exist. The old prefix
    // is cut off and the rest joined to the new folder with forward slashes: \2019\a.jpg becomes
    // /2019/a.jpg.
    BookPathReplacer replacer(book.book.get(), "D:\\Fotos", "/home/erika/Bilder");
    EXPECT_EQ("/home/erika/Bilder/2019/a.jpg", replacer.MapPath("D:\\Fotos\\2019\\a.jpg"));
    EXPECT_EQ("/home/erika/Bilder/a.jpg", replacer.MapPath("D:\\Fotos\\a.jpg"));
    // An empty result means that the path does not lie under the old folder; case counts here too.
    EXPECT_EQ("", replacer.MapPath("D:\\fotos\\2019\\a.jpg"));
    // The prefix matches inside a longer folder name too (harmless: a
    // picture is taken only where the file exists).
    EXPECT_EQ("/home/erika/Bilder2019/a.jpg", replacer.MapPath("D:\\Fotos2019\\a.jpg"));
}

TEST(BookNormalizeTest, RightPageBoxesMoveOntoTheLeftPage)
{
    VisitorBook book; // pages 2000 wide
    FacingPages* spread = book.FullSpread();
    ASSERT_NE(nullptr, spread);
    ElementContainer* left = spread->GetLeftPage();
    ElementContainer* right = spread->GetRightPage();
    // This box is there first, so the test can see that the moved ones are placed behind it.
    left->AddElement(std::make_unique<TextElement>(book.Root(), 5, 5, 10, 10));
    Element* first = right->AddElement(std::make_unique<TextElement>(book.Root(), 10, 20, 10, 10));
    Element* second = right->AddElement(MakePhotoBox(book.Root(), 300, 40, 10, 10));

    // The cover spread: back cover on the left, front cover on the right,
    // the spine (30 wide) between them.
    auto* cover = dynamic_cast<FacingCoverPages*>(book.Root()->GetCoverSpread());
    // The expected shift needs the spine size, which is asked from this class.
    ASSERT_NE(nullptr, cover);
    ASSERT_EQ(30, cover->GetSpineSize());
    Element* onFront = cover->GetRightPage()->AddElement(
        std::make_unique<TextElement>(book.Root(), 7, 8, 10, 10));

    book.book->Normalize();
    EXPECT_EQ(0u, right->GetElementCount());
    ASSERT_EQ(3u, left->GetElementCount());
    // The same pointers turn up again, in their old order: the boxes are moved, not copied, so
    // pointers held by a caller stay valid.
    EXPECT_EQ(first, left->GetElement(1));
    EXPECT_EQ(second, left->GetElement(2));
    // A box keeps its place on the open spread. Its x grows by the width of the left page, 10 +
    // 2000 = 2010 and 300 + 2000 = 2300, and its y does not change.
    EXPECT_EQ(wxPoint(2010, 20), first->GetPosition());
    EXPECT_EQ(wxPoint(2300, 40), second->GetPosition());
    EXPECT_EQ(0u, cover->GetRightPage()->GetElementCount());
    // On the hardcover spread the spine lies between the pages and is added to the shift: 7 + 2000
    // + 30 = 2037.
    EXPECT_EQ(wxPoint(7 + 2000 + 30, 8), onFront->GetPosition());
}

TEST(BookNormalizeTest, SoftcoverCoverSpreadIsJoinedTooVerticalSpreadsAreNot)
{
    VisitorBook soft(BookKind::Softcover);
    FacingPages* cover = soft.Root()->GetCoverSpread();
    ASSERT_NE(nullptr, cover);
    ASSERT_NE(nullptr, cover->GetLeftPage());
    ASSERT_NE(nullptr, cover->GetRightPage());
    Element* box =
        cover->GetRightPage()->AddElement(std::make_unique<TextElement>(soft.Root(), 1, 2, 3, 4));
    soft.book->Normalize();
    EXPECT_EQ(0u, cover->GetRightPage()->GetElementCount());
    // A softcover has no spine width in the shift: the box moves by the left page's width alone.
    EXPECT_EQ(wxPoint(1 + cover->GetLeftPage()->GetSize().x, 2), box->GetPosition());

    // With this cover type the pages of a spread lie one above the other, and a box on the lower
    // page stays where it is.
    VisitorBook vertical(BookKind::Hardcover, 4, kCoverVertical);
    FacingPages* spread = vertical.FullSpread();
    ASSERT_NE(nullptr, spread);
    spread->GetRightPage()->AddElement(std::make_unique<TextElement>(vertical.Root(), 1, 2, 3, 4));
    vertical.book->Normalize();
    EXPECT_EQ(1u, spread->GetRightPage()->GetElementCount());
}

TEST(BookFontsTest, MissingFaceIsListedForEveryBox)
{
    VisitorBook book;
    BookPage* page = book.Root()->GetPage(0);
    // The faces are made up, so they should be installed nowhere. One is used twice to show that
    // the result is not reduced to distinct names.
    for (const char* face : {"Nirgendwo Sans", "Nirgendwo Sans", "Anderswo Serif"}) {
        auto text = std::make_unique<TextElement>(book.Root(), 0, 0, 100, 50);
        text->SetFontFace(face, 12, 90, 400);
        page->AddElement(std::move(text));
    }
    // This box keeps its default face and must add nothing to the list.
    page->AddElement(std::make_unique<TextElement>(book.Root(), 0, 0, 100, 50));
    std::vector<wxString> faces;
    book.book->CheckFonts(&faces);
    // The faces come in the order of the boxes, unlike the picture list, which is sorted.
    const std::vector<wxString> expected = {"Nirgendwo Sans", "Nirgendwo Sans", "Anderswo Serif"};
    EXPECT_EQ(expected, faces);
}

TEST(BookElementFinderTest, CollectsTheKindsAsked)
{
    VisitorBook book;
    BookPage* page = book.Root()->GetPage(0);
    Element* text = page->AddElement(std::make_unique<TextElement>(book.Root(), 0, 0, 10, 10));
    Element* photo = page->AddElement(MakePhotoBox(book.Root(), 0, 0, 10, 10));
    // The two switches work independently, and with both on the boxes come in page order. With
    // both off nothing is collected.
    struct Case {
        bool texts, images;
        std::vector<Element*> expected;
    };
    const Case kCases[] = {
        {true, false, {text}}, {false, true, {photo}}, {true, true, {text, photo}}, {false, false, {}}};
    for (const Case& c : kCases) {
        // Each row gets a new finder, so finds of the row before cannot mix in.
        BookElementFinder finder(c.texts, c.images);
        page->Accept(finder);
        EXPECT_EQ(c.expected, finder.GetElements());
    }
}
