/*
 * Computes where a rectangle lands in a container and by what factor it was scaled. The four
 * scaling functions first turn away zero extents, then derive a width, height and scale from the
 * source's aspect ratio and pass them through Place to AlignRect, which positions the result.
 * AlignRect accepts a null out, so they can also be called for the scale alone. The remaining
 * helpers work on their arguments directly, and none keeps state between calls.
 */
#include "render/RectHelpers.h"

#include "render/PixelRounding.h"

#include <algorithm>

namespace {

bool HasZeroExtent(const wxRect& source, const wxRect& container)
{
    return source.width == 0 || source.height == 0 || container.width == 0
        || container.height == 0;
}

// Places a rectangle of the computed size and returns the scale, or places a
// zero-size rectangle and returns 0.
double Place(int width, int height, double scale, const wxRect& container, wxRect* out,
             int flags)
{
    AlignRect(wxRect(0, 0, width, height), container, out, flags);
    return scale;
}

} // namespace

wxRect* AlignRect(const wxRect& size, const wxRect& container, wxRect* out, int flags)
{
    if (!out)
        return nullptr;
    // In 64 bits: rectangles from layout files may lie anywhere in the range.
    const int64_t w = size.width;
    const int64_t h = size.height;
    const int64_t left = container.x;
    const int64_t top = container.y;
    const int64_t width = container.width;
    const int64_t height = container.height;
    // Centring wins when both horizontal flags are set. A rectangle wider than its container gets
    // a negative offset and hangs over: width 50 centred in width 20 at left 0 gives x = -15.
    int64_t x = left;
    if (flags & wxALIGN_CENTER_HORIZONTAL)
        x = left + (width - w) / 2;
    else if (flags & wxALIGN_RIGHT)
        x = left + width - w;
    int64_t y = top;
    if (flags & wxALIGN_CENTER_VERTICAL)
        y = top + (height - h) / 2;
    else if (flags & wxALIGN_BOTTOM)
        y = top + height - h;
    *out = wxRect(ClampToPixel(x), ClampToPixel(y), size.width, size.height);
    return out;
}

double FitRect(const wxRect& source, const wxRect& container, wxRect* out, int flags)
{
    if (HasZeroExtent(source, container))
        return Place(0, 0, 0.0, container, out, flags);
    const double aspect = double(source.width) / double(source.height);
    // A source proportionally wider than the container is limited by its width: 400x200 into
    // 100x100 has aspect 2 against 1 and becomes 100x50 at scale 0.25.
    if (aspect > double(container.width) / double(container.height)) {
        return Place(container.width, RoundToPixel(container.width / aspect),
                     double(container.width) / double(source.width), container, out, flags);
    }
    // Equal aspect ratios take this branch.
    return Place(RoundToPixel(aspect * container.height), container.height,
                 double(container.height) / double(source.height), container, out, flags);
}

double CoverRect(const wxRect& source, const wxRect& container, wxRect* out, int flags)
{
    if (HasZeroExtent(source, container))
        return Place(0, 0, 0.0, container, out, flags);
    const double aspect = double(source.width) / double(source.height);
    // The comparison is the reverse of FitRect's, so the other side overhangs: 400x200 over
    // 100x100 fails the test and becomes 200x100 at scale 0.5.
    if (double(container.width) / double(container.height) > aspect) {
        // The maximum keeps the height from ending below the container's, whatever the division
        // and rounding give; the other branch guards its width likewise.
        return Place(container.width,
                     std::max(RoundToPixel(container.width / aspect), container.height),
                     double(container.width) / double(source.width), container, out, flags);
    }
    return Place(std::max(RoundToPixel(aspect * container.height), container.width),
                 container.height, double(container.height) / double(source.height),
                 container, out, flags);
}

double FitHeightRect(const wxRect& source, const wxRect& container, wxRect* out, int flags)
{
    if (HasZeroExtent(source, container))
        return Place(0, 0, 0.0, container, out, flags);
    const double aspect = double(source.width) / double(source.height);
    // The container's width plays no part in the size, so the result may be wider: 400x200 in
    // 50x100 becomes 200x100, and centring puts it 75 left of the container.
    return Place(RoundToPixel(aspect * container.height), container.height,
                 double(container.height) / double(source.height), container, out, flags);
}

double FitWidthRect(const wxRect& source, const wxRect& container, wxRect* out, int flags)
{
    if (HasZeroExtent(source, container))
        return Place(0, 0, 0.0, container, out, flags);
    const double aspect = double(source.width) / double(source.height);
    // Here the height may exceed the container's: 200x400 in 100x100 becomes 100x200 at scale 0.5.
    return Place(container.width, RoundToPixel(container.width / aspect),
                 double(container.width) / double(source.width), container, out, flags);
}

void ScaleRect(const wxRect& rect, double factor, wxRect* out)
{
    if (!out)
        return;
    *out = wxRect(RoundToPixel(rect.x * factor), RoundToPixel(rect.y * factor),
                  RoundToPixel(rect.width * factor), RoundToPixel(rect.height * factor));
}

wxPoint GetRectCentre(const wxRect& r)
{
    // The sum is made in 64 bits and clamped afterwards, so it cannot overflow. The half
    // truncates: x 10 with width 5 gives 12.
    return wxPoint(ClampToPixel(int64_t(r.x) + r.width / 2),
                   ClampToPixel(int64_t(r.y) + r.height / 2));
}

wxPoint GetOutsideOffset(const wxPoint& p, const wxRect& r)
{
    // With low 10 and extent 20, a value of 7 gives -3, 30 gives 0 and 33 gives 3.
    auto offset = [](int64_t v, int64_t low, int64_t extent) -> int32_t {
        if (v < low)
            return ClampToPixel(v - low);
        if (v > low + extent)
            return ClampToPixel(v - (low + extent));
        return 0;
    };
    return wxPoint(offset(p.x, r.x, r.width), offset(p.y, r.y, r.height));
}

bool IsAspectCompatible(const wxSize& size, const wxSize& minimum, double tolerance)
{
    if (size.x < minimum.x || size.y < minimum.y)
        return false;
    // A zero extent has no aspect ratio; say so here instead of letting a
    // division by zero decide through a NaN comparison.
    if (size.x <= 0 || size.y <= 0 || minimum.x <= 0 || minimum.y <= 0)
        return false;
    const double a = double(size.x) / double(size.y);
    const double b = double(minimum.x) / double(minimum.y);
    // Dividing both ways round makes the test independent of which ratio is larger: 150x100
    // against 100x100 gives 0.5 and about -0.33, so it passes from a tolerance of 0.5.
    return a / b - 1.0 <= tolerance && b / a - 1.0 <= tolerance;
}
