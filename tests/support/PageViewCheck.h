// Tells whether the customer can see every part of the pages a canvas
// shows: drawn as the canvas draws them, scrolled to its start and to the
// farthest point its scroll bars reach, the view must leave the canvas's
// edges empty there (the desk shows, no page is cut by them), so each part
// of the page fits the view or can be scrolled to. An editing view, which
// the wheel does not scroll, must moreover show its scroll bars beside a
// page that reaches past the canvas: bars that lie over the page stay
// hidden until the pointer finds the edge.
//
// Use: Problems(*canvas, where) for each shown canvas at each step of a
// screen walk, `where` naming its window; an empty list means every part
// can be reached. GUI thread only.
#pragma once

#include <wx/string.h>

#include <vector>

class PageEditor;

class PageViewCheck {
public:
    static std::vector<wxString> Problems(PageEditor& canvas, const wxString& where);
};
