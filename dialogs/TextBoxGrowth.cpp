/*
 * Takes the larger of box and fitting size per side, caps it at the area, then moves the corner
 * using that final size.
 */
#include "dialogs/TextBoxGrowth.h"

#include <algorithm>

wxRect GrowTextBox(const wxRect& box, const wxSize& fitting, const wxSize& area)
{
    int width = std::max(box.width, fitting.x + fitting.x / 25);
    int height = std::max(box.height, fitting.y);
    width = std::min(width, area.x);
    height = std::min(height, area.y);
    int x = box.x;
    int y = box.y;
    if (x + width > area.x)
        x = area.x - width;
    if (y + height > area.y)
        y = area.y - height;
    return wxRect(x, y, width, height);
}
