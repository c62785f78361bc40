// wx's TIFF handler with our own loader on libtiff: it reads the pixels in
// the order the file stores them (libtiff's RGBA interface is asked for the
// file's own orientation, so nothing is flipped) and reports the orientation
// tag as "Orientation", so that whoever turns the picture upright does it
// exactly once. Pictures above the pixel cap are refused. Saving (always
// orientation 1, top-left), format detection and page counting are wx's.
// Installed by InstallImageHandlers(); holds no state, so one instance serves
// every thread.
#pragma once

#include <wx/imagtiff.h>

class TIFFLoadHandler : public wxTIFFHandler {
public:
    bool LoadFile(wxImage* image, wxInputStream& stream, bool verbose = true,
                  int index = -1) override;
};
