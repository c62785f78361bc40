// A panel that draws a skinned frame around one content window (a dialog's
// body or a group of controls) and lays the content out inside the frame, so
// that it never overlaps the drawn border.
//
// Use: make the decorator, make a CustomPanel with the decorator as parent,
// put the controls on it, then SetContent(panel) once; SetLabel gives the
// frame a title where the kind draws one. The content is a child of the
// decorator and is destroyed with it.
//
// Painting clears to the parent's background colour (the parts outside the
// frame show the parent), then Draw paints the frame anti-aliased. A frame
// that fills a top-level window (a borderless dialog's) gives that window its
// outline, so that no square of the window's colour stands around a rounded
// frame.
#pragma once

#include "controls/CustomPanel.h"

class wxDC;
class wxRegion;

class ControlDecorator : public CustomPanel {
public:
    ControlDecorator(GuiStyle* style, wxWindow* parent, int id = wxID_ANY,
                     const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                     const wxString& name = wxASCII_STR(wxPanelNameStr));

    // Stores the content and puts it into the frame's sizer.
    void SetContent(wxWindow* content);
    wxWindow* GetContent() const { return content_; }

    // Paints the frame into rect on an anti-aliasing DC.
    virtual void Draw(wxDC& dc, const wxRect& rect) = 0;
    // The pixels of a window of `size` that the frame covers; empty for a
    // frame that covers all of it.
    virtual wxRegion GetOutline(const wxSize& size) const;

protected:
    // Inserts the content into the frame's content sizer and lays it out.
    virtual void AddContent(wxWindow* content) = 0;

    // The parent's background colour (the own one without parent).
    wxColour GetSurroundColour() const;

    wxWindow* content_ = nullptr;

private:
    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnEraseBackground(wxEraseEvent& event);

    wxDECLARE_ABSTRACT_CLASS(ControlDecorator);
    wxDECLARE_EVENT_TABLE();
};
