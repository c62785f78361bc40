// Small drawing helpers shared by the skinned controls: an invalid skin
// colour (a key the client lacks) fills and draws nothing, and a bitmap that
// is null or not loaded counts as 0 x 0 and draws nothing. Pictures are
// drawn at the device resolution of the window painted (render/DeviceBitmap.h).
#pragma once

#include "render/DeviceBitmap.h"

#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/region.h>

class wxDC;

namespace skin {

// A solid brush of the colour, or the transparent brush for an invalid one.
wxBrush SolidBrush(const wxColour& colour);
// The bitmap's logical size (LogicalSize); (0, 0) for null or a bitmap that
// is not ok.
wxSize BitmapSize(const wxBitmap* bitmap);
wxSize BitmapSize(const DeviceBitmap* bitmap);
// Draws the bitmap at the logical point (x, y) with its mask, at device
// scale `scale` (GetDeviceScale of the window painted); nothing for a null, invalid or empty bitmap.
void DrawMasked(wxDC& dc, const DeviceBitmap* bitmap, int x, int y, double scale);
// Clears the whole DC in `colour`; an invalid colour leaves it as it is.
void ClearTo(wxDC& dc, const wxColour& colour);

} // namespace skin

namespace skin {

// The rounded plate of the plain decorators: rect filled in `colour` with
// corner radius 8 and no outline, the upper corners made square on request.
// Pen and brush are reset afterwards.
void DrawPlate(wxDC& dc, const wxRect& rect, const wxColour& colour, bool squareTopLeft,
               bool squareTopRight);

} // namespace skin

namespace skin {

// The pixels of a rounded rectangle of that corner radius, as the drawing of
// the frames fills it; the whole rectangle for a radius of 0.
wxRegion RoundedRegion(const wxRect& rect, int radius);

// The rounded face of the skinned buttons: rect filled in `colour` with no
// outline; nothing for an empty rect. Leaves the null pen and brush.
void FillRoundedFace(wxDC& dc, const wxRect& rect, const wxColour& colour, double radius);

} // namespace skin
