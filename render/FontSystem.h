// What the font registry asks of the system: the installed faces, whether
// the toolkit knows a face, where an installed face's file is, the glyph
// loads, and the screen's resolutions. ToolkitFontSystem answers from wx,
// fontconfig and the glyph engine; tests put a scripted one in its place
// with SetFontSystem (render/FontRegistry.h), so the registry's own rules
// run without any font installed.
//
// Everything except FindInstalledFontFile is called on the GUI thread.
#pragma once

#include <wx/arrstr.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

class FontSystem {
public:
    virtual ~FontSystem() = default;

    // The names of the installed faces as the toolkit reports them, private
    // fonts added so far included, in any order and case.
    virtual wxArrayString EnumerateFaceNames() = 0;

    // Whether the toolkit has a face of this name, compared ignoring case;
    // finds private fonts added since the enumeration too.
    virtual bool ProbeFace(const wxString& face) = 0;

    // The glyph engine's loads (render/AGGFonts.h).
    virtual bool LoadGlyphFile(const wxString& path, int faceIndex, const wxString& face,
                               bool bold, bool italic) = 0;
    virtual bool LoadGlyphMemory(const unsigned char* data, int size, int faceIndex,
                                 const wxString& face, bool bold, bool italic) = 0;

    // The font file of an installed face in a variant. Any thread.
    virtual bool FindInstalledFontFile(const wxString& face, bool bold, bool italic,
                                       wxString* path, int* faceIndex) = 0;

    // The screen's logical resolution in dots per inch: the one point sizes
    // are turned into logical pixels at, without the device scale
    // (foundation/platform/DisplayScale.h).
    virtual int GetScreenPPI() = 0;
    // The primary display's size in logical pixels and in millimetres, the
    // device scale left out of both; 0 x 0 when there is no display to ask.
    virtual wxSize GetDisplaySizePixels() = 0;
    virtual wxSize GetDisplaySizeMM() = 0;
};
