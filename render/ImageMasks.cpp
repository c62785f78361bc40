/*
 * Cuts a picture to a shape by painting every pixel outside it in the image's mask colour.
 * MaskOutsideShape first makes sure the image has such a colour, then gets a coverage plane of the
 * image's size from RasteriseOutline and walks plane and pixels in step. The image is changed in
 * place, and no state is kept between calls.
 */
#include "render/ImageMasks.h"

#include "render/Shape.h"

#include <agg_basics.h>
#include <agg_path_storage.h>
#include <agg_pixfmt_gray.h>
#include <agg_rasterizer_scanline_aa.h>
#include <agg_renderer_base.h>
#include <agg_renderer_scanline.h>
#include <agg_rendering_buffer.h>
#include <agg_scanline_p.h>

#include <algorithm>
#include <memory>

namespace {

// An unlikely colour for photos; what matters is that no pixel keeps it.
constexpr unsigned char kMaskRed = 1;
constexpr unsigned char kMaskGreen = 254;
constexpr unsigned char kMaskBlue = 3;

} // namespace

void ReserveMaskColour(wxImage& image)
{
    if (!image.IsOk() || image.HasMask())
        return;
    unsigned char* data = image.GetData();
    const size_t pixels = size_t(image.GetWidth()) * size_t(image.GetHeight());
    // Has to finish before the mask is set, or pixels that happen to hold the colour would turn
    // transparent: (1, 254, 3) becomes (1, 254, 4).
    for (size_t i = 0; i < pixels; ++i, data += 3) {
        if (data[0] == kMaskRed && data[1] == kMaskGreen && data[2] == kMaskBlue)
            data[2] = kMaskBlue + 1;
    }
    image.SetMaskColour(kMaskRed, kMaskGreen, kMaskBlue);
}

std::vector<unsigned char> RasteriseOutline(const Shape& shape, const wxRect& rect,
                                            const wxSize& size)
{
    // A negative side counts as 0; cast to size_t it would ask for a huge plane.
    const int width = std::max(size.x, 0);
    const int height = std::max(size.y, 0);
    std::vector<unsigned char> plane(size_t(width) * size_t(height), 0);
    if (plane.empty())
        return plane;
    const std::unique_ptr<PointList> outline = shape.GetOutline(rect);
    if (!outline || outline->empty())
        return plane;

    agg::path_storage path;
    bool first = true;
    for (const wxPoint* p : *outline) {
        if (first)
            path.move_to(p->x, p->y);
        else
            path.line_to(p->x, p->y);
        first = false;
    }
    path.close_polygon();

    // AGG draws straight into the plane; the stride equals the width because rows have no padding.
    agg::rendering_buffer buffer(plane.data(), unsigned(width), unsigned(height), width);
    agg::pixfmt_gray8 pixels(buffer);
    agg::renderer_base<agg::pixfmt_gray8> renderer(pixels);
    agg::rasterizer_scanline_aa<agg::rasterizer_sl_clip_dbl> rasterizer;
    rasterizer.clip_box(0, 0, width, height);
    // Coverage stays linear, so that 128 means half a pixel to MaskOutsideShape.
    rasterizer.gamma(agg::gamma_none());
    rasterizer.filling_rule(agg::fill_even_odd);
    rasterizer.add_path(path);
    agg::scanline_p8 scanline;
    agg::render_scanlines_aa_solid(rasterizer, scanline, renderer, agg::gray8(255));
    return plane;
}

void MaskOutsideShape(wxImage& image, const Shape& shape, const wxRect& rect)
{
    if (!image.IsOk())
        return;
    ReserveMaskColour(image);
    unsigned char red = 0, green = 0, blue = 0;
    // Read back instead of using the constants, since an image that already had a mask keeps its
    // own colour.
    image.GetOrFindMaskColour(&red, &green, &blue);
    const std::vector<unsigned char> plane = RasteriseOutline(shape, rect, image.GetSize());
    unsigned char* data = image.GetData();
    unsigned char* alpha = image.HasAlpha() ? image.GetAlpha() : nullptr;
    for (size_t i = 0; i < plane.size(); ++i, data += 3) {
        // Coverage 127 is masked, 128 stays.
        if (plane[i] >= 128)
            continue;
        data[0] = red;
        data[1] = green;
        data[2] = blue;
        if (alpha)
            alpha[i] = 0;
    }
}
