// Where the SVG shapes and graphics draw: a wxImage's RGB data or its alpha
// plane, unshared first (wx images share their data between copies), and the
// shapes' six-double matrix as AGG's. Internal to the SVG drawables.
#pragma once

#include "render/Shape.h"

#include <agg_trans_affine.h>

#include <wx/colour.h>
#include <wx/image.h>

// The image's RGB bytes ready to be written, or null for an invalid image.
unsigned char* WritableRGB(wxImage& image);
// The image's alpha plane ready to be written, created fully transparent
// when the image has none; null for an invalid image.
unsigned char* WritableAlpha(wxImage& image);
// The colour's red, green and blue with alpha (clamped to 0..255).
wxColour WithAlpha(const wxColour& colour, int alpha);

inline agg::trans_affine ToAffine(const ShapeMatrix& matrix)
{
    return agg::trans_affine(matrix.data());
}
