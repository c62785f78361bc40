// Thumbnails of a folder of photos in the side column's list: 200 generated
// 12-megapixel JPEGs in one ImageListBox tall enough to show every row,
// timed from the first paint until every row's thumbnail is ready, beside
// libjpeg decoding the same files at 1/8 one after the other in this
// process. The two sides take turns, three rounds, each round on the same
// pictures under new names (hard links), so that our side meets no picture
// it has seen; the best of each side counts. Needs a display (xvfb-run) and
// the staged installation (the list draws the skin's icons and asks the
// application's image factory for the pictures).

#include "app/shell/Application.h"
#include "bench/BenchSupport.h"
#include "bench/RawJpeg.h"
#include "bench/StagedAppMain.h"
#include "editor/document/ImageListBox.h"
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
#include <string>
#include <vector>

namespace {

constexpr int kPhotos = 200;
// Rounds the two sides take turns in.
constexpr int kRounds = 3;

bool AllReady(const ImageListBox& list)
{
    for (int i = 0; i < kPhotos; ++i)
        if (list.GetImage(i)->GetCachedImageSize() == wxSize(0, 0))
            return false;
    return true;
}

double ListSeconds(const std::vector<std::string>& paths)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "bench", wxPoint(0, 0),
                              wxSize(320, kPhotos * ImageListBox::kImageRowHeight));
    auto* list = new ImageListBox(2, GetApplication()->GetSkin(), frame);
    for (const std::string& path : paths)
        list->AddImagePath(wxString::FromUTF8(path), 0);
    wxStopWatch watch;
    frame->Show();
    list->Update();
    while (!AllReady(*list)) {
        wxTheApp->ProcessPendingEvents();
        wxTheApp->Yield(true);
        wxMilliSleep(1);
    }
    const double seconds = watch.TimeInMicro().ToDouble() / 1e6;
    frame->Destroy();
    wxTheApp->ProcessPendingEvents();
    return seconds;
}

int Run()
{
    const std::string scratch = bench::ScratchDir();
    std::vector<std::string> distinct;
    for (int i = 0; i < kPhotos; ++i) {
        distinct.push_back(scratch + "bild" + std::to_string(i) + ".jpg");
        std::ofstream(distinct.back(), std::ios::binary)
            << fixtures::MakePhotoJpeg(4000, 3000, uint32_t(i + 1));
    }
    std::printf("input: %d JPEGs of 4000 x 3000 in %s\n", kPhotos, scratch.c_str());

    double ours = 1e9;
    double reference = 1e9;
    for (int round = 0; round < kRounds; ++round) {
        const std::string folder = scratch + "runde" + std::to_string(round) + "/";
        mkdir(folder.c_str(), 0700);
        std::vector<std::string> paths;
        for (int i = 0; i < kPhotos; ++i) {
            paths.push_back(folder + "foto" + std::to_string(i) + ".jpg");
            if (link(distinct[size_t(i)].c_str(), paths.back().c_str()) != 0) {
                std::fprintf(stderr, "cannot link %s\n", paths.back().c_str());
                return 1;
            }
        }
        ours = std::min(ours, ListSeconds(paths));
        // The next round starts without these pictures in memory.
        UnloadAllLargeImages();
        GetApplication()->GetImageFactory()->PurgeUnused();
        wxStopWatch watch;
        for (const std::string& path : paths)
            bench::DecodeJpegScaled(path, 1, 1);
        reference = std::min(reference, watch.TimeInMicro().ToDouble() / 1e6);
    }
    bench::PrintFigure("ImageListBox, first paint to every thumbnail", ours * 1000, "ms");
    bench::PrintFigure("libjpeg at 1/8 in this process, one file after the other",
                       reference * 1000, "ms");
    bench::PrintRatio("thumbnails-vs-djpeg-scaled", ours / reference);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    return RunOnStagedApplication(argc, argv, "bench_thumbnails", VELLORA_STAGE_DIR, Run);
}
