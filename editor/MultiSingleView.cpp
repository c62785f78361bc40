/*
 * Fills the thumbnails of MultiPageView with the root's pages, thumbnail i standing for page i.
 * Count and node are read from the root at each call, and a move is submitted as a command instead
 * of being made here.
 */
#include "editor/MultiSingleView.h"

#include "document/ReorderPageCommand.h"
#include "model/BookPage.h"
#include "model/BookRoot.h"

#include <wx/dc.h>

wxIMPLEMENT_ABSTRACT_CLASS(MultiSingleView, MultiPageView);

void DrawThumbnailNumber(wxDC* dc, int i, const wxRect& thumbnail)
{
    const wxString text = wxString::Format("%u", unsigned(i + 1));
    const wxSize size = dc->GetTextExtent(text);
    // Centred by halves: a thumbnail at x 100, 80 wide, with text 20 wide puts the caption at 100
    // + 40 - 10 = 130.
    MultiPageView::DrawCaption(
        dc, text,
        wxPoint(thumbnail.x + thumbnail.width / 2 - size.x / 2, thumbnail.y + thumbnail.height));
}

MultiSingleView::MultiSingleView(int orientation, GuiStyle* style)
    : MultiPageView(orientation, style)
{
}

wxSize MultiSingleView::GetThumbnailAspect()
{
    return GetProductPageSize();
}

int MultiSingleView::GetThumbnailCount()
{
    BookRoot* root = GetRoot();
    // Count 0 makes GetLastMovable -1, an empty range.
    return root ? int(root->GetPageCount()) : 0;
}

PrintableArea* MultiSingleView::GetThumbnailNode(int i)
{
    BookRoot* root = GetRoot();
    return root ? root->GetPage(unsigned(i)) : nullptr;
}

void MultiSingleView::MoveThumbnail(int from, int to)
{
    Submit(new ReorderPageCommand(GetBookDocument(), unsigned(from), unsigned(to)));
}

void MultiSingleView::DrawThumbnail(wxDC* dc, int i, int, const wxRect& thumbnail)
{
    DrawThumbnailNumber(dc, i, thumbnail);
}
