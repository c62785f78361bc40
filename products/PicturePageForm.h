// The form of the wizard's picture pages (client style "Kestrevia"): the
// full-page background "dialog-bg1", a heading picture across the page and
// one picture button at the bottom left that cancels (5101) or goes back
// (5107) through the host. The page puts its one choice control on the
// background panel at kPictureControlPosition.
#pragma once

#include <wx/gdicmn.h>
#include <wx/string.h>

class BitmapPanel;
class CustomButton1;
class GuiStyle;
class wxWindow;

inline const wxPoint kPictureControlPosition(64, 371);
inline const wxSize kPictureListSize(750, 141);

// Builds the form on `page` (which gets its sizer) and answers the
// background panel, the parent of the page's controls.
BitmapPanel* BuildPicturePage(GuiStyle* style, wxWindow* page, const wxString& headingKey,
                              int buttonId);
