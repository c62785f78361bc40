// wx's JPEG handler with our own loader on libjpeg: it honours "MinWidth" and
// "MinHeight" (scaled decoding that still reaches the minimum), reports the
// Exif orientation as "Orientation", refuses pictures above the pixel cap and
// fails cleanly on broken or truncated files. Saving and format detection are
// wx's. Installed by InstallImageHandlers(); holds no state, so one instance
// serves every thread.
#pragma once

#include <wx/imagjpeg.h>

#include <cstdint>

class JPEGLoadHandler : public wxJPEGHandler {
public:
    bool LoadFile(wxImage* image, wxInputStream& stream, bool verbose = true,
                  int index = -1) override;

    // The numerator N of the decoding scale N/8 for a picture stored at
    // width x height. `maxWidth`/`maxHeight` (wx's "MaxWidth"/"MaxHeight")
    // first halve the scale, down to 1/8, while the result is larger than
    // them; then N goes down from there while floor(size * N / 8) still
    // reaches both minimums. A 0 limit is no limit.
    static int ChooseScaleNumerator(uint32_t width, uint32_t height, int minWidth, int minHeight,
                                    int maxWidth, int maxHeight);
};
