// Placing one rectangle in another: alignment by the toolkit's alignment
// flags, fitting inside, covering, and the small rectangle helpers used by
// page layout, image boxes and previews. Of a source rectangle only its width
// and height are used. Zero extents give a zero-size rectangle and scale 0,
// never a division by zero.
#pragma once

#include <wx/gdicmn.h>

// A rectangle of size's width and height placed in container: centred with
// wxALIGN_CENTER_HORIZONTAL / _VERTICAL, at the right or bottom with
// wxALIGN_RIGHT / wxALIGN_BOTTOM, else at the left or top. Halves truncate
// toward zero. Returns out; a null out writes nothing and returns null.
wxRect* AlignRect(const wxRect& size, const wxRect& container, wxRect* out, int flags);

// The largest rectangle of the source's aspect ratio inside container, aligned;
// returns the scale from source to result (0 for a zero extent).
double FitRect(const wxRect& source, const wxRect& container, wxRect* out, int flags);
// The smallest rectangle of the source's aspect ratio covering container.
double CoverRect(const wxRect& source, const wxRect& container, wxRect* out, int flags);
// The source scaled to container's height, or to its width.
double FitHeightRect(const wxRect& source, const wxRect& container, wxRect* out, int flags);
double FitWidthRect(const wxRect& source, const wxRect& container, wxRect* out, int flags);

// x, y, width and height each multiplied by factor and rounded.
void ScaleRect(const wxRect& rect, double factor, wxRect* out);
wxPoint GetRectCentre(const wxRect& r);
// How far p lies outside r on each axis (negative left/above, positive
// right/below, 0 inside). The right and bottom edges count as inside.
wxPoint GetOutsideOffset(const wxPoint& p, const wxRect& r);
// Whether size is at least minimum and both aspect ratios agree within
// tolerance (relative). Any zero or negative extent gives false.
bool IsAspectCompatible(const wxSize& size, const wxSize& minimum, double tolerance);
