#include "products/BookWorkMode.h"

#include "editor/CoverNavigation.h"
#include "editor/FacingCoverLegend.h"
#include "editor/FacingCoverNavigation.h"
#include "editor/FacingNavigation.h"
#include "editor/FacingPageNumberLegend.h"
#include "editor/MetaEditorView.h"
#include "editor/document/BookDocument.h"
#include "model/Book.h"
#include "model/BookRoot.h"
#include "products/ProductKind.h"
#include "products/ReadonlyPart.h"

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
    NavigationStrategy* pageNavigation;
    if (book->GetRoot()->FirstPagesUseCoverPadding())
        pageNavigation = new FacingNavigation(book);
    else
        pageNavigation = new FacingCoverNavigation(book);
    BookView* pages = BuildReadonlyPart(
        document, {pageNavigation, new FacingPageNumberLegend(pageNavigation), vertical});
    return AttachView(document, new MetaEditorView(cover, pages, true));
}
