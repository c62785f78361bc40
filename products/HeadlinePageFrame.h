// The frame of the form pages that open with a headline (canvas and card
// pages): the headline at one and a half times the page's font size in the
// skin's headline colour, the page's body below it taking the remaining
// height, the button row "Abbrechen" (wxID_CANCEL) and "Weiter >"
// (wxID_OK) at the bottom right, and fixed margins.
//
// Use: make the body's windows on the page, put them in `body`, then call
// BuildHeadlinePageFrame once; it becomes the page's sizer. The buttons'
// events reach the page as button events with the standard ids.
#pragma once

#include <wx/string.h>

class GuiStyle;
class InfoPanel;
class MainDialogPlugin;
class wxSizer;

// Answers the headline panel.
InfoPanel* BuildHeadlinePageFrame(MainDialogPlugin* page, GuiStyle* style,
                                  const wxString& headline, wxSizer* body);
