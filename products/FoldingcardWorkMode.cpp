/*
 * Builds the preview and the editor of a folding card from two parts, the outside and the inside,
 * and joins them into one view. Whether the two pages of a spread lie one above the other decides
 * where captions stand and whether the outside is edited as single pages or as a spread.
 */
#include "products/FoldingcardWorkMode.h"

#include "editor/CoverNavigation.h"
#include "editor/FacingCoverLegend.h"
#include "editor/FacingInnerLegend.h"
#include "editor/FacingNavigation.h"
#include "editor/MetaFacingView.h"
#include "editor/PhysicalNavigation.h"
#include "editor/SingleCoverLegend.h"
#include "document/BookDocument.h"
#include "model/Book.h"
#include "products/EditorPart.h"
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
    // Outside and inside have a navigation each, and the legend of a part is given the same object
    // as its view, so captions and pages come from one source.
    auto* outsideNavigation = new CoverNavigation(book);
    BookView* outside = BuildReadonlyPart(
        document, {outsideNavigation, new FacingCoverLegend(outsideNavigation), vertical});
    auto* insideNavigation = new FacingNavigation(book);
    BookView* inside = BuildReadonlyPart(
        document, {insideNavigation, new FacingInnerLegend(insideNavigation), vertical});
    return AttachView(document, new MetaFacingView(outside, inside, vertical, true));
}

// Both parts remember their caption band where the card folds at the top:
// the back of its outside is shown upside down, and new boxes there turn.
BookView* FoldingcardWorkMode::CreateEditorView(BookDocument* document) const
{
    Book* book = document->GetBook();
    const bool vertical = IsVerticalProduct(book);
    BookView* outside;
    if (vertical) {
        auto* navigation = new PhysicalNavigation(book, true, false, true);
        // The flags are spreads, verticalBand and rememberLegend, in that order: single pages, the
        // caption above them, the band remembered.
        outside = BuildEditorPart(document, {navigation, new SingleCoverLegend(navigation), false,
                                             false, true});
    } else {
        auto* navigation = new CoverNavigation(book);
        outside = BuildEditorPart(document, {navigation, new FacingCoverLegend(navigation), true,
                                             false, true});
    }
    auto* insideNavigation = new FacingNavigation(book);
    // The vertical flag fills both verticalBand and rememberLegend: when set, the caption stands
    // beside the spread and the stack remembers it; otherwise it stands above and is merely
    // pushed.
    BookView* inside = BuildEditorPart(
        document, {insideNavigation, new FacingInnerLegend(insideNavigation), true, vertical, vertical});
    return BuildTwoPartEditor(document, outside, inside);
}
