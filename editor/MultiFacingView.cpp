/*
 * Feeds the base overview whole spreads as thumbnails, two pages wide or, when vertical, two pages
 * high. The base asks for count, node and aspect to lay out and render, and calls DrawThumbnail
 * where the caption area meets the painted part. Indexes here are spread indexes; page numbers are
 * derived from them just for the captions.
 */
#include "editor/MultiFacingView.h"

#include "document/ReorderCommand.h"
#include "model/BookRoot.h"
#include "model/FacingPages.h"

#include <wx/dc.h>

wxIMPLEMENT_ABSTRACT_CLASS(MultiFacingView, MultiPageView);

MultiFacingView::MultiFacingView(int orientation, bool vertical, GuiStyle* style)
    : MultiPageView(orientation, style), vertical_(vertical)
{
}

wxSize MultiFacingView::GetThumbnailAspect()
{
    const wxSize page = GetProductPageSize();
    return vertical_ ? wxSize(page.x, 2 * page.y) : wxSize(2 * page.x, page.y);
}

int MultiFacingView::GetThumbnailCount()
{
    BookRoot* root = GetRoot();
    return root ? int(root->GetSpreadCount()) : 0;
}

PrintableArea* MultiFacingView::GetThumbnailNode(int i)
{
    BookRoot* root = GetRoot();
    return root ? root->GetSpread(unsigned(i)) : nullptr;
}

int MultiFacingView::GetFirstMovable()
{
    return FirstPagesPadded() ? 0 : 1;
}

int MultiFacingView::GetLastMovable()
{
    // No spreads give a negative limit, so the base's IsMovable accepts no index.
    return GetThumbnailCount() - (FirstPagesPadded() ? 1 : 2);
}

void MultiFacingView::MoveThumbnail(int from, int to)
{
    // Submit takes over the command and deletes it if there is no command processor.
    Submit(new ReorderCommand(GetBookDocument(), unsigned(from), unsigned(to)));
}

std::pair<unsigned, unsigned> MultiFacingView::GetCaptionNumbers(int i, int count, bool padded)
{
    if (padded)
        return {unsigned(2 * i + 1), unsigned(2 * i + 2)};
    // Of 5 spreads with a bound cover, spread 0 gives (0, 1), spread 2 gives (4, 5) and spread 4
    // gives (8, 0); padded, spread 2 gives (5, 6).
    return {i != 0 ? unsigned(2 * i) : 0u, i < count - 1 ? unsigned(2 * i + 1) : 0u};
}

// Must match where DrawThumbnail puts its text, since a paint that misses this rectangle skips the
// captions.
wxRect MultiFacingView::GetCaptionArea(const wxRect& thumbnail)
{
    if (!vertical_)
        return MultiPageView::GetCaptionArea(thumbnail);
    // A page number stands right-aligned against the thumbnail's left edge,
    // within its height; no wider than the thumbnail.
    return wxRect(thumbnail.x - thumbnail.width, thumbnail.y, thumbnail.width, thumbnail.height);
}

void MultiFacingView::DrawThumbnail(wxDC* dc, int i, int count, const wxRect& thumbnail)
{
    const std::pair<unsigned, unsigned> numbers = GetCaptionNumbers(i, count, FirstPagesPadded());
    // Slot 1 is the first page's quarter of the thumbnail, slot 3 the
    // second's; beside the thumbnail where the pages lie one above the other.
    auto draw = [&](unsigned number, int slot) {
        if (number == 0)
            return;
        const wxString text = wxString::Format("%u", number);
        const wxSize size = dc->GetTextExtent(text);
        // A thumbnail 200 long in the stacking direction centres its numbers at 50 and 150.
        if (vertical_) {
            DrawCaption(dc, text,
                        wxPoint(thumbnail.x - size.x,
                                thumbnail.y + (slot * thumbnail.height) / 4 - size.y / 2));
        } else {
            DrawCaption(dc, text,
                        wxPoint(thumbnail.x + (slot * thumbnail.width) / 4 - size.x / 2,
                                thumbnail.y + thumbnail.height));
        }
    };
    draw(numbers.first, 1);
    draw(numbers.second, 3);
}
