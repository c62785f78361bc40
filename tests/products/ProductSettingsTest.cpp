// The record of a new-product wizard run: initialising it, creating and
// loading its book, and keeping the previous book when that fails.
#include "document/BookFileRegistry.h"
#include "model/Book.h"
#include "model/BookRoot.h"
#include "model/PersistenceStrategy.h"
#include "products/ProductSettings.h"

#include "tests/support/ScopedTempDir.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A filled-in record that holds no book yet. Init has to come first, since it would wipe the
// fields set after it.
ProductSettings PhotoBookSettings()
{
    ProductSettings settings;
    settings.Init(0);
    settings.layoutName = "A4 hoch";
    settings.coverName = "Hardcover";
    settings.pageCount = 24;
    return settings;
}

TEST(ProductSettingsTest, InitResetsEveryField)
{
    ProductSettings settings = PhotoBookSettings();
    settings.variantName = "Klassisch";
    settings.automatic = true;
    // Init is expected to forget the book without giving up its reference. The test therefore
    // keeps the pointer and releases the book itself at the end.
    Book* held = settings.CreateBook();
    ASSERT_NE(held, nullptr);
    settings.Init(4);
    EXPECT_EQ(settings.productType, 4);
    EXPECT_TRUE(settings.layoutName.empty());
    EXPECT_TRUE(settings.variantName.empty());
    EXPECT_TRUE(settings.coverName.empty());
    EXPECT_EQ(settings.pageCount, 0);
    EXPECT_FALSE(settings.automatic);
    EXPECT_EQ(settings.book, nullptr);
    ReleaseBook(held);
}

TEST(ProductSettingsTest, AutomaticBooksStartWithoutContentPages)
{
    ProductSettings settings = PhotoBookSettings();
    ASSERT_NE(settings.CreateBook(), nullptr);
    // Read before the next CreateBook, which replaces the book this count comes from.
    const unsigned chosen = settings.book->GetRoot()->GetPageCount();
    settings.automatic = true;
    ASSERT_NE(settings.CreateBook(), nullptr);
    EXPECT_GT(chosen, settings.book->GetRoot()->GetPageCount());
    // What the factory adds by itself with 0 pages.
    EXPECT_EQ(settings.book->GetRoot()->GetPageCount(), 0u);
    settings.Release();
}

TEST(ProductSettingsTest, ANewBookReplacesTheHeldOneOnlyOnSuccess)
{
    ProductSettings settings = PhotoBookSettings();
    Book* first = settings.CreateBook();
    ASSERT_NE(first, nullptr);
    // With this the first book has two references. The second CreateBook gives up the record's,
    // which leaves 1, and the count can still be read because the test's reference keeps the book
    // alive.
    first->IncRef(); // the test watches the first book
    Book* second = settings.CreateBook();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(first->GetRefCount(), 1); // only the test's
    EXPECT_EQ(second->GetRefCount(), 1);
    first->DecRef();

    // An unknown format and a template that cannot be read keep the book.
    settings.layoutName = "Kein Format";
    EXPECT_EQ(settings.CreateBook(), nullptr);
    EXPECT_EQ(settings.book, second);
    ScopedTempDir dir;
    // The folder is new and empty, so there is no such file to load.
    EXPECT_EQ(settings.LoadTemplateBook(dir.WxFile("fehlt.vl")), nullptr);
    EXPECT_EQ(settings.book, second);
    // Still 1 after both failures: neither attempt took a reference to the kept book or dropped
    // one.
    EXPECT_EQ(second->GetRefCount(), 1);

    settings.Release();
    EXPECT_EQ(settings.book, nullptr);
}

TEST(ProductSettingsTest, TheRecordGoingLeavesItsBookToWhoeverTakesIt)
{
    // On the heap so that the test decides when the record is destroyed.
    auto run = std::make_unique<ProductSettings>(PhotoBookSettings());
    Book* book = run->CreateBook();
    ASSERT_NE(book, nullptr);
    run.reset();
    // The record's destructor leaves the reference alone, so whoever holds the pointer has to
    // release the book.
    EXPECT_EQ(book->GetRefCount(), 1);
    ReleaseBook(book);
}

TEST(ProductSettingsTest, TemplatesAreBooksOfTheirRunAlone)
{
    ScopedTempDir dir;
    ProductSettings maker = PhotoBookSettings();
    ASSERT_NE(maker.CreateBook(), nullptr);
    const wxString path = dir.WxFile("vorlage.vl");
    std::unique_ptr<PersistenceStrategy> strategy = CreatePersistenceStrategy(path);
    ASSERT_TRUE(strategy);
    ASSERT_TRUE(strategy->SaveBook(*maker.book));
    // The maker's book is gone before the loading starts, so both runs below depend on the saved
    // file alone.
    maker.Release();

    ProductSettings one = PhotoBookSettings();
    ProductSettings other = PhotoBookSettings();
    Book* first = one.LoadTemplateBook(path);
    Book* second = other.LoadTemplateBook(path);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Loading one path twice gives two separate books with no sharing between the runs. The file
    // registry does not know the path either, so a template does not count as an open book file.
    EXPECT_NE(first, second);
    EXPECT_EQ(first->GetRefCount(), 1);
    EXPECT_EQ(FindBookFile(path), nullptr);
    one.Release();
    other.Release();
}

} // namespace
