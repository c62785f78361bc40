/*
 * Feeds the base overview one thumbnail per spread but draws a single page of it: thumbnail i
 * renders page 2 * i, so the aspect is one page's. Drag limits and the reorder command count in
 * spreads, not pages.
 */
#include "editor/MultiFacingCalendarView.h"

#include "editor/MultiSingleView.h"
#include "document/ReorderCommand.h"
#include "model/BookPage.h"
#include "model/BookRoot.h"

wxIMPLEMENT_ABSTRACT_CLASS(MultiFacingCalendarView, MultiPageView);

MultiFacingCalendarView::MultiFacingCalendarView(int orientation, GuiStyle* style)
    : MultiPageView(orientation, style)
{
}

wxSize MultiFacingCalendarView::GetThumbnailAspect()
{
    return GetProductPageSize();
}

int MultiFacingCalendarView::GetThumbnailCount()
{
    BookRoot* root = GetRoot();
    return root ? int(root->GetSpreadCount()) : 0;
}

PrintableArea* MultiFacingCalendarView::GetThumbnailNode(int i)
{
    BookRoot* root = GetRoot();
    return root ? root->GetPage(unsigned(2 * i)) : nullptr;
}

int MultiFacingCalendarView::GetFirstMovable()
{
    return FirstPagesPadded() ? 0 : 1;
}

int MultiFacingCalendarView::GetLastMovable()
{
    // With 14 spreads a bound cover leaves 1 to 12 movable, padded first pages 0 to 13.
    return GetThumbnailCount() - (FirstPagesPadded() ? 1 : 2);
}

void MultiFacingCalendarView::MoveThumbnail(int from, int to)
{
    Submit(new ReorderCommand(GetBookDocument(), unsigned(from), unsigned(to)));
}

void MultiFacingCalendarView::DrawThumbnail(wxDC* dc, int i, int, const wxRect& thumbnail)
{
    DrawThumbnailNumber(dc, i, thumbnail);
}
