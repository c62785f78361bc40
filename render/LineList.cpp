/*
 * Stores wrapped lines in order and sums their extent anew on each request; both queries share one
 * loop, with or without a height limit.
 */
#include "render/LineList.h"

#include <algorithm>

void LineList::AddLine(const wxString& text, const wxSize& extent, bool paragraphEnd)
{
    lines_.push_back(TextLine{text, extent.x, extent.y, paragraphEnd});
}

wxSize LineList::GetExtent() const
{
    return ExtentUpTo(0, false);
}

wxSize LineList::GetExtentWithin(int heightLimit) const
{
    return ExtentUpTo(heightLimit, true);
}

wxSize LineList::ExtentUpTo(int heightLimit, bool limited) const
{
    int width = 0;
    int height = 0;
    for (const TextLine& line : lines_) {
        if (height != 0)
            height += lineGap;
        height += line.height;
        width = std::max(width, line.width);
        // Tested after adding: heights 10, 10, 10 with gap 2 and limit 15 give 22.
        if (limited && height > heightLimit)
            break;
    }
    return wxSize(width, height);
}
