/*
 * Shows a greeting card's two cover pages as separate read-only parts in the preview; the editor
 * puts the cover pages first and the content pages second.
 */
#include "products/GreetingcardWorkMode.h"

#include "editor/MetaFacingView.h"
#include "document/BookDocument.h"
#include "products/EditorPart.h"
#include "products/ProductKind.h"
#include "products/ReadonlyPart.h"

wxIMPLEMENT_ABSTRACT_CLASS(GreetingcardWorkMode, WorkMode);

const ProductKind& GreetingcardWorkMode::Kind() const
{
    return ProductKind::kGreetingCard;
}

BookView* GreetingcardWorkMode::CreatePreviewView(BookDocument* document) const
{
    BookView* front = BuildCoverPagePart(document, 0);
    BookView* back = BuildCoverPagePart(document, 1);
    const bool vertical = IsVerticalProduct(document->GetBook());
    return AttachView(document, new MetaFacingView(front, back, vertical, true));
}

BookView* GreetingcardWorkMode::CreateEditorView(BookDocument* document) const
{
    // False asks for the cover pages without the limit to the front, so the back can be edited
    // too.
    BookView* cover = BuildCoverPagesEditor(document, false);
    return BuildTwoPartEditor(document, cover, BuildContentPagesEditor(document));
}
