// A half turn of a picture, which is the same as mirroring it on both axes:
// the "180" rotation and the "beides" mirroring are both this.
#pragma once

#include <wx/gdicmn.h>
#include <wx/image.h>

// The rectangle of the unturned picture that shows as `rect` in the turned
// picture of `turnedSize`.
wxRect HalfTurnSourceRect(const wxRect& rect, const wxSize& turnedSize);

// The picture turned by 180 degrees; alpha channel and mask travel with the
// pixels. An invalid image gives an invalid image.
wxImage TurnHalf(const wxImage& image);
