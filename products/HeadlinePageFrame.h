// The frame of the wizard's form pages: a large headline in the skin's
// headline colour above the page's group frame, and a button row flush
// right below it, with fixed margins (40 pixels left and right, 12 above
// the headline, 8 below it, 20 above and below the buttons). The first
// pages of the canvas and card wizards and the framed template page use it;
// the host or the page handles the buttons.
#pragma once

#include <wx/string.h>

#include <initializer_list>

class GuiStyle;
class InfoPanel;
class wxWindow;

struct PageButton {
    int id;
    const wchar_t* label;
};

// Gives `page` its sizer: the headline, `group` taking the remaining
// height, then one dialog button per entry, left to right, 20 pixels apart.
// Answers the headline panel.
InfoPanel* LayOutHeadlinePage(GuiStyle* style, wxWindow* page, const wxString& headline,
                              wxWindow* group, std::initializer_list<PageButton> buttons);
