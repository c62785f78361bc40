/*
 * Measures one line of text in the font just set and draws it centred in the rectangle.
 */
#include "model/ElementLabel.h"

#include "render/RenderContext.h"

#include <wx/settings.h>

void DrawElementLabel(RenderContext& context, const wxRect& rect, const wxString& text,
                      const wxColour& colour, bool bold, bool centreVertically)
{
    wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    if (bold && font.IsOk())
        font.SetWeight(wxFONTWEIGHT_BOLD);
    context.SetFont(font);
    int width = 0, height = 0;
    context.GetTextExtent(text, &width, &height);
    context.SetBrush(colour);
    // Text wider than the rectangle sticks out equally on both sides: 120 in a width of 100 starts
    // at rect.x - 10.
    const int x = rect.x + (rect.width - width) / 2;
    const int y = centreVertically ? rect.y + (rect.height - height) / 2 : rect.y;
    context.DrawText(wxPoint(x, y), text);
}
