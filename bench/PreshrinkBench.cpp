// What pre-shrinking costs for a 24-megapixel photo: the first request at
// pre-shrink size on a fresh PreshrinkImageProxy (a scaled JPEG decode and a
// fit into 480 x 480), beside a full decode with wxImage::LoadFile and beside
// djpeg at 1/8 and at full scale on the same file. Scaled decoding saves the
// inverse DCT, not the entropy decoding, so djpeg itself gains only about
// 1.5-2.5x from 1/8.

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

    wxSize preshrunkSize;
    const double first = bench::TimeBest(5, [&] {
        auto proxy = MakeRef<PreshrinkImageProxy>(wxPath, "", maximum, wxBITMAP_TYPE_JPEG);
        preshrunkSize = proxy->GetPreshrunkSize();
        // The pre-shrink size is what the picture fits into 480 x 480 at.
        proxy->GetImage(wxSize(480, 320));
        preshrunkSize = proxy->GetPreshrunkSize();
        proxy->Unload(kUnloadAll);
        UnloadAllLargeImages();
    });
    std::printf("pre-shrunk to %d x %d\n", preshrunkSize.x, preshrunkSize.y);

    auto warmProxy = MakeRef<PreshrinkImageProxy>(wxPath, "", maximum, wxBITMAP_TYPE_JPEG);
    warmProxy->GetImage(wxSize(480, 320));
    const double warm = bench::TimeBest(1000, [&] { warmProxy->GetImage(wxSize(480, 320)); });
    warmProxy.reset();
    UnloadAllLargeImages();

    const double full = bench::TimeBest(3, [&] {
        wxImage image;
        image.LoadFile(wxPath, wxBITMAP_TYPE_JPEG);
    });

    bench::PrintFigure("(a) first GetImage at pre-shrink size", first * 1000, "ms");
    bench::PrintFigure("(b) wxImage::LoadFile, full size", full * 1000, "ms");
    bench::PrintFigure("warm second request", warm * 1e6, "us");
    bench::PrintFigure("warm request / (a)", 100 * warm / first, "% (target < 1)");

    const std::string djpeg = bench::FindTool("djpeg", "libjpeg-turbo-progs");
    if (djpeg.empty())
        return 0;
    const double scaled = bench::TimeBest(5, [&] { bench::RunQuiet({djpeg, "-scale", "1/8", path}); });
    const double unscaled = bench::TimeBest(3, [&] { bench::RunQuiet({djpeg, path}); });
    bench::PrintFigure("(c) djpeg -scale 1/8", scaled * 1000, "ms");
    bench::PrintFigure("(d) djpeg full scale", unscaled * 1000, "ms");
    bench::PrintFigure("(b)/(a) our gain from pre-shrinking", full / first, "x");
    bench::PrintFigure("(d)/(c) djpeg's gain from 1/8", unscaled / scaled, "x");
    bench::PrintRatio("preshrink-vs-djpeg-scaled", first / scaled);
    return 0;
}
