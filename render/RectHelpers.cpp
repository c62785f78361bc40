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
    const int w = size.width;
    const int h = size.height;
    int x = container.x;
    if (flags & wxALIGN_CENTER_HORIZONTAL)
        x = container.x + (container.width - w) / 2;
    else if (flags & wxALIGN_RIGHT)
        x = container.x + container.width - w;
    int y = container.y;
    if (flags & wxALIGN_CENTER_VERTICAL)
        y = container.y + (container.height - h) / 2;
    else if (flags & wxALIGN_BOTTOM)
        y = container.y + container.height - h;
    *out = wxRect(x, y, w, h);
    return out;
}

double FitRect(const wxRect& source, const wxRect& container, wxRect* out, int flags)
{
    if (HasZeroExtent(source, container))
        return Place(0, 0, 0.0, container, out, flags);
    const double aspect = double(source.width) / double(source.height);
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
    if (double(container.width) / double(container.height) > aspect) {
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
    return Place(RoundToPixel(aspect * container.height), container.height,
                 double(container.height) / double(source.height), container, out, flags);
}

double FitWidthRect(const wxRect& source, const wxRect& container, wxRect* out, int flags)
{
    if (HasZeroExtent(source, container))
        return Place(0, 0, 0.0, container, out, flags);
    const double aspect = double(source.width) / double(source.height);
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
    return wxPoint(r.x + r.width / 2, r.y + r.height / 2);
}

wxPoint GetOutsideOffset(const wxPoint& p, const wxRect& r)
{
    auto offset = [](int v, int low, int extent) {
        if (v < low)
            return v - low;
        if (v > low + extent)
            return v - (low + extent);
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
    return a / b - 1.0 <= tolerance && b / a - 1.0 <= tolerance;
}
