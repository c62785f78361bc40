// Pictures of what the display shows, for demonstrations that leave
// screenshots in the build folder.
#pragma once

#include <wx/gdicmn.h>
#include <wx/image.h>
#include <wx/string.h>

// The screen's pixels in `rect`.
wxImage CaptureScreen(const wxRect& rect);

// Captures `rect` until the captures stop changing (the server has shown
// every paint), waiting at most a minute on a busy machine; the steady
// picture, or an invalid image when it never settled.
wxImage CaptureScreenWhenSteady(const wxRect& rect);

// The steady picture saved as PNG to `file`; false when it never settled or
// could not be written.
bool SaveScreenWhenSteady(const wxRect& rect, const wxString& file);
