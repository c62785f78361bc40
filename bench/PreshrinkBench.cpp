// What pre-shrinking costs for a 24-megapixel photo: the first request at
// pre-shrink size on a fresh PreshrinkImageProxy (a scaled JPEG decode and a
// fit into 480 x 480), beside a full decode with wxImage::LoadFile and beside
// djpeg at 1/8 and at full scale on the same file. Scaled decoding saves the
// inverse DCT, not the entropy decoding, so djpeg itself gains only about
// 1.5-2.5x from 1/8. The ratio's sides, the first request and djpeg at 1/8,
// take turns and are timed in processor time (this thread's, djpeg's
// process's); it is the median over the rounds of the ratio in each round.

#include "bench/BenchSupport.h"
#include "foundation/RefPtr.h"
#include "render/ImageLoading.h"
#include "render/ImageMemory.h"
#include "render/PreshrinkImageProxy.h"
#include "tests/support/ImageFixtures.h"

#include <wx/image.h>
#include <wx/init.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Rounds the first request and djpeg at 1/8 take turns in.
constexpr int kRounds = 7;

} // namespace

int main()
{
    wxInitializer wx;
    InstallImageHandlers();
    SetLargeImageThreshold(480 * 480);

    const std::string path = bench::ScratchDir() + "photo24mp.jpg";
    std::ofstream(path, std::ios::binary) << fixtures::MakePhotoJpeg(6000, 4000, 7);
    const wxString wxPath = wxString::FromUTF8(path);
    const wxSize maximum(480, 480);
    std::printf("input: 6000 x 4000 JPEG, %s\n", path.c_str());

    const std::string djpeg = bench::FindTool("djpeg", "libjpeg-turbo-progs");
    wxSize preshrunkSize;
    std::vector<double> firsts;
    std::vector<double> scaledRuns;
    for (int round = 0; round < kRounds; ++round) {
        auto proxy = MakeRef<PreshrinkImageProxy>(wxPath, "", maximum, wxBITMAP_TYPE_JPEG);
        const double start = bench::ThreadSeconds();
        // The pre-shrink size is what the picture fits into 480 x 480 at.
        proxy->GetImage(wxSize(480, 320));
        firsts.push_back(bench::ThreadSeconds() - start);
        preshrunkSize = proxy->GetPreshrunkSize();
        proxy->Unload(kUnloadAll);
        UnloadAllLargeImages();
        if (!djpeg.empty())
            scaledRuns.push_back(bench::RunQuietSeconds({djpeg, "-scale", "1/8", path}));
    }
    const double first = bench::Median(firsts);
    std::printf("pre-shrunk to %d x %d\n", preshrunkSize.x, preshrunkSize.y);

    auto warmProxy = MakeRef<PreshrinkImageProxy>(wxPath, "", maximum, wxBITMAP_TYPE_JPEG);
    warmProxy->GetImage(wxSize(480, 320));
    const double warm = bench::TimeBest(1000, [&] { warmProxy->GetImage(wxSize(480, 320)); });
    warmProxy.reset();
    UnloadAllLargeImages();

    const double full = bench::MedianTimes(3, {[&] {
                                               wxImage image;
                                               image.LoadFile(wxPath, wxBITMAP_TYPE_JPEG);
                                           }})[0];

    bench::PrintFigure("(a) first GetImage at pre-shrink size, processor time", first * 1000, "ms");
    bench::PrintFigure("(b) wxImage::LoadFile, full size, processor time", full * 1000, "ms");
    bench::PrintFigure("warm second request", warm * 1e6, "us");
    bench::PrintFigure("warm request / (a)", 100 * warm / first, "% (target < 1)");

    if (djpeg.empty())
        return 0;
    const double scaled = bench::Median(scaledRuns);
    std::vector<double> unscaledRuns;
    for (int round = 0; round < 3; ++round)
        unscaledRuns.push_back(bench::RunQuietSeconds({djpeg, path}));
    const double unscaled = bench::Median(unscaledRuns);
    bench::PrintFigure("(c) djpeg -scale 1/8, processor time", scaled * 1000, "ms");
    bench::PrintFigure("(d) djpeg full scale, processor time", unscaled * 1000, "ms");
    bench::PrintFigure("(b)/(a) our gain from pre-shrinking", full / first, "x");
    bench::PrintFigure("(d)/(c) djpeg's gain from 1/8", unscaled / scaled, "x");
    bench::PrintRatio("preshrink-vs-djpeg-scaled", bench::MedianRatio(firsts, scaledRuns));
    return 0;
}
