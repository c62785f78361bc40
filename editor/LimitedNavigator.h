// The navigator of the products with a fixed set of sides: up to four
// buttons that jump to a named side. Which of them show, and the view each
// selects, follow the work mode's navigator layout for the document; the
// buttons change only when that layout differs from the one applied last.
#pragma once

#include "editor/PageNavigator.h"

class wxBoxSizer;

class LimitedNavigator : public PageNavigator {
public:
    LimitedNavigator(GuiStyle* style, wxWindow* parent, int id = wxID_ANY,
                     const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                     const wxString& name = "PageNavigator");

    void UpdateControls() override;

private:
    void OnOutsideButton(wxCommandEvent& event);
    void OnFrontButton(wxCommandEvent& event);
    void OnBackButton(wxCommandEvent& event);
    void OnInsideButton(wxCommandEvent& event);
    void ApplyLayout(int layout);

    wxBoxSizer* sizer_;
    int lastLayout_ = 0;
    unsigned outsideView_ = 0;
    unsigned frontView_ = 0;
    unsigned backView_ = 0;
    unsigned insideView_ = 0;

    wxDECLARE_EVENT_TABLE();
};
