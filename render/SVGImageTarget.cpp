/*
 * Prepares wxImage buffers for direct drawing. Copies of a wxImage share their data, so both
 * getters unshare first and writes leave the other copies unchanged.
 */
#include "render/SVGImageTarget.h"

#include <algorithm>
#include <cstring>

unsigned char* WritableRGB(wxImage& image)
{
    if (!image.IsOk())
        return nullptr;
    image.UnShare();
    return image.GetData();
}

unsigned char* WritableAlpha(wxImage& image)
{
    if (!image.IsOk())
        return nullptr;
    image.UnShare();
    if (!image.HasAlpha()) {
        image.SetAlpha();
        // SetAlpha() allocates the plane without filling it; zeros make the picture fully
        // transparent until coverage is drawn.
        std::memset(image.GetAlpha(), 0, size_t(image.GetWidth()) * size_t(image.GetHeight()));
    }
    return image.GetAlpha();
}

wxColour WithAlpha(const wxColour& colour, int alpha)
{
    if (!colour.IsOk())
        return wxColour();
    return wxColour(colour.Red(), colour.Green(), colour.Blue(),
                    static_cast<unsigned char>(std::clamp(alpha, 0, 255)));
}
