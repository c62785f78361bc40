// The handles around a selected box: eight 8 x 8 squares two pixels off the
// frame, and with rotation marks two triangles at each corner square. Drawn
// with the context's pen and brush; the rectangle is the box's unturned
// frame in device pixels (turn the context to draw them turned).
#pragma once

#include <wx/gdicmn.h>

class RenderContext;

void DrawSelectionHandles(RenderContext& context, const wxRect& rect, bool rotationMarks);

// What a press at `point` (already turned into the box's unturned frame)
// grabs of the handles around `rect`: the BoxEdge bits a square moves (9,
// 1, 3, 8, 2, 12, 4, 6 from the top left to the bottom right), 32 for the
// rotation zones beside the corners, 0 for nothing. The squares' zones are
// 10 x 10, a pixel more than drawn.
int HitTestHandles(const wxRect& rect, const wxPoint& point);
// 16 (a move) for a point inside the frame, else HitTestHandles.
int HitTestBox(const wxRect& rect, const wxPoint& point);
