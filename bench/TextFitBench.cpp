// Fit check of a text box: the text dialog asks it on every keystroke.
// Times, in the same run, (a) TextElement::IsTextFitting for a 600-character
// German text in a 1500 x 900 box and (b) a raw FreeType loop that loads
// every glyph of the same text in the same face and size and sums the
// advances. Target: (a) at most 1.2 times (b).
// Needs a display: xvfb-run -a build/release/bench/bench_text_fit

#include "bench/BenchSupport.h"
#include "model/TextElement.h"
#include "render/FontRegistry.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <wx/app.h>
#include <wx/init.h>

#include <cstdio>

namespace {

constexpr int kPoints = 24;
constexpr int kCallsPerRun = 200;
const char kFontFile[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class BenchApp : public wxApp {
public:
    bool OnInit() override { return true; }
};

wxString GermanText()
{
    const wxString sentence = wxString::FromUTF8(
        "Im Frühling fuhren wir an den Bodensee, wo die Obstbäume blühten und die Fähre "
        "über das glitzernde Wasser nach Meersburg übersetzte. ");
    wxString text;
    while (text.length() < 600)
        text += sentence;
    return text.Left(600);
}

} // namespace

int main(int argc, char** argv)
{
    wxApp::SetInstance(new BenchApp);
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "bench_text_fit needs a display; run it under xvfb-run.\n");
        return 1;
    }
    wxTheApp->CallOnInit();
    GetFontFaceNames();

    const wxString text = GermanText();
    TextElement box(nullptr, 0, 0, 1500, 900);
    if (!box.SetFontFace(wxS("DejaVu Sans"), kPoints, 90, 400)) {
        std::fprintf(stderr, "the DejaVu fonts (fonts-dejavu-core) are missing\n");
        return 1;
    }
    const wxFont font = box.GetFont();
    bool fits = false;
    const double ours = bench::TimeBest(5, [&] {
        for (int i = 0; i < kCallsPerRun; ++i)
            fits = box.IsTextFitting(text, font, 0);
    });

    FT_Library library = nullptr;
    FT_Face face = nullptr;
    if (FT_Init_FreeType(&library) != 0 || FT_New_Face(library, kFontFile, 0, &face) != 0) {
        std::fprintf(stderr, "cannot open %s\n", kFontFile);
        return 1;
    }
    // The glyph engine's pixel height for a point size.
    FT_Set_Pixel_Sizes(face, 0, FT_UInt((kPoints * 96 + 36) / 72));
    long advance = 0;
    const double reference = bench::TimeBest(5, [&] {
        for (int i = 0; i < kCallsPerRun; ++i) {
            advance = 0;
            for (const wxUniChar c : text)
                if (FT_Load_Char(face, FT_ULong(c.GetValue()), FT_LOAD_DEFAULT) == 0)
                    advance += face->glyph->advance.x;
        }
    });
    FT_Done_Face(face);
    FT_Done_FreeType(library);

    std::printf("text fits: %s, FreeType advance sum %ld px\n", fits ? "yes" : "no", advance / 64);
    bench::PrintFigure("IsTextFitting, 600 characters", ours / kCallsPerRun * 1e6, "us");
    bench::PrintFigure("FreeType glyph loop, 600 characters", reference / kCallsPerRun * 1e6, "us");
    bench::PrintRatio("textfit-vs-freetype", ours / reference);
    wxTheApp->OnExit();
    wxEntryCleanup();
    return 0;
}
