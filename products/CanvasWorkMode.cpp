/*
 * Builds the canvas views from ready-made parts: the preview shows cover page 0 alone, while the
 * editor joins a part for the cover pages with one for the content pages.
 */
#include "products/CanvasWorkMode.h"

#include "document/BookDocument.h"
#include "products/EditorPart.h"
#include "products/ProductKind.h"
#include "products/ReadonlyPart.h"

wxIMPLEMENT_ABSTRACT_CLASS(CanvasWorkMode, WorkMode);

const ProductKind& CanvasWorkMode::Kind() const
{
    return ProductKind::kCanvas;
}

BookView* CanvasWorkMode::CreatePreviewView(BookDocument* document) const
{
    return BuildCoverPagePart(document, 0);
}

BookView* CanvasWorkMode::CreateEditorView(BookDocument* document) const
{
    BookView* cover = BuildCoverPagesEditor(document, true);
    return BuildTwoPartEditor(document, cover, BuildContentPagesEditor(document));
}
