// The automatic photo book on 500 generated photos (3000 x 2000 and
// 2000 x 3000): (a) plain libjpeg decoding every file on one thread at the
// reduced scale the image proxies decode at while the import asks their
// sizes; (b) our import of the folder through the picture page (worker start
// to the finished event plus the page's handlers; the import's pause between
// looks is shortened to 1 ms, so the waiting is not counted), then "Buch
// gestalten" filling a 150-page "A4 hoch" hardcover. Needs a display
// (xvfb-run) and the staged installation.

#include "app/shell/Application.h"
#include "app/shell/MainDialog.h"
#include "app/shell/MainDialogPlugin.h"
#include "bench/BenchSupport.h"
#include "bench/StagedAppMain.h"
#include "editor/document/ImageListBox.h"
#include "foundation/MessageBox.h"
#include "model/Book.h"
#include "products/ContentSelectDialog.h"
#include "products/PageCountList.h"
#include "products/ProductSettings.h"
#include "render/PreshrinkImageProxyFactory.h"
#include "tests/support/ImageFixtures.h"

#include <wx/stopwatch.h>
#include <wx/textctrl.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <jpeglib.h>
#include <unistd.h>

namespace {

constexpr int kPhotos = 500;
// Distinct pictures; the others are hard links to them, which decode alike.
constexpr int kDistinct = 40;

// Decodes the file with libjpeg at the smallest scale N/8 that still reaches
// `minimum` both ways, as the proxies' reduced decode does; answers the
// decoded width (0 on failure).
int DecodeScaled(const std::string& path, const wxSize& minimum)
{
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return 0;
    jpeg_decompress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, file);
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_RGB;
    info.scale_denom = 8;
    for (unsigned num = 1; num <= 8; ++num) {
        info.scale_num = num;
        jpeg_calc_output_dimensions(&info);
        if (int(info.output_width) >= minimum.x && int(info.output_height) >= minimum.y)
            break;
    }
    jpeg_start_decompress(&info);
    std::vector<unsigned char> row(size_t(info.output_width) * info.output_components);
    while (info.output_scanline < info.output_height) {
        JSAMPROW rows[1] = {row.data()};
        jpeg_read_scanlines(&info, rows, 1);
    }
    const int width = int(info.output_width);
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    std::fclose(file);
    return width;
}

std::vector<std::string> WritePhotos(const std::string& folder)
{
    std::vector<std::string> paths;
    for (int i = 0; i < kPhotos; ++i) {
        paths.push_back(folder + "foto" + std::to_string(1000 + i) + ".jpg");
        if (i < kDistinct) {
            const bool wide = i % 2 == 0;
            std::ofstream(paths.back(), std::ios::binary)
                << fixtures::MakePhotoJpeg(wide ? 3000 : 2000, wide ? 2000 : 3000, uint32_t(i + 1));
        } else if (link(paths[i % kDistinct].c_str(), paths.back().c_str()) != 0) {
            std::ofstream(paths.back(), std::ios::binary)
                << std::ifstream(paths[i % kDistinct], std::ios::binary).rdbuf();
        }
    }
    return paths;
}

int Run()
{
    SetMessageBoxSink([](const wxString&, const wxString&, long, wxWindow*) { return wxOK; });
    const std::string folder = bench::ScratchDir();
    const std::vector<std::string> paths = WritePhotos(folder);
    std::printf("input: %d JPEGs of 3000 x 2000 and 2000 x 3000 in %s\n", kPhotos, folder.c_str());

    const wxSize maximum = GetApplication()->GetImageFactory()->GetMaximumSize();
    wxStopWatch rawWatch;
    for (const std::string& path : paths)
        DecodeScaled(path, maximum);
    const double raw = rawWatch.TimeInMicro().ToDouble() / 1e6;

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
    const double import = importWatch.TimeInMicro().ToDouble() / 1e6;
    const int listed = page->GetImageList()->GetImageEntryCount();

    page->GetPageCountList()->ShowRows({{150, "150 Seiten"}}, 0);
    page->GetTitleControl()->ChangeValue("Bench");
    wxStopWatch fillWatch;
    const bool filled = page->OnNext();
    const double fill = fillWatch.TimeInMicro().ToDouble() / 1e6;
    delete host;
    settings.Release();
    if (listed != kPhotos || !filled) {
        std::fprintf(stderr, "bench_autobook: %d of %d pictures listed, fill %s\n", listed,
                     kPhotos, filled ? "done" : "refused");
        return 1;
    }

    bench::PrintFigure("libjpeg, reduced decode of every file on one thread", raw * 1000, "ms");
    bench::PrintFigure("import through the preload worker and the page", import * 1000, "ms");
    bench::PrintFigure("fill of a 150-page A4 hoch hardcover", fill * 1000, "ms");
    bench::PrintFigure("import and fill", (import + fill) * 1000, "ms");
    bench::PrintFigure("pictures per second (import)", kPhotos / import, "1/s");
    bench::PrintRatio("autobook-vs-raw-decode", (import + fill) / raw);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    return RunOnStagedApplication(argc, argv, "bench_autobook", VELLORA_STAGE_DIR, Run);
}
