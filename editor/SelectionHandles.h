// The handles around a selected box: eight 8 x 8 squares two pixels off the
// frame, and with rotation marks two triangles at each corner square. Drawn
// with the context's pen and brush; the rectangle is the box's unturned
// frame in device pixels (turn the context to draw them turned).
#pragma once

#include <wx/gdicmn.h>

class RenderContext;

void DrawSelectionHandles(RenderContext& context, const wxRect& rect, bool rotationMarks);
