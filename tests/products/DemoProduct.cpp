/*
 * Builds a document from a table row, paints its views into a throwaway bitmap and tears the view
 * tree down.
 */
#include "tests/products/DemoProduct.h"

#include "shell/Application.h"
#include "editor/BookView.h"
#include "editor/MetaView.h"
#include "document/BookDocument.h"
#include "model/BookFactory.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>

BookDocument* OpenDemoProduct(const DemoProduct& product)
{
    RefPtr<Book> book = GetApplication()->GetBookFactory()->CreateBook(
        wxString::FromUTF8(product.layout), wxString::FromUTF8(product.variant),
        wxString::FromUTF8(product.cover), product.pages);
    // Doesn't stop on failure: the document is still returned, with a null book, so callers assert
    // on GetBook() first.
    EXPECT_TRUE(book) << product.layout;
    auto* document = new BookDocument;
    document->SetBook(book.release());
    return document;
}

void DrawEveryView(BookView& view)
{
    wxBitmap bitmap(320, 240, 24);
    wxMemoryDC dc(bitmap);
    for (unsigned index = 0; index < view.GetViewCount(); ++index) {
        view.SetView(index);
        dc.Clear();
        view.OnDraw(&dc);
    }
}

void DeleteEditorTree(BookView* view)
{
    auto* composite = dynamic_cast<MetaView*>(view);
    // Read before the composite is deleted; for a plain view both stay null, and deleting null
    // does nothing.
    BookView* first = composite ? composite->GetFirstChild() : nullptr;
    BookView* second = composite ? composite->GetSecondChild() : nullptr;
    delete view;
    delete first;
    delete second;
}
