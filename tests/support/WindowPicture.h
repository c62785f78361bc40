// Pictures of windows for demonstrations that leave images in the build
// folder, painted off the display: the toolkit draws each window with its
// children into a bitmap the way it draws them on the screen, so the picture
// does not depend on what the display server shows (without a window manager
// a newly shown frame may stay undrawn there).
#pragma once

#include <wx/image.h>
#include <wx/string.h>

#include <vector>

class wxWindow;

// `window` and its children, in a picture of the window's size. The window
// must be shown; an invalid image when the toolkit cannot paint off-screen.
wxImage PaintWindow(wxWindow& window);

// `bottom`'s picture with each window of `above` painted over it, in order,
// at its place on the screen relative to `bottom` and clipped to its own
// area, as the display shows it: a frame with the windows that lie on top of
// it.
wxImage PaintWindows(wxWindow& bottom, const std::vector<wxWindow*>& above);

// The picture of `window` saved as PNG to `file`; false when it could not be
// painted or written.
bool SaveWindowPicture(wxWindow& window, const wxString& file);
