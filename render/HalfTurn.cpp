/*
 * Mirrors a picture on both axes and maps rectangles back by measuring from the opposite edges.
 */
#include "render/HalfTurn.h"

wxRect HalfTurnSourceRect(const wxRect& rect, const wxSize& turnedSize)
{
    // In a 100 x 80 picture, 30 x 40 at (10, 20) comes from (60, 20).
    return wxRect(turnedSize.x - rect.x - rect.width, turnedSize.y - rect.y - rect.height,
                  rect.width, rect.height);
}

wxImage TurnHalf(const wxImage& image)
{
    if (!image.IsOk())
        return wxImage();
    return image.Mirror(true).Mirror(false);
}
