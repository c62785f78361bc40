// Where the editor puts a new box when the customer does not point at a
// place (the tool bar's and the menu's new text and picture boxes). The
// editor view hands it the part of the page or spread in view and the other
// boxes, all in canvas pixels as the screen shows them; no window is needed.
#pragma once

#include <wx/gdicmn.h>

#include <vector>

// The top-left corner for a new box of size `box`, lying whole inside
// `area`: `preferred` when the box lies free there; else the first free spot
// of a grid that starts `inset` pixels into the area and goes on in steps of
// `step` pixels, row by row from the top; where no spot is free (a page full
// of pictures), the first spot that lies on the fewest boxes. When the box
// does not fit the area at all, `preferred`.
wxPoint FindNewBoxPlace(const wxRect& area, const wxPoint& preferred, const wxSize& box,
                        const std::vector<wxRect>& others, int inset, int step);
