// Views attached to a closing document: every view is deleted exactly once,
// whatever the order of the document's view list and whoever goes first (the
// sanitizer build reports a second delete or a use after free).
#include "editor/CoverNavigation.h"
#include "editor/FacingNavigation.h"
#include "editor/MetaEditorView.h"
#include "editor/MetaFacingView.h"
#include "editor/ReadonlyView.h"
#include "document/BookDocument.h"
#include "model/DecoratorStack.h"
#include "tests/support/DocumentFixture.h"
#include "tests/support/ScopedTempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

ReadonlyView* MakePreviewPart(Book* book, bool cover)
{
    auto* view = new ReadonlyView(new DecoratorStack);
    if (cover)
        view->SetNavigation(new CoverNavigation(book));
    else
        view->SetNavigation(new FacingNavigation(book));
    return view;
}

// Every kind of view over the document's book, in list order: a single
// read-only view, an editor composite that owns nothing, and the two owning
// preview composites. Index 0 to 2 are composites, 3 to 8 their children.
std::vector<BookView*> MakeViews(Book* book)
{
    std::vector<BookView*> children;
    for (int i = 0; i < 6; ++i)
        children.push_back(MakePreviewPart(book, i % 2 == 0));
    std::vector<BookView*> views{
        new MetaEditorView(children[0], children[1], false),
        new MetaEditorView(children[2], children[3], true),
        new MetaFacingView(children[4], children[5], true, true),
    };
    views.insert(views.end(), children.begin(), children.end());
    views.push_back(MakePreviewPart(book, false));
    return views;
}

} // namespace

TEST(ViewLifetimeTest, ClosingTheDocumentDeletesEveryViewOnce)
{
    DocumentFixture fixture;
    ScopedTempDir dir;
    const wxString path = StorePhotoBook(dir.WxPath(), "Ansichten.vl");
    // Attach orders: composites first, children first, interleaved, and an
    // owning composite followed by nothing but its own children.
    const std::vector<std::vector<int>> kOrders = {
        {0, 1, 2, 3, 4, 5, 6, 7, 8, 9},
        {0, 2, 3, 4, 7, 8, 9, 1, 5, 6},
        {9, 8, 7, 6, 5, 4, 3, 2, 1, 0},
        {3, 1, 5, 7, 2, 0, 9, 4, 6, 8},
    };
    for (const std::vector<int>& order : kOrders) {
        BookDocument* document = fixture.NewDocument(path);
        ASSERT_NE(nullptr, document);
        const std::vector<BookView*> views = MakeViews(document->GetBook());
        for (int index : order)
            views[size_t(index)]->SetDocument(document);
        fixture.CloseQuietly(document);
        EXPECT_TRUE(fixture.Manager()->GetDocuments().IsEmpty());
    }
}

TEST(ViewLifetimeTest, APreviewDeletedFirstLeavesTheDocumentsList)
{
    DocumentFixture fixture;
    ScopedTempDir dir;
    const wxString path = StorePhotoBook(dir.WxPath(), "Vorschau.vl");
    BookDocument* document = fixture.NewDocument(path);
    ASSERT_NE(nullptr, document);
    const size_t before = document->GetViews().GetCount();
    const std::vector<BookView*> views = MakeViews(document->GetBook());
    for (BookView* view : views)
        view->SetDocument(document);
    // The preview window closes: it deletes its owning composite.
    delete views[1];
    EXPECT_EQ(before + views.size() - 3, document->GetViews().GetCount());
    fixture.CloseQuietly(document);
    EXPECT_TRUE(fixture.Manager()->GetDocuments().IsEmpty());
}
