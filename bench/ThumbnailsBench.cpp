// Thumbnails of a folder of photos in the side column's list: 200 generated
// 12-megapixel JPEGs in one ImageListBox tall enough to show every row,
// timed from the first paint until every row's thumbnail is ready, beside
// djpeg decoding the same files at 1/8 one after the other. Needs a display
// (xvfb-run) and the staged installation (the list draws the skin's icons and
// asks the application's image factory for the pictures).

#include "app/shell/Application.h"
#include "bench/BenchSupport.h"
#include "bench/StagedAppMain.h"
#include "editor/document/ImageListBox.h"
#include "tests/support/ImageFixtures.h"

#include <wx/frame.h>
#include <wx/stopwatch.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kPhotos = 200;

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
    const std::string djpeg = bench::FindTool("djpeg", "libjpeg-turbo-progs");
    const std::string folder = bench::ScratchDir();
    std::vector<std::string> paths;
    for (int i = 0; i < kPhotos; ++i) {
        paths.push_back(folder + "foto" + std::to_string(i) + ".jpg");
        std::ofstream(paths.back(), std::ios::binary)
            << fixtures::MakePhotoJpeg(4000, 3000, uint32_t(i + 1));
    }
    std::printf("input: %d JPEGs of 4000 x 3000 in %s\n", kPhotos, folder.c_str());

    const double ours = ListSeconds(paths);
    bench::PrintFigure("ImageListBox, first paint to every thumbnail", ours * 1000, "ms");
    if (djpeg.empty())
        return 0;
    wxStopWatch watch;
    for (const std::string& path : paths)
        bench::RunQuiet({djpeg, "-scale", "1/8", "-outfile", "/dev/null", path});
    const double reference = watch.TimeInMicro().ToDouble() / 1e6;
    bench::PrintFigure("djpeg -scale 1/8, one file after the other", reference * 1000, "ms");
    bench::PrintRatio("thumbnails-vs-djpeg-scaled", ours / reference);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    return RunOnStagedApplication(argc, argv, "bench_thumbnails", VELLORA_STAGE_DIR, Run);
}
