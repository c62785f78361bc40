// wx's JPEG handler with our own loader on libjpeg: it honours "MinWidth" and
// "MinHeight" (scaled decoding that still reaches the minimum), reports the
// Exif orientation as "Orientation", refuses pictures above the pixel cap and
// fails cleanly on broken or truncated files. Saving and format detection are
// wx's. Installed by InstallImageHandlers(); holds no state, so one instance
// serves every thread.
#pragma once

#include <wx/imagjpeg.h>

#include <cstdint>
#include <vector>

class JPEGLoadHandler : public wxJPEGHandler {
public:
    bool LoadFile(wxImage* image, wxInputStream& stream, bool verbose = true,
                  int index = -1) override;

    // Decodes the part of the JPEG in `stream` that shows `cut` (stored
    // pixels; empty: the whole picture), at the scale N/8 LoadFile picks for
    // a whole picture of at least `minimum`, into `pixels`: RGB, three bytes
    // a pixel, row after row, `size` of them; `region` is where the cut lies
    // in them, in eighths of a pixel (each block of 8 stored pixels decodes
    // into N, so a cut's edge rarely falls between two decoded pixels).
    // Nothing outside the pixels that hold the cut is made into pixels
    // (libjpeg starts their columns at a block boundary), though every row
    // is read, so a file cut short is refused as LoadFile refuses it.
    // `pixels` grows when it is too small and never shrinks, so a worker
    // decoding one picture after another writes into memory it has touched
    // before instead of fresh pages. Refuses (false, `pixels` content
    // undefined) whatever LoadFile refuses, and a cut outside the picture.
    // Silent; any thread.
    static bool DecodeInto(wxInputStream& stream, const wxSize& minimum, const wxRect& cut,
                           std::vector<unsigned char>& pixels, wxSize* size, wxRect* region);

    // The numerator N of the decoding scale N/8 for a picture stored at
    // width x height. `maxWidth`/`maxHeight` (wx's "MaxWidth"/"MaxHeight")
    // first halve the scale, down to 1/8, while the result is larger than
    // them; then N goes down from there while floor(size * N / 8) still
    // reaches both minimums. A 0 limit is no limit.
    static int ChooseScaleNumerator(uint32_t width, uint32_t height, int minWidth, int minHeight,
                                    int maxWidth, int maxHeight);
};
