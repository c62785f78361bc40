// Draws a Barcode into a rectangle through the drawing interface: black bars
// across the top, the grouped digits spread evenly along the bottom.
// Use: BarcodePainter(barcode).Draw(context, font, rect); the barcode must
// outlive the painter.
#pragma once

#include <wx/font.h>
#include <wx/gdicmn.h>

class Barcode;
class RenderContext;

class BarcodePainter {
public:
    explicit BarcodePainter(Barcode* barcode) : barcode_(barcode) {}

    // Bars are one module each, placed at x + round(i * width / modules) and
    // round(width / modules) wide, as high as the rectangle less the text
    // height; character i of the text stands at x + i * width / characters.
    // When the text leaves no room for bars (bar height 0 or less) only the
    // digits are drawn. Always returns true.
    bool Draw(RenderContext& context, const wxFont& font, const wxRect& rect);

private:
    Barcode* barcode_;
};
