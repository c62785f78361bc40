/*
 * Keeps the bar's controls in step with the attached view: attaching a view, a relayed move and a
 * page number set here each lead to UpdateControls, which a subclass supplies. GoToView also
 * queues an event, which is handled only after the running handler has returned.
 */
#include "editor/PageNavigator.h"

#include "editor/BookView.h"
#include "foundation/ProgramEvents.h"

PageNavigator::PageNavigator(GuiStyle* style, wxWindow* parent, int id, const wxPoint& pos,
                             const wxSize& size, const wxString& name)
    : CustomPanel(style, parent, id, pos, size, name)
{
}

void PageNavigator::SetView(BookView* view)
{
    view_ = view;
    UpdateControls();
}

Navigation* PageNavigator::GetNavigationTarget()
{
    return view_;
}

void PageNavigator::AfterNavigation()
{
    if (view_)
        UpdateControls();
}

void PageNavigator::SendNavigationEvent()
{
    wxCommandEvent* event = new wxCommandEvent(EVT_PAGE_NAVIGATION, 0);
    event->SetInt(static_cast<int>(GetCurrentPage()));
    event->SetEventObject(this);
    QueueEvent(event);
}

void PageNavigator::GoToView(unsigned index)
{
    if (!view_)
        return;
    SetView(index);
    SendNavigationEvent();
}

unsigned PageNavigator::GetCurrentPageNumber()
{
    return view_ ? view_->PageIndexToNumber(view_->GetCurrentPage()) : 0;
}

void PageNavigator::SetPageNumber(unsigned number)
{
    if (!view_)
        return;
    // This goes to the view directly, past the relay, so the controls must be refreshed here.
    view_->SetPage(view_->PageNumberToIndex(number));
    UpdateControls();
}
