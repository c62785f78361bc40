// The frame of the "Corvane" skin: a border line whose top edge runs at half
// the title height on the left and steps up at 45 degrees to the top on the
// right, and a title tab with a slanted right side on the upper left. The
// tab is at least a third of the frame wide, wider for a long label. Sets no
// colours of its own: the content inherits the parent's.
//
// Layout, with t = borderWidth + margin + padding + 1: t on the left and
// right, titleHeight * 3 / 2 + t on top, titleHeight / 2 + t at the bottom.
#pragma once

#include "controls/ControlDecorator.h"

class wxBoxSizer;

class ControlDecorator3 : public ControlDecorator {
public:
    ControlDecorator3(int titleHeight, int borderWidth, int margin, int padding, GuiStyle* style,
                      wxWindow* parent, int id = wxID_ANY,
                      const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                      const wxString& name = wxASCII_STR(wxPanelNameStr));

    void Draw(wxDC& dc, const wxRect& rect) override;

    // The tab's width for a frame `frameWidth` wide (inside the margins) and
    // a label `labelWidth` wide: the larger of a third of the frame and the
    // label plus half the title height.
    static int TabWidth(int frameWidth, int labelWidth, int titleHeight);

protected:
    void AddContent(wxWindow* content) override;

private:
    int titleHeight_;
    int borderWidth_;
    int margin_;
    int padding_;
    wxBoxSizer* contentSizer_;

    wxDECLARE_CLASS(ControlDecorator3);
};
