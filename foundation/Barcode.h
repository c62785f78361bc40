// A barcode as texts: the human-readable digits and the bar pattern, one
// character per module ('#' dark, ' ' light). BarcodePainter draws any
// Barcode.
#pragma once

#include <wx/string.h>

class Barcode {
public:
    virtual ~Barcode() = default;

    // The digits; grouped as printed under the bars when grouped is true.
    virtual wxString GetText(bool grouped) const = 0;
    // One character per module, left to right.
    virtual wxString GetPattern() const = 0;
};
