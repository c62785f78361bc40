// Looks at a top-level window as the customer sees it on the screen and
// tells what they could not read: a label or explanation text whose laid-out
// text needs more room than the control has (unless it ellipsizes on
// purpose), a shown control with a text and no room at all, a control that
// lies partly outside the visible part of its window (its parents' client
// areas, the window's and the display's area), a control that lies over the
// text of a sibling, and a list or long text that holds more than it shows
// without a scroll bar in sight (a row cut at the foot, lines cut off).
// Each problem names the window, the control and its text.
//
// Use: Problems(*window) for each shown top-level window at each step of a
// screen walk; an empty list means the window passed. Inside a scrolled
// window a control must lie in what scrolling reaches; inside lists that
// scroll by rows only the texts are checked. GUI thread only.
//
// ToolTipProblems looks at the tool tips on the screen instead: one that
// belongs to a window other than the active one stands over the window the
// customer turned to.
#pragma once

#include <wx/string.h>

#include <vector>

class wxWindow;

class ShownWindowCheck {
public:
    static std::vector<wxString> Problems(wxWindow& window);
    static std::vector<wxString> ToolTipProblems();

    // "class 'name' #id", with the title of a top-level window.
    static wxString Describe(wxWindow* window);
    // The text a control shows, empty for none.
    static wxString ShownText(wxWindow* window);
};
