// The one-line labels of boxes: the warning text along the red band and the
// "Ihr Bild" of an empty photo frame. Drawn on the GUI thread only.
//
// Until the shared text blocks of the text layout are available here, a
// label is one line of text centred in the rectangle in the toolkit's
// default GUI font.
#pragma once

#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

class RenderContext;

// text centred in rect (horizontally, and vertically when centreVertically)
// in the default GUI font, bold when asked, in colour.
void DrawElementLabel(RenderContext& context, const wxRect& rect, const wxString& text,
                      const wxColour& colour, bool bold, bool centreVertically);
