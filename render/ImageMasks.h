// Masks for the cut-outs the device-context drawing shows: a picture cut to
// a frame shape, and room for a mask colour so that the corners a free
// rotation uncovers come out transparent.
//
// Device contexts draw a picture with a one-colour mask. Drawing a shape into
// a 1-bit bitmap through a memory DC is unreliable on the Cairo-based
// toolkits (anti-aliased edges come out grey), so the shape is rasterised
// here with AGG instead and thresholded: a pixel is inside when the shape
// covers at least half of it, as a DC's odd-even polygon fill decides.
#pragma once

#include <wx/gdicmn.h>
#include <wx/image.h>

#include <vector>

class Shape;

// Gives `image` a mask colour that no pixel of it has (pixels that had it
// move by one step of blue), without masking any pixel. An image that
// already has a mask keeps it.
void ReserveMaskColour(wxImage& image);

// Masks every pixel of `image` outside the integer outline of `shape` laid
// into `rect` (Shape::GetOutline, odd-even rule). Reserves a mask colour
// first. An empty outline masks everything.
void MaskOutsideShape(wxImage& image, const Shape& shape, const wxRect& rect);

// The coverage plane MaskOutsideShape thresholds: one byte per pixel of an
// image of `size`, 0 outside the outline to 255 inside. For tests and tools.
std::vector<unsigned char> RasteriseOutline(const Shape& shape, const wxRect& rect,
                                            const wxSize& size);
