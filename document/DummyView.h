// The view class of the document template: the document manager makes one
// for every document. It shows nothing and handles no event; the views the
// user sees come from the product's work mode.
#pragma once

#include <wx/docview.h>

class DummyView : public wxView {
public:
    // Every event goes on to the next handler.
    bool ProcessEvent(wxEvent& event) override;
    void OnDraw(wxDC* dc) override;

private:
    wxDECLARE_DYNAMIC_CLASS(DummyView);
};
