// Shows what the font registry makes of requests.
// Usage: vellora-fonts [--system] [font folder]
//   Template mode (default): registers the DejaVu fonts found in the folder
//   (default /usr/share/fonts/truetype/dejavu/) as template fonts, with the
//   alias "Fliesstext" for DejaVu Sans at 120 %, and prints the faces, the
//   canonical names and how a few requests resolve, for the toolkit and for
//   the anti-aliased glyph engine.
//   --system: no template fonts; prints the installed faces and the same
//   requests against them.
// Needs a display (xvfb-run -a works).

#include "foundation/ConsoleOutput.h"
#include "foundation/Logging.h"
#include "render/AGGFonts.h"
#include "render/FontRegistry.h"

#include <wx/app.h>
#include <wx/init.h>

#include <cstring>

namespace {

class DemoApp : public wxApp {
public:
    bool OnInit() override { return true; }
};

struct Request {
    const wchar_t* face;
    int points;
    int style;
    int weight;
};

const wchar_t* VariantName(int style, int weight)
{
    const bool bold = weight == 700, italic = style == 93;
    return bold ? (italic ? L"bold-italic" : L"bold") : (italic ? L"italic" : L"regular");
}

void RegisterDejaVu(const wxString& folder)
{
    struct File {
        const wchar_t* face;
        bool bold, italic;
        const wchar_t* file;
    };
    // File names in other capitals than on disk: they are matched ignoring case.
    const File files[] = {
        {L"DejaVu Sans", false, false, L"dejavusans.ttf"},
        {L"DejaVu Sans", true, false, L"DejaVuSans-Bold.ttf"},
        {L"DejaVu Sans", false, true, L"DejaVuSans-Oblique.ttf"},
        {L"DejaVu Serif", false, false, L"DejaVuSerif.ttf"},
        {L"DejaVu Serif", true, true, L"DejaVuSerif-BoldItalic.ttf"},
        {L"DejaVu Sans Mono", false, false, L"DejaVuSansMono.ttf"},
    };
    wxArrayString folders;
    folders.Add(folder);
    SetFontDirectories(folders);
    FontDefinitionList definitions;
    definitions.DeleteContents(true);
    for (const File& f : files)
        definitions.Append(new FontDefinition(f.face, f.bold, f.italic, f.file, 0));
    FontAliasMap aliases;
    aliases.emplace(wxS("Fliesstext"), FontAlias(wxS("DejaVu Sans"), 120));
    RegisterTemplateFonts(definitions, aliases);
}

void PrintRequest(const Request& r)
{
    PrintOut(wxS("  %-18s %3d pt %-11s -> "), r.face, r.points, VariantName(r.style, r.weight));
    wxFont* font = FindFont(r.points, 70, r.style, r.weight, false, r.face);
    if (!font) {
        const wxFont fallback = CreateFontOrDefault(r.points, 70, r.style, r.weight, false, r.face);
        PrintOut(wxS("unknown; falls back to \"%s\" %d pt\n"), fallback.GetFaceName(),
                 fallback.GetPointSize());
        return;
    }
    PrintOut(wxS("toolkit \"%s\" %d pt %s"), font->GetFaceName(), font->GetPointSize(),
             VariantName(int(font->GetStyle()), int(font->GetWeight())));

    // The anti-aliased path maps the toolkit face back to the registry's.
    const wxString face = GetCanonicalFaceName(font->GetFaceName());
    AGGFontLock lock = LockAGGFonts();
    if (SelectAGGFont(face, font->GetPointSize(), font->GetWeight() == 700,
                      font->GetStyle() == 93)) {
        AGGFontManager& manager = GetAGGFontManager();
        const AGGGlyph* glyph = manager.GetGlyph('M');
        PrintOut(wxS("; glyphs %.0f px from %s, line %.2f px, 'M' %.2f px wide\n"),
                 manager.GetPixelHeight(), manager.GetCurrentKey().AfterLast('/'),
                 manager.GetLineHeight(), glyph ? glyph->advance_x : 0.0);
    } else {
        PrintOut(wxS("; no glyph face\n"));
    }
}

} // namespace

int main(int argc, char** argv)
{
    bool systemMode = false;
    wxString folder = wxS("/usr/share/fonts/truetype/dejavu/");
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--system") == 0)
            systemMode = true;
        else
            folder = wxString::FromUTF8(argv[i]);
    }

    wxApp::SetInstance(new DemoApp);
    if (!wxEntryStart(argc, argv)) {
        PrintErr(wxS("vellora-fonts needs a display; run it under xvfb-run -a.\n"));
        return 1;
    }
    wxTheApp->CallOnInit();
    InitLogging(wxString());

    if (!systemMode)
        RegisterDejaVu(folder);
    const wxArrayString faces = GetFontFaceNames();
    PrintOut(wxS("%s mode, %zu faces:\n"), systemMode ? wxS("System") : wxS("Template"),
             faces.size());
    for (const wxString& face : faces) {
        const FontInfo* info = FindFontInfo(face);
        PrintOut(wxS("  %-20s regular \"%s\" bold \"%s\" italic \"%s\" bold-italic \"%s\"\n"), face,
                 info->GetRegularFace(), info->GetBoldFace(), info->GetItalicFace(),
                 info->GetBoldItalicFace());
    }

    PrintOut(wxS("Canonical names:\n"));
    for (const wchar_t* name : {L"DejaVu Sans", L"DEJAVU SERIF", L"Arial"})
        PrintOut(wxS("  \"%s\" -> \"%s\"\n"), name, GetCanonicalFaceName(name));

    PrintOut(wxS("Requests:\n"));
    const Request requests[] = {
        {L"DejaVu Sans", 12, 90, 400},  {L"dejavu sans", 12, 93, 700},
        {L"DejaVu Serif", 10, 93, 400}, {L"DejaVu Serif", 10, 90, 700},
        {L"Fliesstext", 10, 90, 400},   {L"DejaVu Sans Mono", 9, 90, 700},
        {L"Arial", 14, 90, 700},
    };
    for (const Request& r : requests)
        PrintRequest(r);
    const wxFont fallback = GetDefaultFont();
    PrintOut(wxS("Default font: \"%s\" %d pt\n"), fallback.GetFaceName(), fallback.GetPointSize());

    wxEntryCleanup();
    return 0;
}
