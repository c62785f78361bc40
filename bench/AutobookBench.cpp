// The automatic photo book on 150 generated photos (2400 x 1600 and
// 1600 x 2400; few and small enough that the bench ends within a minute):
// (a) plain libjpeg decoding every file on one thread at the
// reduced scale the image proxies decode at while the import asks their
// sizes, and fitting the decode into the largest size the picture cache
// keeps with the cache's own scaling, as the proxies must; (b) our import of the folder through the picture page (worker start
// to the finished event plus the page's handlers; the import's pause between
// looks is shortened to 1 ms, so the waiting is not counted), then "Buch
// gestalten" filling a 150-page "A4 hoch" hardcover. The two sides take
// turns, three rounds, each round on a folder of its own (the same pictures
// under new names, so that our side meets no picture it has seen); the best
// of each side counts. Needs a display (xvfb-run) and the staged
// installation.

#include "shell/Application.h"
#include "shell/MainDialog.h"
#include "shell/MainDialogPlugin.h"
#include "bench/BenchSupport.h"
#include "bench/RawJpeg.h"
#include "bench/StagedAppMain.h"
#include "document/ImageListBox.h"
#include "foundation/MessageBox.h"
#include "model/Book.h"
#include "products/ContentSelectDialog.h"
#include "products/PageCountList.h"
#include "products/ProductSettings.h"
#include "render/ImageMemory.h"
#include "render/ImageResampling.h"
#include "render/PreshrinkImageProxyFactory.h"
#include "render/RectHelpers.h"
#include "tests/support/ImageFixtures.h"

#include <wx/stopwatch.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kPhotos = 150;
// Distinct pictures; the others are hard links to them, which decode alike.
constexpr int kDistinct = 40;
// Rounds the two sides take turns in.
constexpr int kRounds = 3;

// What the picture cache keeps of the photo: its decode at the smallest
// scale N/8 that covers `maximum`, fitted into `maximum`.
void DecodeAndFit(const std::string& path, const wxSize& maximum)
{
    std::vector<unsigned char> rgb;
    int width = 0;
    int height = 0;
    if (!bench::DecodeJpegCovering(path, maximum.x, maximum.y, rgb, width, height))
        return;
    if (width <= maximum.x && height <= maximum.y)
        return;
    wxRect fit;
    FitRect(wxRect(0, 0, width, height), wxRect(maximum), &fit, 0);
    const wxImage decoded(width, height, rgb.data(), true);
    ScaleImage(decoded, wxSize(std::max(fit.width, 1), std::max(fit.height, 1)),
               GetImageResizeQuality());
}

// The distinct pictures, written once into `folder`.
std::vector<std::string> WriteDistinctPhotos(const std::string& folder)
{
    std::vector<std::string> paths;
    for (int i = 0; i < kDistinct; ++i) {
        const bool wide = i % 2 == 0;
        paths.push_back(folder + "bild" + std::to_string(i) + ".jpg");
        std::ofstream(paths.back(), std::ios::binary)
            << fixtures::MakePhotoJpeg(wide ? 2400 : 1600, wide ? 1600 : 2400, uint32_t(i + 1));
    }
    return paths;
}

// A folder of kPhotos files, hard links to the distinct pictures (copies
// where links fail).
std::vector<std::string> LinkPhotos(const std::string& folder,
                                    const std::vector<std::string>& distinct)
{
    mkdir(folder.c_str(), 0700);
    std::vector<std::string> paths;
    for (int i = 0; i < kPhotos; ++i) {
        paths.push_back(folder + "foto" + std::to_string(1000 + i) + ".jpg");
        const std::string& source = distinct[size_t(i % kDistinct)];
        if (link(source.c_str(), paths.back().c_str()) != 0) {
            std::ofstream(paths.back(), std::ios::binary)
                << std::ifstream(source, std::ios::binary).rdbuf();
        }
    }
    return paths;
}

struct Ours {
    double import = 0;
    double fill = 0;
};

// Imports the folder through the picture page and fills the book; false
// when not every picture was listed or the fill was refused.
bool RunOurs(const std::string& folder, Ours& ours)
{
    ProductSettings settings;
    settings.Init(0);
    settings.layoutName = "A4 hoch";
    settings.coverName = "Hardcover";
    settings.automatic = true;
    settings.CreateBook();
    GuiStyle* skin = GetApplication()->GetSkin();
    auto* host = new MainDialog(false, skin, nullptr, "bench");
    host->AddPage(new MainDialogPlugin(skin, host));
    auto* page = new ContentSelectDialog(&settings, skin, host);
    host->AddPage(page);
    host->ShowNextPage();
    page->SetImportPollInterval(1);

    wxStopWatch importWatch;
    page->ImportFolder(wxString::FromUTF8(folder));
    ours.import = importWatch.TimeInMicro().ToDouble() / 1e6;
    const int listed = page->GetImageList()->GetImageEntryCount();

    page->GetPageCountList()->ShowRows({{150, "150 Seiten"}}, 0);
    page->GetTitleControl()->ChangeValue("Bench");
    wxStopWatch fillWatch;
    const bool filled = page->OnNext();
    ours.fill = fillWatch.TimeInMicro().ToDouble() / 1e6;
    delete host;
    settings.Release();
    // The next round starts without these pictures in memory.
    UnloadAllLargeImages();
    GetApplication()->GetImageFactory()->PurgeUnused();
    if (listed != kPhotos || !filled) {
        std::fprintf(stderr, "bench_autobook: %d of %d pictures listed, fill %s\n", listed,
                     kPhotos, filled ? "done" : "refused");
        return false;
    }
    return true;
}

int Run()
{
    SetMessageBoxSink([](const wxString&, const wxString&, long, wxWindow*) { return wxOK; });
    const std::string scratch = bench::ScratchDir();
    const std::vector<std::string> distinct = WriteDistinctPhotos(scratch);
    std::printf("input: %d JPEGs of 2400 x 1600 and 1600 x 2400 per round in %s\n", kPhotos,
                scratch.c_str());
    const wxSize maximum = GetApplication()->GetImageFactory()->GetMaximumSize();

    double raw = 1e9;
    Ours best{1e9, 1e9};
    for (int round = 0; round < kRounds; ++round) {
        const std::vector<std::string> paths =
            LinkPhotos(scratch + "runde" + std::to_string(round) + "/", distinct);
        Ours ours;
        if (!RunOurs(scratch + "runde" + std::to_string(round) + "/", ours))
            return 1;
        if (ours.import + ours.fill < best.import + best.fill)
            best = ours;
        wxStopWatch rawWatch;
        for (const std::string& path : paths)
            DecodeAndFit(path, maximum);
        raw = std::min(raw, rawWatch.TimeInMicro().ToDouble() / 1e6);
    }

    bench::PrintFigure("libjpeg, reduced decode of every file on one thread, fitted as the cache keeps it", raw * 1000, "ms");
    bench::PrintFigure("import through the preload worker and the page", best.import * 1000, "ms");
    bench::PrintFigure("fill of a 150-page A4 hoch hardcover", best.fill * 1000, "ms");
    bench::PrintFigure("import and fill", (best.import + best.fill) * 1000, "ms");
    bench::PrintFigure("pictures per second (import)", kPhotos / best.import, "1/s");
    bench::PrintRatio("autobook-vs-raw-decode", (best.import + best.fill) / raw);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    return RunOnStagedApplication(argc, argv, "bench_autobook", VELLORA_STAGE_DIR, Run);
}
