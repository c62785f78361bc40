/*
 * Draws two views into the two halves of one area, split by width or by height.
 */
#include "editor/MetaFacingView.h"

wxIMPLEMENT_CLASS(MetaFacingView, MetaView);

MetaFacingView::MetaFacingView(BookView* first, BookView* second, bool vertical, bool ownsChildren)
    : MetaView(first, second, ownsChildren), vertical_(vertical)
{
}

void MetaFacingView::DrawPage(wxDC* dc, const wxRect& area)
{
    wxRect firstArea = area, secondArea = area;
    if (vertical_) {
        // A width of 101 gives two halves of 50, the second starting 50 further right.
        firstArea.width = secondArea.width = area.width / 2;
        secondArea.x += area.width / 2;
    } else {
        firstArea.height = secondArea.height = area.height / 2;
        secondArea.y += area.height / 2;
    }
    // A missing child leaves its half unpainted; the other keeps its place.
    if (BookView* first = GetFirstChild())
        first->DrawPage(dc, firstArea);
    if (BookView* second = GetSecondChild())
        second->DrawPage(dc, secondArea);
}
