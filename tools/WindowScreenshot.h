// Saves a top-level window's pixels as PNG once the X server shows them, for
// the review tools (skin-gallery, dialog-shots, wizard-shots), in device
// pixels (twice the window's size at GDK_SCALE=2). The pixels
// are read from the X server with Xlib: a tool built with it links libX11
// (tools/CMakeLists.txt does that for every tool listing it).
//
// Use: make it while the window is shown (or about to be, e.g. from
// CallAfter before ShowModal); it looks every 100 ms until the window's
// bottom right corner shows the window's background colour in two captures
// in a row that are alike, for at most 30 seconds (a busy machine is slow to show it), then
// writes the file and calls `done` with whether it was written. Keep it
// alive until then. GUI thread only. A window that takes the outline of the
// skinned frame filling it shows the screen below in its corners: it is
// looked at beside the frame's content instead, in the frame's own colour.
#pragma once

#include <wx/colour.h>
#include <wx/event.h>
#include <wx/image.h>
#include <wx/timer.h>

#include <functional>

class wxTopLevelWindow;

class WindowScreenshot : public wxEvtHandler {
public:
    // `corner`: the colour the drawn window shows at its bottom right
    // corner, when that is not its background colour (a page covered by a
    // picture).
    WindowScreenshot(wxTopLevelWindow* window, const wxString& file,
                     std::function<void(bool)> done, const wxColour& corner = wxColour());

private:
    wxImage Capture() const;
    // Where the drawn window shows a colour of its own, and that colour.
    void ChooseSample(const wxSize& size, wxPoint* at, wxColour* colour) const;
    void Try();

    wxTopLevelWindow* window_;
    wxString file_;
    std::function<void(bool)> done_;
    wxColour corner_;
    wxTimer timer_;
    wxImage previous_;
    int steadyCaptures_ = 0;
    int attempts_ = 0;
};
