// The book: folders by index, new pages and spines of its root, picture
// paths resolved against an explicit folder, the creation time and the
// release of the whole tree.

#include "model/Book.h"
#include "model/HardcoverRoot.h"
#include "model/Spine.h"
#include "render/BitmapImageProxy.h"
#include "render/ImageProxyFactory.h"
#include "records/CustomerData.h"
#include "tests/model/ProductFixture.h"
#include "tests/support/ScopedEnv.h"

#include <gtest/gtest.h>

#include <time.h>

namespace {

// Runs Book against a small product and a factory that loads nothing, so each check sees just what
// the book itself decides. BookFixture builds the product, hands its layout and cover to a
// HardcoverRoot, and gives the book this factory and a clock that a test can replace. The factory
// notes path, name and type of each request at the same index of three lists and answers with a
// bitmap of one pixel. Tests that add pages release them into the root once they are created, and
// the last reference to the book takes the tree with it.
class RecordingFactory : public ImageProxyFactory {
public:
    RefPtr<ImageProxy> GetProxy(const wxString& path, const wxString& name,
                                wxBitmapType type) override
    {
        paths.push_back(path);
        names.push_back(name);
        types.push_back(type);
        return MakeRef<BitmapImageProxy>(new wxBitmap(1, 1));
    }
    std::vector<wxString> paths, names;
    std::vector<wxBitmapType> types;
};

// Gives the value by which time() reports failure.
time_t FailingClock()
{
    return time_t(-1);
}

time_t EpochClock()
{
    return time_t(0);
}

struct BookFixture {
    // Two spine variants are set up, 30 from 0 pages and 40 from 4 pages, so the page count of a
    // test decides which one fits.
    explicit BookFixture(Book::Clock clock = &Book::ReadSystemClock)
    {
        product.AddSpine(0, 30);
        spine40 = product.AddSpine(4, 40);
        book = RefPtr<Book>::Adopt(new Book(
            std::make_unique<HardcoverRoot>(product.layout.get(), nullptr, product.cover.get()),
            &factory, "abc123", clock));
    }
    // The order of the members matters: the book holds plain pointers into the product and to the
    // factory, and being declared last it is destroyed first.
    ProductFixture product;
    const SpineVariant* spine40 = nullptr;
    RecordingFactory factory;
    RefPtr<Book> book;
};

} // namespace

TEST(BookTest, FoldersByIndex)
{
    BookFixture f;
    Book& book = *f.book;
    book.SetFolder(0, "/a/");
    book.SetFolder(1, "/b/");
    // Reading past the end gives an empty string and does not grow the list, as the count of 2 on
    // the next line shows.
    EXPECT_EQ("", book.GetFolder(5));
    EXPECT_EQ(2u, book.GetFolderCount());
    EXPECT_EQ("/b/", book.GetFolder(1));

    book.ClearFolders();
    book.SetFolder(0, "/first/");
    // Only index 0 exists here, so writing index 3 grows the list to 4 and leaves 1 and 2 empty.
    book.SetFolder(3, "/fourth/");
    ASSERT_EQ(4u, book.GetFolderCount());
    EXPECT_EQ("/first/", book.GetFolder(0));
    EXPECT_EQ("", book.GetFolder(1));
    EXPECT_EQ("", book.GetFolder(2));
    EXPECT_EQ("/fourth/", book.GetFolder(3));
    book.SetFolder(1, "/second/");
    EXPECT_EQ(4u, book.GetFolderCount());
    EXPECT_EQ("/second/", book.GetFolder(1));
}

TEST(BookTest, NewPagesBelongToTheRootButToNoSpread)
{
    BookFixture f;
    BookRoot* root = f.book->GetRoot();
    EXPECT_EQ("abc123", f.book->GetHash());
    EXPECT_EQ(&f.factory, f.book->GetImageFactory());
    std::unique_ptr<BookPage> pages[] = {f.book->CreatePage(), f.book->CreateCoverPage()};
    for (const std::unique_ptr<BookPage>& page : pages) {
        ASSERT_NE(nullptr, page);
        EXPECT_EQ(root, page->GetRoot());
        EXPECT_EQ(nullptr, page->GetSpread());
        EXPECT_EQ(0, page->GetPageKind());
    }
    // Creating a page does not add it: the pages know their root, but stay owned by the array
    // until AddPage takes them.
    EXPECT_EQ(0u, root->GetPageCount());
    EXPECT_EQ(0u, root->GetSpreadCount());
}

TEST(BookTest, NewSpineTakesTheVariantOfThePageCount)
{
    BookFixture f;
    BookRoot* root = f.book->GetRoot();
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(root->AddPage(f.book->CreatePage().release()));
    std::unique_ptr<Spine> spine = f.book->CreateSpine();
    EXPECT_EQ(root, spine->GetRoot());
    // Four pages just reach the second threshold, so the 40 variant wins over the 30 one. As with
    // pages, creating the spine does not put it into the root.
    EXPECT_EQ(f.spine40, spine->GetVariant());
    EXPECT_EQ(nullptr, root->GetSpine());

    // Below every threshold the spine has no variant.
    ProductFixture bare;
    bare.AddSpine(10, 50);
    RecordingFactory factory;
    Book book(std::make_unique<HardcoverRoot>(bare.layout.get(), nullptr, bare.cover.get()),
              &factory, "");
    EXPECT_EQ(nullptr, book.CreateSpine()->GetVariant());
}

TEST(BookTest, CreationTimeIsTheLocalClockReadAsUtc)
{
    // The failure value comes through as it is, with no time zone offset added.
    EXPECT_EQ(-1, BookFixture(&FailingClock).book->GetCreationTime());
    {
        // In POSIX notation the sign counts west of UTC, so CET-1 is one hour ahead. At second 0
        // the local clock shows 01:00, which read as UTC is 3600.
        ScopedEnv tz("TZ", "CET-1");
        tzset();
        EXPECT_EQ(3600, BookFixture(&EpochClock).book->GetCreationTime());
        EXPECT_EQ(3600 + 86400, Book::ToLocalSeconds(86400));
    }
    // The C library keeps the zone it read last, so it has to read TZ again after the block.
    tzset();
    BookFixture now;
    EXPECT_GT(now.book->GetCreationTime(), 1600000000);
    now.book->SetCreationTime(42);
    EXPECT_EQ(42, now.book->GetCreationTime());
}

TEST(BookTest, LastReleaseDeletesTheWholeTree)
{
    // Compared with the count at the start, not with zero, so nodes living elsewhere do not
    // disturb the check.
    const int before = BookNode::GetInstanceCount();
    {
        BookFixture f;
        BookRoot* root = f.book->GetRoot();
        for (int i = 0; i < 4; ++i)
            ASSERT_TRUE(root->AddPage(f.book->CreatePage().release()));
        ASSERT_TRUE(root->AddCoverPage(f.book->CreateCoverPage().release()));
        ASSERT_TRUE(root->SetSpine(f.book->CreateSpine().release()));
        // Declared after the fixture, this reference goes first at the end of the block, while the
        // product and the factory still exist.
        RefPtr<Book> second = f.book;
        f.book = nullptr;
        EXPECT_GT(BookNode::GetInstanceCount(), before);
        EXPECT_EQ(4u, second->GetRoot()->GetPageCount());
    }
    EXPECT_EQ(before, BookNode::GetInstanceCount());
}

TEST(BookTest, SetCustomerDataCopiesEveryField)
{
    BookFixture f;
    CustomerData record;
    record.mandant = 7;
    record.origin = "ORG";
    record.clientId = "id-1";
    record.customerNumber = "K-42";
    record.billing.lastname = wxString::FromUTF8("Müller");
    record.shipping.city = "Bremen";
    record.communication.email = "a@example.org";
    record.paymentType = kPaymentDirectDebit;
    f.book->SetCustomerData(record);
    // Changing the record after the call shows that the book does not share it.
    record.billing.lastname = "changed afterwards";

    const CustomerData& copy = f.book->GetCustomerData();
    EXPECT_EQ(7, copy.mandant);
    EXPECT_EQ("ORG", copy.origin);
    EXPECT_EQ("id-1", copy.clientId);
    EXPECT_EQ("K-42", copy.customerNumber);
    EXPECT_EQ(wxString::FromUTF8("Müller"), copy.billing.lastname);
    EXPECT_EQ("Bremen", copy.shipping.city);
    EXPECT_EQ("a@example.org", copy.communication.email);
    EXPECT_EQ(kPaymentDirectDebit, copy.paymentType);
    EXPECT_EQ(kAddressShipping, copy.shipping.GetType());
}

TEST(BookTest, PicturePathsResolveAgainstAnExplicitFolder)
{
    BookFixture f;
    Book& book = *f.book;
    // A base folder comes before the folder of the book file, which counts only when the base is
    // empty: /saved/trip.vel then gives /saved/. Absolute paths ignore both, dot parts are folded
    // away and $HOME stays literal.
    struct Case {
        const char* base;
        const char* bookPath;
        const char* path;
        const char* expected;
    };
    const Case cases[] = {
        {"/books/summer/", "", "pic.jpg", "/books/summer/pic.jpg"},
        {"/books/summer/", "", "../shared/./pic.jpg", "/books/shared/pic.jpg"},
        {"/books/summer/", "", "/abs/pic.jpg", "/abs/pic.jpg"},
        {"", "/saved/trip.vel", "img/pic.jpg", "/saved/img/pic.jpg"},
        {"/loading/", "/saved/trip.vel", "pic.jpg", "/loading/pic.jpg"},
        {"/books/", "", "$HOME/pic.jpg", "/books/$HOME/pic.jpg"},
    };
    for (const Case& c : cases) {
        book.SetBaseFolder(c.base);
        book.SetPath(c.bookPath);
        // Only the paths are cleared, so a size of 1 proves a single request per case; names and
        // types keep growing and are read from the back.
        f.factory.paths.clear();
        RefPtr<ImageProxy> proxy = book.CreateImageProxy(c.path, c.path);
        EXPECT_NE(nullptr, proxy.get());
        ASSERT_EQ(1u, f.factory.paths.size());
        EXPECT_EQ(c.expected, f.factory.paths[0]) << c.path;
        EXPECT_EQ(c.path, f.factory.names.back());
        EXPECT_EQ(wxBITMAP_TYPE_ANY, f.factory.types.back());
    }
}
