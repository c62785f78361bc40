/*
 * Makes a book with the application's factory, stores it and asks the fixture for a document on
 * the stored file, so the caller works from the file and not from the book in memory.
 */
#include "tests/editor/StoredProduct.h"

#include "shell/Application.h"
#include "model/BookFactory.h"
#include "tests/support/DocumentFixture.h"

#include <gtest/gtest.h>

BookDocument* OpenStoredProduct(DocumentFixture& documents, const wxString& folder,
                                const StoredProduct& product)
{
    RefPtr<Book> book = GetApplication()->GetBookFactory()->CreateBook(
        wxString::FromUTF8(product.layout), wxString::FromUTF8(product.variant),
        wxString::FromUTF8(product.cover), product.pages);
    EXPECT_TRUE(book) << product.layout << " / " << product.cover;
    // EXPECT_TRUE only records the failure and goes on, so a null book has to be stopped here
    // before it is dereferenced.
    if (!book)
        return nullptr;
    // Plain concatenation: the folder must already end with a path separator.
    const wxString path = folder + "Product.vl";
    if (!StoreBook(*book, path))
        return nullptr;
    BookDocument* document = documents.NewDocument(path);
    EXPECT_NE(document, nullptr) << product.layout;
    return document;
}
