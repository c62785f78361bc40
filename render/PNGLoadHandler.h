// wx's PNG handler behind the pixel cap: the declared size in the file's
// header is checked before wx decodes, so a small file that claims a huge
// picture fails without allocating pixel memory. Everything else is wx's.
// Installed by InstallImageHandlers().
#pragma once

#include <wx/imagpng.h>

class PNGLoadHandler : public wxPNGHandler {
public:
    bool LoadFile(wxImage* image, wxInputStream& stream, bool verbose = true,
                  int index = -1) override;
};
