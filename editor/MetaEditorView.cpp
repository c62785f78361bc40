/*
 * Joins two views into one sequence by adding the first child's counts to the second child's
 * indexes. SetView and SetPage choose the active child and pass it an index of its own; the
 * getters add the offset back. Events, drawing and drops go to that child alone. Since a child may
 * be gone, each forwarding method has a neutral answer for null.
 */
#include "editor/MetaEditorView.h"

#include <algorithm>

wxIMPLEMENT_CLASS(MetaEditorView, MetaView);

namespace {

// A child that is gone counts as an empty one.
unsigned ChildViews(BookView* child)
{
    return child ? child->GetViewCount() : 0;
}

unsigned ChildPages(BookView* child)
{
    return child ? child->GetPageCount() : 0;
}

} // namespace

MetaEditorView::MetaEditorView(BookView* first, BookView* second, bool ownsChildren)
    : MetaView(first, second, ownsChildren)
{
}

BookView* MetaEditorView::GetActiveChild() const
{
    return firstActive_ ? GetFirstChild() : GetSecondChild();
}

bool MetaEditorView::ProcessEvent(wxEvent& event)
{
    BookView* active = GetActiveChild();
    // With the child gone the event counts as not handled.
    return active && active->ProcessEvent(event);
}

void MetaEditorView::SetCanvas(wxWindow* canvas)
{
    BookView::SetCanvas(canvas);
    // Both children get the canvas, not just the active one, because a later SetView or SetPage
    // may switch without setting it again.
    for (BookView* child : {GetFirstChild(), GetSecondChild()})
        if (child)
            child->SetCanvas(canvas);
}

unsigned MetaEditorView::PageNumberToIndex(unsigned number)
{
    if (number == 0)
        return 0;
    // With 4 cover pages and 20 inner ones, number 3 gives index 6, and number 50 is held at 20
    // and gives the last index, 23.
    return std::min(number, ChildPages(GetSecondChild())) + ChildPages(GetFirstChild()) - 1;
}

unsigned MetaEditorView::PageIndexToNumber(unsigned index)
{
    const unsigned cover = ChildPages(GetFirstChild());
    // The reverse: with 4 cover pages, index 6 gives number 3. There is no upper limit here.
    return index < cover ? 0 : index - cover + 1;
}

wxSize MetaEditorView::GetVirtualSize(const wxSize& clientSize)
{
    BookView* active = GetActiveChild();
    return active ? active->GetVirtualSize(clientSize) : clientSize;
}

bool MetaEditorView::AcceptsDrops()
{
    BookView* active = GetActiveChild();
    return active && active->AcceptsDrops();
}

wxString MetaEditorView::GetHintAt(const wxPoint& point)
{
    BookView* active = GetActiveChild();
    return active ? active->GetHintAt(point) : wxString();
}

void MetaEditorView::DrawPage(wxDC* dc, const wxRect& area)
{
    if (BookView* active = GetActiveChild())
        active->DrawPage(dc, area);
}

wxDragResult MetaEditorView::OnDragOver(BookDataObject* data, const wxPoint& point,
                                        wxDragResult suggested)
{
    BookView* active = GetActiveChild();
    return active ? active->OnDragOver(data, point, suggested) : wxDragNone;
}

wxDragResult MetaEditorView::OnDrop(BookDataObject* data, const wxPoint& point,
                                    wxDragResult suggested)
{
    BookView* active = GetActiveChild();
    return active ? active->OnDrop(data, point, suggested) : wxDragNone;
}

unsigned MetaEditorView::GetViewCount()
{
    return ChildViews(GetFirstChild()) + ChildViews(GetSecondChild());
}

unsigned MetaEditorView::GetCurrentView()
{
    BookView* active = GetActiveChild();
    if (!active)
        return 0;
    // The offset is the cover's view count: after 1 cover view, the inner child's view 3 is view 4
    // of the whole.
    return firstActive_ ? active->GetCurrentView()
                        : ChildViews(GetFirstChild()) + active->GetCurrentView();
}

void MetaEditorView::SetView(unsigned index)
{
    const unsigned cover = ChildViews(GetFirstChild());
    if (index < cover) {
        firstActive_ = true;
        // An index below the count proves that the first child exists, since a missing one counts
        // 0.
        GetFirstChild()->SetView(index);
        return;
    }
    // Without inner views the active child stays as it was.
    if (ChildViews(GetSecondChild()) == 0)
        return;
    // Past the inner views the inner child ignores the index, but it is
    // active from now on.
    firstActive_ = false;
    GetSecondChild()->SetView(index - cover);
}

unsigned MetaEditorView::GetPageCount()
{
    return ChildPages(GetFirstChild()) + ChildPages(GetSecondChild());
}

unsigned MetaEditorView::GetCurrentPage()
{
    BookView* active = GetActiveChild();
    if (!active)
        return 0;
    return firstActive_ ? active->GetCurrentPage()
                        : ChildPages(GetFirstChild()) + active->GetCurrentPage();
}

void MetaEditorView::SetPage(unsigned index)
{
    // The same split as in SetView, but by pages: the two counts differ when a view shows more
    // than one page, so they must not be mixed.
    const unsigned cover = ChildPages(GetFirstChild());
    if (index < cover) {
        firstActive_ = true;
        GetFirstChild()->SetPage(index);
        return;
    }
    firstActive_ = false;
    if (BookView* inner = GetSecondChild())
        inner->SetPage(index - cover);
}

int MetaEditorView::GetCurrentPageKinds()
{
    BookView* active = GetActiveChild();
    return active ? active->GetCurrentPageKinds() : 0;
}
