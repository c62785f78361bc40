/*
 * Assembles a postcard's views from parts: the preview pairs cover pages 0 and 1 as front and
 * back, and the editor joins a cover editor with a content editor.
 */
#include "products/PostcardWorkMode.h"

#include "editor/MetaFacingView.h"
#include "document/BookDocument.h"
#include "products/EditorPart.h"
#include "products/ProductKind.h"
#include "products/ReadonlyPart.h"

wxIMPLEMENT_ABSTRACT_CLASS(PostcardWorkMode, WorkMode);

const ProductKind& PostcardWorkMode::Kind() const
{
    return ProductKind::kPostcard;
}

BookView* PostcardWorkMode::CreatePreviewView(BookDocument* document) const
{
    BookView* front = BuildCoverPagePart(document, 0);
    BookView* back = BuildCoverPagePart(document, 1);
    const bool vertical = IsVerticalProduct(document->GetBook());
    return AttachView(document, new MetaFacingView(front, back, vertical, true));
}

BookView* PostcardWorkMode::CreateEditorView(BookDocument* document) const
{
    // Built in its own statement so that it precedes the content editor; as two arguments of one
    // call their order would be unspecified.
    BookView* cover = BuildCoverPagesEditor(document, true);
    return BuildTwoPartEditor(document, cover, BuildContentPagesEditor(document));
}
