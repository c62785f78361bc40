// The base of every skinned panel, wizard page, chooser and frame decorator:
// a plain panel that remembers the skin, keeps its label as text of its own
// (nothing is drawn for it, no native text is set) and takes its parent's
// font and colours when it is made. It does not follow later changes of the
// parent.
#pragma once

#include <wx/panel.h>
#include <wx/string.h>

class GuiStyle;

class CustomPanel : public wxPanel {
public:
    // Tab traversal, no border, clipped children, full repaint on resize.
    // With a parent, copies its font, foreground and background colour.
    // Without one no native window is made (GTK has no parentless child
    // windows): the object keeps the toolkit's font and colours.
    CustomPanel(GuiStyle* style, wxWindow* parent, int id = wxID_ANY,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                const wxString& name = wxASCII_STR(wxPanelNameStr));

    void SetLabel(const wxString& label) override;
    wxString GetLabel() const override;
    bool ShouldInheritColours() const override { return true; }

    GuiStyle* GetStyle() const { return style_; }

protected:
    GuiStyle* style_;
    wxString label_;

private:
    wxDECLARE_CLASS(CustomPanel);
};
