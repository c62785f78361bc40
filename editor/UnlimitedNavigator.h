// The navigator of photo books and calendars: first, previous, next and last
// view, and a field that shows the current page number and takes a typed
// one (Enter moves there).
#pragma once

#include "editor/PageNavigator.h"

class CustomTextCtrl;

class UnlimitedNavigator : public PageNavigator {
public:
    UnlimitedNavigator(GuiStyle* style, wxWindow* parent, int id = wxID_ANY,
                       const wxPoint& pos = wxDefaultPosition,
                       const wxSize& size = wxDefaultSize,
                       const wxString& name = "PageNavigator");

    void UpdateControls() override;

private:
    void OnFirstButton(wxCommandEvent& event);
    void OnPreviousButton(wxCommandEvent& event);
    void OnNextButton(wxCommandEvent& event);
    void OnLastButton(wxCommandEvent& event);
    void OnPageNumberEnter(wxCommandEvent& event);

    CustomTextCtrl* pageField_;

    wxDECLARE_EVENT_TABLE();
};
