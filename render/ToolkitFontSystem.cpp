#include "render/ToolkitFontSystem.h"

#include "foundation/TextHelpers.h"
#include "foundation/platform/DisplayScale.h"
#include "foundation/platform/FontFiles.h"
#include "render/AGGFonts.h"

#include <wx/app.h>
#include <wx/fontenum.h>
#include <wx/utils.h>

#include <cmath>

namespace {

// Collects the face names of every encoding, fixed-width or not, lower-cased.
class MyFontEnumerator : public wxFontEnumerator {
public:
    bool OnFacename(const wxString& facename) override
    {
        names.Add(ToLower(facename));
        return true;
    }

    wxArrayString names;
};

} // namespace

wxArrayString ToolkitFontSystem::EnumerateFaceNames()
{
    MyFontEnumerator enumerator;
    enumerator.EnumerateFacenames(wxFONTENCODING_SYSTEM, false);
    return enumerator.names;
}

bool ToolkitFontSystem::ProbeFace(const wxString& face)
{
    // wx keeps its own face list, refreshed whenever a private font is added,
    // and compares ignoring case.
    return wxFontEnumerator::IsValidFacename(face);
}

bool ToolkitFontSystem::LoadGlyphFile(const wxString& path, int faceIndex, const wxString& face,
                                      bool bold, bool italic)
{
    return LoadAGGFontFile(path, faceIndex, face, bold, italic);
}

bool ToolkitFontSystem::LoadGlyphMemory(const unsigned char* data, int size, int faceIndex,
                                        const wxString& face, bool bold, bool italic)
{
    return LoadAGGFontMemory(data, size, faceIndex, face, bold, italic);
}

bool ToolkitFontSystem::FindInstalledFontFile(const wxString& face, bool bold, bool italic,
                                              wxString* path, int* faceIndex)
{
    return ::FindInstalledFontFile(face, bold, italic, path, faceIndex);
}

int ToolkitFontSystem::GetScreenPPI()
{
    // Not the screen DC's resolution: under GTK that one includes the
    // device scale (192 at GDK_SCALE=2), which no point size meets.
    return GetDisplayScale().logicalDPI;
}

wxSize ToolkitFontSystem::GetDisplaySizePixels()
{
    return HasDisplay() ? wxGetDisplaySize() : wxSize();
}

wxSize ToolkitFontSystem::GetDisplaySizeMM()
{
    if (!HasDisplay())
        return wxSize();
    // GTK's toolkit reckons the millimetres from the logical pixels at 96
    // dpi times the device scale; the device scale is the window system's
    // to apply, not a resolution of the logical pixels (the display's
    // resolution of a 4K screen run at twice the size would be doubled, and
    // a new text box's type halved).
    const wxSize millimetres = wxGetDisplaySizeMM();
    const double scale = GetDisplayScale().deviceScale;
    return wxSize(int(std::lround(millimetres.x * scale)), int(std::lround(millimetres.y * scale)));
}
