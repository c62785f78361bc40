// A rounded background plate in the decorator's background colour around
// its content, hMargin and vMargin pixels away from the edges. The owner may
// square the upper corners.
#pragma once

#include "controls/ControlDecorator.h"

class wxBoxSizer;

class ControlDecorator2 : public ControlDecorator {
public:
    ControlDecorator2(int hMargin, int vMargin, GuiStyle* style, wxWindow* parent,
                      int id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                      const wxSize& size = wxDefaultSize,
                      const wxString& name = wxASCII_STR(wxPanelNameStr));

    void Draw(wxDC& dc, const wxRect& rect) override;

    bool squareTopLeft = false;
    bool squareTopRight = false;

protected:
    void AddContent(wxWindow* content) override;

private:
    int hMargin_;
    int vMargin_;
    wxBoxSizer* contentSizer_;

    wxDECLARE_CLASS(ControlDecorator2);
};
