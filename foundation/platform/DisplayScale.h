// How the window system enlarges what the designer shows, in two numbers
// kept apart:
// - the device scale: device pixels per logical pixel (GDK_SCALE under GTK,
//   2 on a 4K screen run at twice the size). Window sizes, layouts and every
//   size the designer gives in pixels are logical pixels; the window system
//   multiplies them, texts and lines by this scale when it draws. Pictures
//   are the exception: a bitmap of logical size gets enlarged and blurred,
//   so the designer's own pictures are prepared at device size.
// - the logical resolution: logical pixels per inch at which point sizes
//   become pixels (96, more where the desktop scales texts through Xft.dpi
//   or GDK_DPI_SCALE). The window system applies it to every font, the
//   toolkit's and the designer's alike.
// Neither is applied twice: a size the window system scales itself is
// never divided or multiplied by these numbers again.
//
// Who asks: the font registry (the screen's resolution), the skinned
// controls and the designer's own drawings (pictures at device size).
// GUI thread only.
#pragma once

#include <wx/gdicmn.h>

class wxWindow;

struct DisplayScale {
    double deviceScale = 1.0; // at least 1
    int logicalDPI = 96;
};

// The primary display's scale and the text resolution, asked of the window
// system at each call; 1 and 96 without a display.
DisplayScale GetDisplayScale();

// Whether a GUI application runs and so a display can be asked. Tools that
// only start the toolkit's non-GUI part (wxInitializer) have none.
bool HasDisplay();

// The device scale of the display `window` is shown on (its own once it has
// a native window, the primary display's before); the primary display's for
// null. At least 1.
double GetDeviceScale(const wxWindow* window);

// The number of device pixels that cover `logical` pixels at `scale`,
// rounded up so that nothing of the logical area stays uncovered.
int ToDevicePixels(int logical, double scale);
wxSize ToDevicePixels(const wxSize& logical, double scale);
