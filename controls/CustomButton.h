// The owner-drawn push button of the skinned user interface. It owns the
// mouse handling, the idle, pressed and active states and the sending of the
// click; each kind only measures its content (Measure) and paints itself
// (DrawButton) in the skin's colours, read at every paint.
//
// A click fires on release over the button: dragging out shows idle and
// cancels, dragging back in re-arms. A double click gives two clicks, the
// second at the second press. The click is a wxEVT_BUTTON with the command
// id (the window id unless changed), the button as object, empty string and
// integer 0, posted to the button's own handler: it arrives one event-loop
// turn later, after the button has redrawn, and climbs to the parents.
// The active state changes only through SetActive and ToggleActive, called
// by the owner (a click does not toggle it).
//
// Use: make the button on its parent (it takes the parent's font and
// background colour), set a command id or content size where needed (after
// the label and font: SetLabel and SetFont forget the content size).
// GUI thread only.
#pragma once

#include <wx/control.h>

class GuiStyle;
class TextBlock;
class wxGCDC;
class wxMemoryDC;

class CustomButton : public wxControl {
public:
    CustomButton(GuiStyle* skin, wxWindow* parent, int id, const wxString& label);

    void SetLabel(const wxString& label) override;
    bool SetFont(const wxFont& font) override;
    bool Enable(bool enable = true) override;
    // Per axis the larger of the content size and the minimum size set.
    wxSize GetMinSize() const override;

    void SetActive(bool active);
    void ToggleActive();
    bool IsActive() const { return active_; }
    // True while the left button went down on the button and the pointer is
    // over it.
    bool IsPressed() const { return pressed_; }

    void SetCommandId(int id) { commandId_ = id; }
    int GetCommandId() const { return commandId_; }

    // Replaces the cached content size until the next label or font change;
    // does not repaint.
    void SetContentSize(const wxSize& size);
    // The cached content size, measured first when unknown.
    const wxSize& GetContentSize() const;

    // The natural size of the content on dc.
    virtual wxSize Measure(wxDC& dc) = 0;
    // Paints the button in its current state into rect.
    virtual void DrawButton(wxDC& dc, const wxRect& rect) = 0;

    // Paints the button as its paint handler does (the parent's colour, then
    // DrawButton anti-aliased) into a memory DC of the client size: for
    // screenshots and pixel checks.
    void PaintInto(wxMemoryDC& dc);

    GuiStyle* GetSkin() const { return skin_; }

protected:
    wxSize DoGetBestSize() const override { return GetMinSize(); }

    // The text of the kinds: the skin colour, or the window's foreground
    // when the client lacks the colour.
    wxColour TextColour(const wxColour& skinColour) const;
    // Draws the label at (x, y) in the window font and `colour`, leaving the
    // DC's font as it was.
    void DrawLabelAt(wxDC& dc, int x, int y, const wxColour& colour);
    // The label's extent in the window font, leaving the DC's font as it was.
    wxSize LabelExtent(wxDC& dc);
    // Where content of the content size goes to stand centred in rect's size.
    wxPoint CentredOrigin(const wxRect& rect) const;
    // The label colour of the face buttons: "buttonDisabledText" when
    // disabled, else "buttonActiveText" when lit, else "buttonText".
    wxColour FaceTextColour(bool lit) const;
    // Lays the label out in `block` with the window font and `colour` and
    // draws it into rect; nothing for an empty label.
    void DrawLabelBlock(TextBlock& block, wxDC& dc, const wxRect& rect, const wxColour& colour);
    // The label measured by `block` in the window font at 1024 x 1024;
    // (0, 0) for an empty label.
    wxSize MeasureLabelBlock(TextBlock& block, wxDC& dc);

    GuiStyle* skin_;

private:
    void Paint(wxDC& dc, wxGCDC& gc);
    void PostClick();

    void OnPaint(wxPaintEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnLeftDoubleClick(wxMouseEvent& event);
    void OnEnter(wxMouseEvent& event);
    void OnLeave(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    void OnClick(wxCommandEvent& event);

    int commandId_;
    mutable wxSize contentSize_{-1, -1};
    bool active_ = false;
    bool pressed_ = false;
    bool captured_ = false;

    wxDECLARE_ABSTRACT_CLASS(CustomButton);
    wxDECLARE_EVENT_TABLE();
};
