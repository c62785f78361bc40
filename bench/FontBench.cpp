// Font lookup speed: every text element and calendar cell asks for its font
// whenever it draws. Times, in the same run and on the same font list,
// (a) FindFont through a three-step alias chain to a template face and
// (b) the toolkit's font list asked directly for the resolved face, size,
// style and weight. The list holds the fonts of a typical page first.
// Target: (a) at most 1.3 times (b).
// Needs a display: xvfb-run -a build/release/bench/bench_fonts

#include "bench/BenchSupport.h"
#include "render/FontRegistry.h"

#include <wx/app.h>
#include <wx/init.h>

#include <cstdio>

namespace {

constexpr int kCalls = 200000;

class BenchApp : public wxApp {
public:
    bool OnInit() override { return true; }
};

} // namespace

int main(int argc, char** argv)
{
    wxApp::SetInstance(new BenchApp);
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "bench_fonts needs a display; run it under xvfb-run.\n");
        return 1;
    }
    wxTheApp->CallOnInit();

    wxArrayString folders;
    folders.Add(wxS("/usr/share/fonts/truetype/dejavu/"));
    SetFontDirectories(folders);
    FontDefinitionList definitions;
    definitions.DeleteContents(true);
    definitions.Append(new FontDefinition(wxS("DejaVu Sans"), false, false, wxS("DejaVuSans.ttf"), 0));
    definitions.Append(new FontDefinition(wxS("DejaVu Sans"), true, false, wxS("DejaVuSans-Bold.ttf"), 0));
    definitions.Append(new FontDefinition(wxS("DejaVu Serif"), false, false, wxS("DejaVuSerif.ttf"), 0));
    FontAliasMap aliases;
    aliases.emplace(wxS("Headline"), FontAlias(wxS("Title"), 100));
    aliases.emplace(wxS("Title"), FontAlias(wxS("Body"), 100));
    aliases.emplace(wxS("Body"), FontAlias(wxS("DejaVu Sans"), 100));
    RegisterTemplateFonts(definitions, aliases);
    if (!FindFont(12, 70, 90, 400, false, wxS("Headline"))) {
        std::fprintf(stderr, "the DejaVu fonts (fonts-dejavu-core) are missing\n");
        return 1;
    }

    // The fonts of a page: several sizes and styles of both faces.
    for (int size = 8; size <= 30; size += 2)
        for (int weight : {400, 700}) {
            FindFont(size, 70, 90, weight, false, wxS("DejaVu Sans"));
            FindFont(size, 70, 93, weight, false, wxS("DejaVu Serif"));
        }

    int found = 0;
    double registry = 1e9, direct = 1e9;
    for (int round = 0; round < 5; ++round) {
        registry = std::min(registry, bench::TimeBest(1, [&] {
            for (int i = 0; i < kCalls; ++i)
                found += FindFont(20, 70, 90, 400, false, wxS("Headline")) != nullptr;
        }));
        direct = std::min(direct, bench::TimeBest(1, [&] {
            for (int i = 0; i < kCalls; ++i)
                found += wxTheFontList->FindOrCreateFont(20, wxFONTFAMILY_DEFAULT,
                                                         wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL,
                                                         false, wxS("dejavu sans"))
                    != nullptr;
        }));
    }
    std::printf("lookups: %d\n", found);
    bench::PrintFigure("FindFont through three aliases", registry / kCalls * 1e9, "ns per call");
    bench::PrintFigure("wxFontList::FindOrCreateFont", direct / kCalls * 1e9, "ns per call");
    bench::PrintRatio("findfont-vs-fontlist", registry / direct);

    wxEntryCleanup();
    return 0;
}
