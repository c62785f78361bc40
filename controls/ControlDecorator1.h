// The rounded frame with a title bar of the default skin (also the group and
// simple dialog frame of the "Kestrevia" skin): an outer border, a title bar
// when there is a label, an inner border and the inside in
// "dialogBackground". The decorator takes "dialogBackground" and
// "dialogText" as its own colours, so that the content inherits them.
//
// The title text stands radius * 5 / 4 right of the frame's left edge and
// titleHeight / 2 - 7 below its top edge.
//
// Layout, with t = borderWidth + margin + padding + 1: t on the left, right
// and bottom; t on top, or t + titleHeight with a label (set at the next
// layout after SetLabel).
#pragma once

#include "controls/ControlDecorator.h"

class wxBoxSizer;

class ControlDecorator1 : public ControlDecorator {
public:
    ControlDecorator1(int radius, int titleHeight, int borderWidth, int margin, int padding,
                      GuiStyle* style, wxWindow* parent, int id = wxID_ANY,
                      const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                      const wxString& name = wxASCII_STR(wxPanelNameStr));

    // Stores the label and sizes the top spacer for it (titleHeight more
    // with a non-empty label).
    void SetLabel(const wxString& label) override;
    void Draw(wxDC& dc, const wxRect& rect) override;
    // The outer border's rounded rectangle, margin inside the window's edge.
    wxRegion GetOutline(const wxSize& size) const override;

    // borderWidth + margin + padding + 1: the spacers beside the content.
    int GetSpacing() const { return borderWidth_ + margin_ + padding_ + 1; }

protected:
    void AddContent(wxWindow* content) override;

private:
    int radius_;
    int titleHeight_;
    int borderWidth_;
    int margin_;
    int padding_;
    wxBoxSizer* contentSizer_;

    wxDECLARE_CLASS(ControlDecorator1);
};
