// A bitmap panel with a wrapped text over the bitmap: the explanation texts
// of the wizard and order pages. The text is drawn in the panel's current
// font and foreground colour, left and top aligned, `margin` pixels inside
// the edges; the panel asks for room for the whole text and at least
// `minLines` lines.
//
// Use: construct, set margin and minLines, SetText (which does not repaint:
// the owner lays out or refreshes).
#pragma once

#include "controls/BitmapPanel.h"

#include <wx/font.h>

#include <memory>

class TextBlock;

class InfoPanel : public BitmapPanel {
public:
    InfoPanel(GuiStyle* style, wxWindow* parent, int id = wxID_ANY,
              const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
              const wxString& name = wxASCII_STR(wxPanelNameStr));
    ~InfoPanel() override;

    // Control characters are dropped; marks the layout dirty.
    void SetText(const wxString& text);
    const wxString& GetText() const;

    // The text's extent wrapped to the width the panel was last given by
    // its sizer (within the bitmap panel's maximum width where that is
    // set; room for minLines lines at least) plus the margins, at least the
    // bitmap panel's minimum and capped by the bitmap panel's maximum where
    // that is set.
    wxSize GetMinSize() const override;
    // A sizer tells the width it gives before it settles the heights: the
    // text is wrapped to it, so that the panel asks for all its lines.
    bool InformFirstDirection(int direction, int size, int availableOtherDir) override;
    void Draw(wxDC& dc, const wxRect& rect) override;

    int margin = 0;
    int minLines = 0;

private:
    // The text's measured height for the wrap size, font and lines of the
    // last measure: a wizard lays out its pages many times while it opens,
    // and each measure asks the toolkit for the width of every word.
    struct Measured {
        wxSize wrap;
        wxFont font;
        wxString text;
        int minLines = 0;
        wxSize extent;
    };

    std::unique_ptr<TextBlock> textBlock_;
    int givenWidth_ = 0;
    mutable Measured measured_;

    wxDECLARE_CLASS(InfoPanel);
};
