// The child process of the font and shape registration tests: registrations
// last for the process, so every case runs in a fresh one, started with its
// own fontconfig file. It registers the client's fonts and shapes from the
// installation folder it is given and prints what came of it, one fact per
// line, for the test to check.
//
// Usage: test_resources_font_probe <installation folder> [--again] [face ...]
// With --again the fonts are registered twice more after the report, as
// further start-ups in one process do: once on the same store, once after a
// store reset; then each face draws again at another size.
// Prints:
//   archives <number of font archives opened>
//   definition <file name>|<font data size>
//   default <face>|<point size>            (the default font; face in lower case)
//   face <face>|<known to the toolkit before>|<after>|<AGG face from memory>|<inked pixels>
//   alias <name>|<known to the registry>
//   shape <name>|<class>|<display name>    (every object under "shape")
//   again <face>|<inked pixels>            (with --again)

#include "foundation/ObjectDirectory.h"
#include "render/AGGFonts.h"
#include "render/BuiltinObjects.h"
#include "render/FontRegistry.h"
#include "render/Shape.h"
#include "resources/FontShapeRegistration.h"
#include "resources/ResourceStore.h"

#include <agg_conv_curve.h>
#include <agg_pixfmt_gray.h>
#include <agg_rasterizer_scanline_aa.h>
#include <agg_renderer_base.h>
#include <agg_renderer_scanline.h>
#include <agg_rendering_buffer.h>
#include <agg_scanline_u.h>

#include <wx/app.h>
#include <wx/fontenum.h>
#include <wx/init.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

class ProbeApp : public wxApp {
public:
    bool OnInit() override { return true; }
};

void Print(const wxString& line)
{
    std::printf("%s\n", static_cast<const char*>(line.utf8_str()));
}

// Draws "Ag" in the face with the glyph engine and counts the inked pixels.
int InkedPixels(const wxString& face, int pointSize = 24)
{
    AGGFontLock lock = LockAGGFonts();
    if (!SelectAGGFont(face, pointSize, false, false))
        return -1;
    constexpr int kSize = 64;
    std::vector<unsigned char> pixels(kSize * kSize, 0);
    agg::rendering_buffer buffer(pixels.data(), kSize, kSize, kSize);
    agg::pixfmt_gray8 format(buffer);
    agg::renderer_base<agg::pixfmt_gray8> renderer(format);
    agg::rasterizer_scanline_aa<> rasterizer;
    agg::scanline_u8 scanline;
    AGGFontManager& engine = GetAGGFontManager();
    double x = 4;
    for (const unsigned code : {unsigned('A'), unsigned('g')}) {
        const AGGGlyph* glyph = engine.GetGlyph(code);
        if (glyph == nullptr)
            return -2;
        engine.GetPathAdaptor().init(glyph->data, glyph->data_size, glyph->data_type, x, 40);
        agg::conv_curve<AGGFontManager::PathAdaptor> curves(engine.GetPathAdaptor());
        rasterizer.reset();
        rasterizer.add_path(curves);
        agg::render_scanlines_aa_solid(rasterizer, scanline, renderer, agg::gray8(255));
        x += glyph->advance_x;
    }
    int inked = 0;
    for (const unsigned char value : pixels)
        inked += value > 0 ? 1 : 0;
    return inked;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <installation folder> [--again] [face ...]\n", argv[0]);
        return 2;
    }
    const wxString folder = wxString::FromUTF8(argv[1]);
    const bool again = argc > 2 && std::strcmp(argv[2], "--again") == 0;
    const int firstFace = again ? 3 : 2;
    wxApp::SetInstance(new ProbeApp);
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) {
        std::fprintf(stderr, "no display\n");
        return 1;
    }
    ResourceStore::SetInstallDirectory(folder);

    std::vector<bool> knownBefore;
    for (int i = firstFace; i < argc; ++i)
        knownBefore.push_back(wxFontEnumerator::IsValidFacename(wxString::FromUTF8(argv[i])));

    RegisterFonts();
    RegisterBuiltinObjects();
    RegisterShapes();

    Print(wxString::Format("archives %d", GetFontArchiveOpenCountForTesting()));
    if (const FontDefinitionList* definitions = ResourceStore::GetFontDefinitions()) {
        for (const FontDefinition* definition : *definitions)
            Print(wxString::Format("definition %s|%d", definition->fileName,
                                   definition->fontDataSize));
    }
    const wxFont font = GetDefaultFont();
    Print(wxString::Format("default %s|%d", font.IsOk() ? font.GetFaceName().Lower() : wxString("-"),
                           font.IsOk() ? font.GetPointSize() : 0));
    for (int i = firstFace; i < argc; ++i) {
        const wxString face = wxString::FromUTF8(argv[i]);
        AGGFaceEntry entry;
        const bool fromMemory = GetAGGFaceEntry(face, &entry)
            && entry.slots[AGGFaceEntry::kRegular].data != nullptr;
        Print(wxString::Format("face %s|%d|%d|%d|%d", face, int(knownBefore[i - firstFace]),
                               int(wxFontEnumerator::IsValidFacename(face)), int(fromMemory),
                               InkedPixels(face)));
    }
    for (const char* alias : {"Verdana", "EurostileT"})
        Print(wxString::Format("alias %s|%d", alias, int(IsKnownFace(alias))));
    for (wxObject* object : GetObjectsByType(wxCLASSINFO(Shape))) {
        const Shape* shape = static_cast<const Shape*>(object);
        Print(wxString::Format("shape %s|%s|%s", GetObjectName(shape),
                               shape->GetClassInfo()->GetClassName(), shape->GetDisplayName()));
    }
    if (again) {
        RegisterFonts();
        ResourceStore::ResetForTesting();
        ResourceStore::SetInstallDirectory(folder);
        RegisterFonts();
        for (int i = firstFace; i < argc; ++i) {
            const wxString face = wxString::FromUTF8(argv[i]);
            // A size not drawn before: the engine reads the face's bytes.
            Print(wxString::Format("again %s|%d", face, InkedPixels(face, 20)));
        }
    }
    std::fflush(stdout);
    wxTheApp->OnExit();
    wxEntryCleanup();
    return 0;
}
