#include "editor/BookView.h"

#include "editor/NavigationStrategy.h"
#include "document/BookBusy.h"
#include "foundation/ProgramEvents.h"
#include "model/PrintableArea.h"
#include "render/AGGContext.h"
#include "render/OffscreenBuffer.h"

#include <wx/dc.h>

wxIMPLEMENT_ABSTRACT_CLASS(BookView, wxView);

void BookView::SetCanvas(wxWindow* canvas)
{
    SetFrame(canvas);
}

unsigned BookView::PageNumberToIndex(unsigned number)
{
    if (number == 0)
        return 0;
    const unsigned count = GetPageCount();
    if (number > count)
        return count - 1; // wraps for an empty product: SetPage ignores it
    return number - 1;
}

unsigned BookView::PageIndexToNumber(unsigned index)
{
    return index + 1;
}

wxSize BookView::GetVirtualSize(const wxSize& clientSize)
{
    return clientSize;
}

bool BookView::AcceptsDrops()
{
    return false;
}

wxString BookView::GetHintAt(const wxPoint&)
{
    return wxString();
}

wxDragResult BookView::OnDragOver(BookDataObject*, const wxPoint&, wxDragResult)
{
    return wxDragNone;
}

wxDragResult BookView::OnDrop(BookDataObject*, const wxPoint&, wxDragResult)
{
    return wxDragNone;
}

void BookView::OnDraw(wxDC* dc)
{
    const wxSize size = dc->GetSize();
    DrawPage(dc, wxRect(0, 0, size.GetWidth(), size.GetHeight()));
}

PrintableArea* BookView::NodeToPaint(wxDC* dc, NavigationStrategy* navigation,
                                     OffscreenBuffer& buffer)
{
    if (IsBookBusy()) {
        buffer.DrawTo(*dc);
        return nullptr;
    }
    return navigation ? navigation->GetCurrentNode() : nullptr;
}

void BookView::PaintNode(wxDC* dc, const wxRect& area, PrintableArea* outermost, RenderPass pass,
                         OffscreenBuffer& buffer)
{
    // A DC without background brush (a bare memory DC) gets white around the
    // page rather than the buffer's black.
    const wxBrush& brush = dc->GetBackground();
    const wxColour background = brush.IsOk() ? brush.GetColour() : *wxWHITE;
    outermost->SetBackgroundColour(background);
    outermost->Place(area);
    const wxRect drawn = outermost->GetDrawnRect();
    if (drawn.IsEmpty())
        return; // a canvas of no size: nothing to picture
    // In the display's pixels (a paint DC has its window's content scale):
    // sharp on a display the toolkit scales; the node stays placed in the
    // window's units, where the mouse positions are.
    AGGContext* context = buffer.GetContext(drawn, background, dc->GetContentScaleFactor());
    // The buffer keeps the last picture, and an editing view's node does not
    // paint every pixel anew (its frame line blends into what is there,
    // handles reach past it): without a fresh background, what the last
    // paint drew there, such as the handles of a box before its resize,
    // would stay. A read-only node covers its rectangle whole; it is cleared
    // all the same, one fill beside its rendering, so that no view depends
    // on that.
    context->Clear(background);
    outermost->Render(*context, pass);
    buffer.DrawTo(*dc);
}

void BookView::OnUpdate(wxView*, wxObject*)
{
    PostViewUpdated();
}

void BookView::PostViewUpdated()
{
    wxWindow* canvas = GetCanvas();
    if (!canvas)
        return;
    wxCommandEvent event(EVT_VIEW_UPDATED, 0);
    event.SetEventObject(this);
    canvas->GetEventHandler()->AddPendingEvent(event);
}
