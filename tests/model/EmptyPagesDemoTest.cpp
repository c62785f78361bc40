// The pages the order's question calls empty, on every format and cover the
// demo lab offers: an untouched book lists each side the customer can design
// once, and a side that then gets a background photo, a picture box or a
// text box drops out of the list, whichever side of whichever cover kind it
// is; a cover whose one photo spans front and back lists neither.
#include "model/BookPage.h"
#include "model/FacingCoverPages.h"
#include "model/TextElement.h"
#include "tests/model/BookFileFixture.h"
#include "tests/model/DemoFactoryFixture.h"
#include "tests/support/ImageFixtures.h"
#include "tests/support/ScopedTempDir.h"
#include "tests/support/TextFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using fixtures::U8;

// What a test puts on a side. kNothing is the control case, in which the list must stay as it was.
enum class Content { kNothing, kBackgroundPhoto, kPictureBox, kTextBox };

// The names only serve the failure messages.
const struct {
    Content content;
    const char* name;
} kContents[] = {
    {Content::kNothing, "nothing"},
    {Content::kBackgroundPhoto, "a background photo"},
    {Content::kPictureBox, "a picture box with the photo"},
    {Content::kTextBox, "a text box"},
};

// Builds demo books and changes one side at a time. EmptyPages returns the book's answer sorted,
// and Without strikes a filled side from an earlier answer, so a test can compare the list before
// and after as plain vectors.
class EmptyPagesDemoTest : public DemoFactoryFixture {
protected:
    void SetUp() override
    {
        // GoogleTest makes a new fixture for each test, so the photo is written anew each time.
        photo_ = wxString::FromUTF8(photos_.Write("foto.jpg", fixtures::MakeJpeg(60, 40)));
    }

    // Each format with each of its covers, as the wizard offers them.
    struct Product {
        wxString format;
        wxString cover;
    };
    static std::vector<Product> Products()
    {
        std::vector<Product> products;
        for (const PageLayout& layout : factory_->GetLayouts())
            for (const Cover& cover : layout.GetCovers())
                products.push_back({layout.GetName(), cover.GetName()});
        return products;
    }

    static RefPtr<Book> Create(const Product& product)
    {
        return factory_->CreateBook(product.format, wxString(), product.cover, 4);
    }

    // Every side of the book that is a page: the pages, then the cover pages.
    static std::vector<BookPage*> Sides(Book& book)
    {
        BookRoot& root = *book.GetRoot();
        std::vector<BookPage*> sides;
        for (unsigned i = 0; i < root.GetPageCount(); ++i)
            sides.push_back(root.GetPage(i));
        // A cover page may already be among the pages. Comparing pointers keeps it from being
        // counted twice.
        for (unsigned i = 0; i < root.GetCoverPageCount(); ++i)
            if (std::find(sides.begin(), sides.end(), root.GetCoverPage(i)) == sides.end())
                sides.push_back(root.GetCoverPage(i));
        return sides;
    }

    void Fill(BookPage* side, Content content)
    {
        const wxSize size = side->GetSize();
        // A quarter of the side in each direction, starting a quarter in: on a side of 800 x 600
        // the box is (200, 150, 200, 150), well inside the edges.
        const wxRect box(size.x / 4, size.y / 4, size.x / 4, size.y / 4);
        switch (content) {
        case Content::kNothing:
            break;
        case Content::kBackgroundPhoto:
            // The RefPtr is a temporary that ends with this statement, so the raw pointer must not
            // be kept here.
            side->SetBackgroundImage(MakeFilePicture(photo_).get());
            break;
        case Content::kPictureBox:
            side->AddElement(MakePhotoBox(side->GetRoot(), box.x, box.y, box.width, box.height,
                                          MakeFilePicture(photo_)));
            break;
        case Content::kTextBox:
            // The box is given no text: being there is enough to fill the side.
            side->AddElement(std::make_unique<TextElement>(side->GetRoot(), box.x, box.y,
                                                           box.width, box.height));
            break;
        }
    }

    static std::vector<int> EmptyPages(Book& book)
    {
        std::unique_ptr<std::vector<int>> pages = book.FindEmptyPages();
        // A null answer counts as an empty list.
        std::vector<int> sorted = pages ? *pages : std::vector<int>();
        std::sort(sorted.begin(), sorted.end());
        return sorted;
    }

    // Takes out one entry at most, because several sides can share a number: {0, 0, 1} without 0
    // is {0, 1}. A number that is not listed changes nothing, and the order is kept, so a sorted
    // list stays sorted.
    static std::vector<int> Without(std::vector<int> pages, int number)
    {
        const auto found = std::find(pages.begin(), pages.end(), number);
        if (found != pages.end())
            pages.erase(found);
        return pages;
    }

    ScopedTempDir photos_;
    wxString photo_;
};

} // namespace

TEST_F(EmptyPagesDemoTest, AnUntouchedBookListsEachSideTheCustomerCanDesign)
{
    for (const Product& product : Products()) {
        SCOPED_TRACE(U8(product.format + " / " + product.cover));
        RefPtr<Book> book = Create(product);
        ASSERT_NE(nullptr, book.get());
        std::vector<int> expected;
        for (BookPage* side : Sides(*book))
            if (side->IsEditable())
                expected.push_back(int(book->GetRoot()->GetPageIndex(side)));
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(expected, EmptyPages(*book));
    }
}

TEST_F(EmptyPagesDemoTest, ASideWithAPhotoABoxOrATextIsNeverListed)
{
    // Without any product the loops below would pass without checking a thing.
    ASSERT_FALSE(Products().empty());
    for (const Product& product : Products()) {
        // Only the count is kept, since the temporary book is gone after this line and its sides
        // with it.
        const size_t sideCount = Sides(*Create(product)).size();
        for (size_t index = 0; index < sideCount; ++index) {
            for (const auto& c : kContents) {
                // A new book for each content, so that nothing from the last round fills a side.
                // Sides gives the same order for the same product, so the index still means the
                // same side.
                RefPtr<Book> book = Create(product);
                const std::vector<int> before = EmptyPages(*book);
                BookPage* side = Sides(*book)[index];
                const int number = int(book->GetRoot()->GetPageIndex(side));
                Fill(side, c.content);
                // A side that cannot be edited has no entry to lose. Striking its number anyway
                // could remove that of another side sharing it.
                const bool filled = c.content != Content::kNothing && side->IsEditable();
                EXPECT_EQ(filled ? Without(before, number) : before, EmptyPages(*book))
                    << U8(product.format + " / " + product.cover) << ", side " << index
                    << " (number " << number << ") with " << c.name;
            }
        }
    }
}

TEST_F(EmptyPagesDemoTest, ACoverPhotoAcrossFrontAndBackFillsBothSides)
{
    // Counts the covers really tested, as products without facing cover pages are skipped; the
    // check at the end fails if none was left.
    size_t covers = 0;
    for (const Product& product : Products()) {
        RefPtr<Book> book = Create(product);
        // The cast also gives null when the book has no cover spread.
        auto* spread = dynamic_cast<FacingCoverPages*>(book->GetRoot()->GetCoverSpread());
        if (!spread || spread->GetPageCount() == 0)
            continue;
        ++covers;
        SCOPED_TRACE(U8(product.format + " / " + product.cover));
        std::vector<int> expected = EmptyPages(*book);
        // Both cover sides go by number 0, so one 0 is struck for each editable side: {0, 0, 1, 2}
        // becomes {1, 2}. Either side may be missing.
        for (ElementContainer* side : {spread->GetLeftPage(), spread->GetRightPage()})
            if (side && side->IsEditable())
                expected = Without(expected, 0);
        spread->SetSpreadBackground(true);
        spread->SetBackgroundImage(MakeFilePicture(photo_).get());
        EXPECT_EQ(expected, EmptyPages(*book));

        // A picture whose file is gone shows nothing: both sides are empty again.
        spread->SetBackgroundImage(MakeFilePicture(photos_.WxFile("weg.jpg")).get());
        // Compared with an untouched book, because the cover sides were already struck from the
        // expected list.
        EXPECT_EQ(EmptyPages(*Create(product)), EmptyPages(*book));
    }
    EXPECT_GT(covers, 0u);
}
