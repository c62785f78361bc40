/*
 * Builds the preview, editor and overview of a photo book. Preview and editor split the book into
 * a cover part and an inside part, each made of a navigation and a legend over that same
 * navigation, and join the two in one view. The navigation of the inside depends on the book's
 * cover padding and is chosen in one helper, so both views go through the pages alike. The
 * overview is one view without such parts.
 */
#include "products/BookWorkMode.h"

#include "shell/Application.h"
#include "editor/CoverNavigation.h"
#include "editor/FacingCoverLegend.h"
#include "editor/FacingCoverNavigation.h"
#include "editor/FacingNavigation.h"
#include "editor/FacingPageNumberLegend.h"
#include "editor/MetaEditorView.h"
#include "editor/MultiFacingView.h"
#include "document/BookDocument.h"
#include "model/Book.h"
#include "model/BookRoot.h"
#include "products/EditorPart.h"
#include "products/ProductKind.h"
#include "products/ReadonlyPart.h"

namespace {

// Spreads of the inside; where the first pages take no cover padding (a
// bound cover) the cover counts as one page.
NavigationStrategy* PageNavigation(Book* book)
{
    if (book->GetRoot()->FirstPagesUseCoverPadding())
        return new FacingNavigation(book);
    return new FacingCoverNavigation(book);
}

} // namespace

wxIMPLEMENT_ABSTRACT_CLASS(BookWorkMode, WorkMode);

const ProductKind& BookWorkMode::Kind() const
{
    return ProductKind::kPhotoBook;
}

BookView* BookWorkMode::CreatePreviewView(BookDocument* document) const
{
    Book* book = document->GetBook();
    const bool vertical = IsVerticalProduct(book);
    auto* coverNavigation = new CoverNavigation(book);
    BookView* cover = BuildReadonlyPart(
        document, {coverNavigation, new FacingCoverLegend(coverNavigation), vertical});
    // Every call of PageNavigation makes a new object, so the result is kept in a variable: the
    // part and its legend have to share one navigation, or the legend would not follow the page
    // shown.
    NavigationStrategy* pageNavigation = PageNavigation(book);
    BookView* pages = BuildReadonlyPart(
        document, {pageNavigation, new FacingPageNumberLegend(pageNavigation), vertical});
    return AttachView(document, new MetaEditorView(cover, pages, true));
}

BookView* BookWorkMode::CreateEditorView(BookDocument* document) const
{
    Book* book = document->GetBook();
    const bool vertical = IsVerticalProduct(book);
    auto* coverNavigation = new CoverNavigation(book);
    BookView* cover = BuildEditorPart(
        document, {coverNavigation, new FacingCoverLegend(coverNavigation), true, vertical});
    NavigationStrategy* pageNavigation = PageNavigation(book);
    BookView* pages = BuildEditorPart(
        document, {pageNavigation, new FacingPageNumberLegend(pageNavigation), true, vertical});
    return BuildTwoPartEditor(document, cover, pages);
}

// A double click opens the thumbnail's spread in the editor, whose cover
// part counts the cover spread's two pages before the first inner page.
BookView* BookWorkMode::CreateOverviewView(BookDocument* document) const
{
    auto* view = new MultiFacingView(1, IsVerticalProduct(document->GetBook()),
                                     GetApplication()->GetSkin());
    view->SetViewOffset(2);
    return AttachView(document, view);
}
