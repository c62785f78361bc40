#include "products/FoldingcardWorkMode.h"

#include "editor/CoverNavigation.h"
#include "editor/FacingCoverLegend.h"
#include "editor/FacingInnerLegend.h"
#include "editor/FacingNavigation.h"
#include "editor/MetaFacingView.h"
#include "editor/document/BookDocument.h"
#include "model/Book.h"
#include "products/ProductKind.h"
#include "products/ReadonlyPart.h"

wxIMPLEMENT_ABSTRACT_CLASS(FoldingcardWorkMode, WorkMode);

const ProductKind& FoldingcardWorkMode::Kind() const
{
    return ProductKind::kFoldingCard;
}

BookView* FoldingcardWorkMode::CreatePreviewView(BookDocument* document) const
{
    Book* book = document->GetBook();
    const bool vertical = IsVerticalProduct(book);
    auto* outsideNavigation = new CoverNavigation(book);
    BookView* outside = BuildReadonlyPart(
        document, {outsideNavigation, new FacingCoverLegend(outsideNavigation), vertical});
    auto* insideNavigation = new FacingNavigation(book);
    BookView* inside = BuildReadonlyPart(
        document, {insideNavigation, new FacingInnerLegend(insideNavigation), vertical});
    return AttachView(document, new MetaFacingView(outside, inside, vertical, true));
}
