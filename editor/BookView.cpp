#include "editor/BookView.h"

#include "foundation/ProgramEvents.h"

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
