// How a text box grows when the user lets the text dialog make room for a
// text that does not fit: a pure rule on rectangles, so it can be checked
// without a window.
#pragma once

#include <wx/gdicmn.h>

// The box after growing to `fitting` (the size its text needs) inside an
// area of `area` (the page, or both pages of a spread side by side).
// The width gets about 4 % more than needed (fitting.x / 25, integer
// division) so the last word does not wrap on rounding; neither side ever
// shrinks, neither exceeds the area, and a box that would stick out to the
// right or bottom is pulled left or up so it ends at the area's edge.
wxRect GrowTextBox(const wxRect& box, const wxSize& fitting, const wxSize& area);
