// Reads any bytes as an SVG document and draws every document that comes out
// in all four ways (own colours, tinted, outlines, alpha coverage) into small
// targets, straight and through a turned, sheared matrix.

#include "render/SVGDocument.h"

#include <agg_trans_affine.h>

#include <wx/colour.h>
#include <wx/gdicmn.h>

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const RefPtr<SVGDocument> document = LoadSVGDocument(data, size);
    if (!document)
        return 0;

    constexpr int kSize = 24;
    std::vector<unsigned char> rgb(kSize * kSize * 3, 255);
    std::vector<unsigned char> plane(kSize * kSize, 0);
    const wxRect rect(2, 3, 19, 17);
    agg::trans_affine turned = agg::trans_affine_rotation(0.5);
    turned *= agg::trans_affine_skewing(0.2, 0.0);
    turned *= agg::trans_affine_translation(4, -2);
    const wxColour colour(10, 200, 30, 160);

    for (const agg::trans_affine& matrix : {agg::trans_affine(), turned}) {
        document->Render(rgb.data(), kSize, kSize, rect, 0.75, matrix);
        document->RenderTinted(rgb.data(), kSize, kSize, rect, colour, matrix);
        document->RenderColoured(rgb.data(), kSize, kSize, rect, 2.5, colour, matrix);
        document->RenderAlpha(plane.data(), kSize, kSize, rect, matrix);
    }
    return 0;
}
