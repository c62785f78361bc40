#include "render/DeviceBitmap.h"

#include "render/ImageResampling.h"
#include "foundation/platform/DisplayScale.h"

#include <wx/dc.h>

#include <cmath>

namespace {

bool IsWhole(double scale)
{
    return std::abs(scale - std::round(scale)) < 1e-6;
}

} // namespace

DeviceBitmap::DeviceBitmap(const wxBitmap& bitmap) : bitmap_(bitmap)
{
}

wxSize LogicalSize(const wxBitmap& bitmap)
{
    if (!bitmap.IsOk())
        return wxSize(0, 0);
    return wxSize(int(std::lround(bitmap.GetLogicalWidth())),
                  int(std::lround(bitmap.GetLogicalHeight())));
}

wxSize DeviceBitmap::GetSize() const
{
    return LogicalSize(bitmap_);
}

const wxBitmap& DeviceBitmap::ForScale(double scale) const
{
    const wxSize size = GetSize();
    // A bitmap with at least as many pixels as the screen shows is drawn as
    // it is: shrinking is the window system's and blurs nothing.
    const double carried = bitmap_.IsOk() ? bitmap_.GetScaleFactor() : 1.0;
    if (size.x <= 0 || size.y <= 0 || scale <= carried + 1e-6)
        return bitmap_;
    if (deviceScale_ != scale || !device_.IsOk()) {
        device_ = MakeDeviceBitmap(bitmap_.ConvertToImage(), size, scale,
                                   IsWhole(scale / carried) ? wxIMAGE_QUALITY_NEAREST
                                                            : wxIMAGE_QUALITY_BICUBIC);
        deviceScale_ = scale;
    }
    return device_.IsOk() ? device_ : bitmap_;
}

void DeviceBitmap::Draw(wxDC& dc, int x, int y, double scale) const
{
    const wxSize size = GetSize();
    if (size.x <= 0 || size.y <= 0)
        return;
    dc.DrawBitmap(ForScale(scale), x, y, true);
}

wxBitmap MakeDeviceBitmap(wxImage image, const wxSize& logical, double scale,
                          wxImageResizeQuality quality)
{
    if (!image.IsOk() || logical.x <= 0 || logical.y <= 0)
        return wxBitmap();
    // A repeated pixel keeps its mask colour exactly; a resampled one would
    // blend it into the edges.
    if (image.HasMask() && quality != wxIMAGE_QUALITY_NEAREST)
        image.InitAlpha();
    if (scale <= 1.0) {
        if (image.GetSize() != logical)
            image = ScaleImage(image, logical, quality);
        return wxBitmap(image);
    }
    const wxSize device = ToDevicePixels(logical, scale);
    if (image.GetSize() != device)
        image = ScaleImage(image, device, quality);
    return wxBitmap(image, -1, scale);
}
