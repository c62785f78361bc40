// The scrolled canvas every book view is shown and operated on: the editor
// views of the page browser, the read-only views of the preview and the page
// overview. It holds at most one view, which it does not own; the page
// browser and the main window create canvases and hand them views with
// SetView, and call SetView(nullptr) before the view goes away; a view
// deleted while shown is forgotten (the canvas holds it weakly), so no event
// reaches a view that is gone.
//
// The canvas paints the view straight onto the window, which the toolkit
// buffers for each paint, gives it the scroll area it asks for, hands it
// mouse events in view coordinates (the client point plus the scroll offset;
// one scroll unit is kScrollUnit pixels), scrolls a read-only view by the
// wheel (notches that come faster than the window repaints add up to one
// scroll), turns Delete and the arrow keys
// into EVT_EDITOR_ACTION events, shows the view's hint as tool tip once the
// mouse rested for kHintDelayMs, and installs a BookDropTarget for views that
// accept drops. GUI thread only.
//
// A hint tells about the place where the pointer rests: it goes when the
// pointer moves on, leaves the canvas or presses a button, and none comes
// while the pointer is off the canvas, the canvas's window is not the
// active one or a dialog runs.
#pragma once

#include "editor/BookView.h"

#include <wx/scrolwin.h>
#include <wx/weakref.h>

#include <memory>

class wxTimer;
class wxTimerEvent;
class wxMouseCaptureLostEvent;

class PageEditor : public wxScrolledWindow {
public:
    static constexpr int kScrollUnit = 10;
    static constexpr int kHintTimerId = 6000;
    static constexpr int kHintDelayMs = 150;

    // Both scroll bars unless the style names one of them; with
    // wxALWAYS_SHOW_SB they are shown all the time and take their room beside
    // the page instead of GTK's overlay bars. Callers pass wxTAB_TRAVERSAL
    // and the name "PageEditor"; the canvas adds wxWANTS_CHARS, without which
    // GTK keeps the arrow keys from it.
    PageEditor(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
               const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL,
               const wxString& name = "PageEditor");
    ~PageEditor() override;

    // Shows `view` (null: none). The view learns its canvas; a view that
    // accepts drops gets a fresh drop target, any other view or none
    // removes it. The scroll area follows the new view at once.
    void SetView(BookView* view);
    BookView* GetView() const { return view_.get(); }
    // Client to view coordinates.
    void ToViewPosition(int* x, int* y) const;
    wxPoint ToViewPosition(const wxPoint& client) const;
    bool IsMouseCaptured() const { return mouseCaptured_; }

    // Event handlers; public so that tests can call the timer's directly.
    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnLeftDoubleClick(wxMouseEvent& event);
    void OnRightDown(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnMouseWheel(wxMouseEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnViewUpdated(wxCommandEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    void OnLeave(wxMouseEvent& event);
    // Asks the view for its hint under the pointer: a text becomes the tool
    // tip, an empty one removes it. Nothing (and no tool tip) unless the
    // pointer rests on the canvas of the active window.
    void OnHintTimer(wxTimerEvent& event);
    // Scrolls by the wheel notches added up since the last scroll, as many
    // lines a notch as the toolkit says (3 units); a turn away from the
    // user scrolls down.
    void ScrollByWheel();

private:
    // The view's scroll area for the client size `size`: a direction scrolls
    // only when the view is larger than the client in it.
    void UpdateVirtualSize(const wxSize& size);
    // A copy of the event in view coordinates, processed by the view now.
    void ForwardMouseEvent(const wxMouseEvent& event);
    void ReleaseCapture();
    // Stops the wait for a hint and takes a shown one down.
    void EndHint();
    bool PointerRestsHere() const;

    wxWeakRef<BookView> view_;
    std::unique_ptr<wxTimer> hintTimer_;
    bool mouseCaptured_ = false;
    // Wheel turns not scrolled by yet (in the toolkit's units of rotation),
    // and whether a scroll by them is due.
    int wheelRotation_ = 0;
    int wheelDelta_ = 120;
    int wheelLines_ = 3;
    bool wheelPending_ = false;
};
