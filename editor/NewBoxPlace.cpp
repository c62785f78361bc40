/*
 * Tries the preferred corner, then scans a grid, counting at each point the boxes the new one
 * would overlap; zero ends the search, otherwise the lowest count wins.
 */
#include "editor/NewBoxPlace.h"

#include <algorithm>
#include <limits>

namespace {

size_t CountCovered(const wxRect& candidate, const std::vector<wxRect>& others)
{
    return size_t(std::count_if(others.begin(), others.end(),
                                [&](const wxRect& other) { return candidate.Intersects(other); }));
}

} // namespace

wxPoint FindNewBoxPlace(const wxRect& area, const wxPoint& preferred, const wxSize& box,
                        const std::vector<wxRect>& others, int inset, int step)
{
    const wxRect wished(preferred, box);
    if (area.Contains(wished) && CountCovered(wished, others) == 0)
        return preferred;
    // A step of 0 would never end the loops.
    step = std::max(step, 1);
    wxPoint best = preferred;
    size_t fewest = std::numeric_limits<size_t>::max();
    // The last corner where the box still fits: x 0, width 500 and box 200 give 300. If the grid
    // starts beyond it, no spot is tried and `preferred` is returned.
    const int lastX = area.x + area.width - box.x;
    const int lastY = area.y + area.height - box.y;
    for (int y = area.y + inset; y <= lastY; y += step) {
        for (int x = area.x + inset; x <= lastX; x += step) {
            const size_t covered = CountCovered(wxRect(wxPoint(x, y), box), others);
            if (covered == 0)
                return wxPoint(x, y);
            // Strictly less, so the earliest of equal spots stays.
            if (covered < fewest) {
                fewest = covered;
                best = wxPoint(x, y);
            }
        }
    }
    return best;
}
