// The picture the order export hands over for one photo frame: a cut of the
// user's picture, turned, mirrored and colour-corrected as the frame shows
// it, at exactly the size the print needs.
//
// A JPEG file is decoded at a reduced scale whose cut still covers the
// target (the smallest of 1/8, 2/8, 4/8 and 8/8 that does: libjpeg is
// fastest there), so a 24-megapixel photo in a small frame never decodes at
// full size; the cut is then resampled by ResampleImage (area averaging
// when shrinking), which uses no process-wide setting, so the GUI thread may
// be scaling pictures at the same time. Any thread; the proxy locks itself.
#pragma once

#include <wx/gdicmn.h>
#include <wx/image.h>

class RotatedImageProxy;

// `cut`: a rectangle of the corrected picture (RotatedImageProxy pixels),
// inside the picture. `target`: the size of the result, both sides > 0.
// A picture that cannot be decoded gives the proxy's stand-in (black).
wxImage MakeExportCutOut(RotatedImageProxy& picture, const wxRect& cut, const wxSize& target);
