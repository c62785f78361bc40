// The font registry's system in the running program: wx's font enumerator
// and screen, fontconfig's file matching and the shared glyph engine.
#pragma once

#include "render/FontSystem.h"

class ToolkitFontSystem : public FontSystem {
public:
    wxArrayString EnumerateFaceNames() override;
    bool ProbeFace(const wxString& face) override;
    bool LoadGlyphFile(const wxString& path, int faceIndex, const wxString& face, bool bold,
                       bool italic) override;
    bool LoadGlyphMemory(const unsigned char* data, int size, int faceIndex, const wxString& face,
                         bool bold, bool italic) override;
    bool FindInstalledFontFile(const wxString& face, bool bold, bool italic, wxString* path,
                               int* faceIndex) override;
    int GetScreenPPI() override;
    wxSize GetDisplaySizePixels() override;
    wxSize GetDisplaySizeMM() override;
};
