/*
 * Registers the empty view with wxWidgets for creation at run time.
 */
#include "document/DummyView.h"

wxIMPLEMENT_DYNAMIC_CLASS(DummyView, wxView);

bool DummyView::ProcessEvent(wxEvent&)
{
    return false;
}

void DummyView::OnDraw(wxDC*) {}
