// A rounded plate in the decorator's foreground colour with a bold title
// above the content, hMargin and vMargin pixels away from the edges. The
// title's background follows the plate's colour; its text stays
// "dialogText". The owner may square the upper corners.
#pragma once

#include "controls/ControlDecorator.h"

class wxBoxSizer;
class wxStaticText;

class ControlDecorator4 : public ControlDecorator {
public:
    ControlDecorator4(int hMargin, int vMargin, GuiStyle* style, wxWindow* parent,
                      int id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                      const wxSize& size = wxDefaultSize,
                      const wxString& name = wxASCII_STR(wxPanelNameStr));

    // Stores the label and shows it as the title.
    void SetLabel(const wxString& label) override;
    // The plate's colour: also the title's background.
    bool SetForegroundColour(const wxColour& colour) override;
    void Draw(wxDC& dc, const wxRect& rect) override;

    wxStaticText* GetTitle() const { return title_; }

    bool squareTopLeft = false;
    bool squareTopRight = false;

protected:
    void AddContent(wxWindow* content) override;

private:
    int hMargin_;
    int vMargin_;
    wxStaticText* title_ = nullptr;
    wxBoxSizer* contentSizer_;

    wxDECLARE_CLASS(ControlDecorator4);
};
