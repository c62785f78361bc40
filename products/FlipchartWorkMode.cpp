/*
 * Shows a flipchart as one cover page, page 0 read-only in the preview and only the front in the
 * editor, and hands the flipchart record to the base class.
 */
#include "products/FlipchartWorkMode.h"

#include "document/BookDocument.h"
#include "products/EditorPart.h"
#include "products/ProductKind.h"
#include "products/ReadonlyPart.h"

wxIMPLEMENT_ABSTRACT_CLASS(FlipchartWorkMode, WorkMode);

const ProductKind& FlipchartWorkMode::Kind() const
{
    return ProductKind::kFlipchart;
}

BookView* FlipchartWorkMode::CreatePreviewView(BookDocument* document) const
{
    return BuildCoverPagePart(document, 0);
}

BookView* FlipchartWorkMode::CreateEditorView(BookDocument* document) const
{
    return BuildCoverPagesEditor(document, true);
}
