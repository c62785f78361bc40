// Thumbnails of a folder of photos in the side column's list: 20 files of
// 12-megapixel JPEGs (5 generated pictures, the other files hard links to
// them, which decode alike) in one ImageListBox tall enough to show every row,
// timed from the first paint until every row shows its thumbnail, beside
// libjpeg decoding the same files one after the other in this process at
// the scale the list's pictures are decoded at. The list asks the
// application's image factory, whose pre-shrink size is a quarter of the
// screen width: the bench runs it for a 1280 x 1024 screen (320, a decode
// at 1/8) and for a 1920 x 1080 one (480, at 2/8), whatever the display it
// runs on, and the reference decodes at the same scales, on a thread of its
// own at the lowered priority the list's worker decodes at. The two
// sides take turns, five rounds a screen, each round on the same pictures
// under new names (hard links), so that our side meets no picture it has
// seen. The ratio compares processor time, so that a busy machine, which
// holds back both low-priority threads by chance, moves it little: the
// list's threads other than the painting one (its worker) against the
// reference's thread, the median over the rounds of the ratio in each
// round; the best wall times of both sides are printed beside. The wait for the list has a bound: a
// row that never shows its thumbnail ends the bench with a message. Needs a
// display (xvfb-run) and the staged installation (the list draws the skin's
// icons).

#include "shell/Application.h"
#include "bench/BenchSupport.h"
#include "bench/RawJpeg.h"
#include "bench/StagedAppMain.h"
#include "document/ImageListBox.h"
#include "foundation/platform/ThreadPriority.h"
#include "render/ImageMemory.h"
#include "render/PreshrinkImageProxyFactory.h"
#include "tests/support/ImageFixtures.h"

#include <wx/frame.h>
#include <wx/stopwatch.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kPhotos = 20;
// Distinct pictures, generated once; the files are hard links to them.
constexpr int kDistinct = 5;
// Rounds the two sides take turns in, for each screen.
constexpr int kRounds = 5;
// How long the list may take before the bench gives up on it.
constexpr long kListLimitMs = 30000;

int ShownCount(const ImageListBox& list)
{
    int shown = 0;
    for (int i = 0; i < kPhotos; ++i)
        shown += list.IsThumbnailShown(i) ? 1 : 0;
    return shown;
}

// The processor time of the process's threads other than the calling one.
double OtherThreadsSeconds()
{
    return bench::ProcessSeconds() - bench::ThreadSeconds();
}

// Seconds until every row shows its thumbnail, and in `workers` the
// processor time the list's other threads took meanwhile; negative when the
// limit passed first.
double ListSeconds(const std::vector<std::string>& paths, double& workers)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "bench", wxPoint(0, 0),
                              wxSize(320, kPhotos * ImageListBox::kImageRowHeight));
    auto* list = new ImageListBox(2, GetApplication()->GetSkin(), frame);
    for (const std::string& path : paths)
        list->AddImagePath(wxString::FromUTF8(path), 0);
    const double workersBefore = OtherThreadsSeconds();
    wxStopWatch watch;
    frame->Show();
    list->Update();
    int shown = 0;
    while ((shown = ShownCount(*list)) < kPhotos && watch.Time() < kListLimitMs) {
        wxTheApp->ProcessPendingEvents();
        wxTheApp->Yield(true);
        wxMilliSleep(1);
    }
    double seconds = watch.TimeInMicro().ToDouble() / 1e6;
    workers = OtherThreadsSeconds() - workersBefore;
    if (shown < kPhotos) {
        std::fprintf(stderr, "bench_thumbnails: %d of %d rows show their thumbnail after %ld ms\n",
                     shown, kPhotos, kListLimitMs);
        seconds = -1;
    }
    frame->Destroy();
    wxTheApp->ProcessPendingEvents();
    return seconds;
}

struct Times {
    double ours = 1e9;      // best wall time
    double reference = 1e9; // best wall time
    std::vector<double> oursProcessor;
    std::vector<double> referenceProcessor;
};

// The rounds for a screen `width` pixels wide; false when the list did not
// finish.
bool RunScreen(int width, const std::vector<std::string>& distinct, Times& best)
{
    const std::string scratch = bench::ScratchDir();
    std::unique_ptr<PreshrinkImageProxyFactory> previous = GetApplication()->SetImageFactory(
        std::make_unique<PreshrinkImageProxyFactory>(wxSize(width / 4, width / 4)));
    bool finished = true;
    for (int round = 0; round < kRounds && finished; ++round) {
        const std::string folder =
            scratch + "runde" + std::to_string(width) + "-" + std::to_string(round) + "/";
        mkdir(folder.c_str(), 0700);
        std::vector<std::string> paths;
        for (int i = 0; i < kPhotos; ++i) {
            paths.push_back(folder + "foto" + std::to_string(i) + ".jpg");
            if (link(distinct[size_t(i % kDistinct)].c_str(), paths.back().c_str()) != 0) {
                std::fprintf(stderr, "cannot link %s\n", paths.back().c_str());
                finished = false;
                break;
            }
        }
        if (!finished)
            break;
        double workers = 0;
        const double ours = ListSeconds(paths, workers);
        finished = ours >= 0;
        if (finished) {
            best.ours = std::min(best.ours, ours);
            best.oursProcessor.push_back(workers);
        }
        // The next round starts without these pictures in memory.
        UnloadAllLargeImages();
        GetApplication()->GetImageFactory()->PurgeUnused();
        wxStopWatch watch;
        // At the scale the list's pictures need: the smallest N/8 that
        // covers the factory's pre-shrink size, as the factory decodes.
        double decoding = 0;
        std::thread decoder([&] {
            LowerCurrentThreadPriority();
            const double start = bench::ThreadSeconds();
            for (const std::string& path : paths)
                bench::DecodeJpegScaled(path, width / 4, width / 4);
            decoding = bench::ThreadSeconds() - start;
        });
        decoder.join();
        best.reference = std::min(best.reference, watch.TimeInMicro().ToDouble() / 1e6);
        best.referenceProcessor.push_back(decoding);
    }
    GetApplication()->SetImageFactory(std::move(previous));
    return finished;
}

int Run()
{
    const std::string scratch = bench::ScratchDir();
    std::vector<std::string> distinct;
    for (int i = 0; i < kDistinct; ++i) {
        distinct.push_back(scratch + "bild" + std::to_string(i) + ".jpg");
        std::ofstream(distinct.back(), std::ios::binary)
            << fixtures::MakePhotoJpeg(4000, 3000, uint32_t(i + 1));
    }
    std::printf("input: %d files of %d JPEGs of 4000 x 3000 in %s\n", kPhotos, kDistinct,
                scratch.c_str());

    struct Screen {
        int width;
        const char* label;
        const char* ratio;
    };
    const Screen screens[] = {
        {1280, "1280 x 1024", "thumbnails-vs-djpeg-scaled"},
        {1920, "1920 x 1080", "thumbnails-vs-djpeg-scaled-fullhd"},
    };
    std::vector<std::pair<const char*, double>> ratios;
    for (const Screen& screen : screens) {
        Times times;
        if (!RunScreen(screen.width, distinct, times))
            return 1;
        const std::string at = std::string(", screen ") + screen.label;
        bench::PrintFigure("ImageListBox, first paint to every thumbnail" + at, times.ours * 1000,
                           "ms");
        bench::PrintFigure("  its worker's processor time (median)",
                           bench::Median(times.oursProcessor) * 1000, "ms");
        bench::PrintFigure("libjpeg at that scale, one file after the other" + at,
                           times.reference * 1000, "ms");
        bench::PrintFigure("  its processor time (median)",
                           bench::Median(times.referenceProcessor) * 1000, "ms");
        ratios.emplace_back(screen.ratio,
                            bench::MedianRatio(times.oursProcessor, times.referenceProcessor));
    }
    for (const auto& ratio : ratios)
        bench::PrintRatio(ratio.first, ratio.second);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    return RunOnStagedApplication(argc, argv, "bench_thumbnails", VELLORA_STAGE_DIR, Run);
}
