// SVG clip-art at print size: a generated picture of about 200 KB inside the
// supported subset (groups with transforms, curved paths, fills, strokes,
// opacities), read, drawn into 2000 × 2000 pixels and written as PNG, against
// rsvg-convert doing the same to the same file. Also prints the parse time
// alone and the resident memory before and after loading and dropping 1000
// graphics.

#include "bench/BenchSupport.h"
#include "render/AGGSVGGraphic.h"
#include "render/SVGDocument.h"

#include <wx/image.h>
#include <wx/init.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <system_error>
#include <vector>

namespace {

// One picture takes 2000 * 2000 * 3 = 12,000,000 bytes as RGB.
constexpr int kSize = 2000;
// A lower bound: motifs are added until the text reaches 204,800 bytes, so the file ends slightly
// above it.
constexpr size_t kTargetBytes = 200 * 1024;

// Names and hexadecimal codes are mixed, so the parser meets both ways of writing a colour.
const char* const kColours[] = {"gold",      "darkorange", "forestgreen", "steelblue",
                                "crimson",   "#7f3fbf",    "#2e8b57",     "sienna",
                                "lightpink", "#1e90ff",    "khaki",       "slategray"};

// A flower-like motif of curved petals in a group of its own.
std::string Motif(std::mt19937& random)
{
    // Both ends are included: number(-40, 40) takes the remainder by 81, 0 to 80, and shifts it to
    // -40 to 40. `low` must not be above `high`.
    auto number = [&](int low, int high) {
        return low + int(random() % unsigned(high - low + 1));
    };
    auto colour = [&] { return kColours[random() % (sizeof kColours / sizeof *kColours)]; };
    char text[512];
    std::string motif;
    // The scale is put together from two whole numbers, 0 or 1 before the point and 3 to 9 after
    // it, so it lies in 0.3 to 0.9 or 1.3 to 1.9 and is not zero. The stroke width is 0.5, 1.5 or
    // 2.5 in the same way.
    std::snprintf(text, sizeof text,
                  "<g transform=\"translate(%d %d) rotate(%d) scale(%d.%d)\" fill=\"%s\" "
                  "stroke=\"%s\" stroke-width=\"%d.5\" stroke-linejoin=\"round\">\n",
                  number(40, 960), number(40, 960), number(0, 359), number(0, 1), number(3, 9),
                  colour(), colour(), number(0, 2));
    motif += text;
    const int petals = number(3, 6);
    for (int i = 0; i < petals; ++i) {
        const int length = number(30, 80);
        const int bulge = number(10, 35);
        // Petals are spread evenly: five of them stand at 0, 72, 144, 216 and 288 degrees. With
        // length 60 and bulge 20 the outline is "M0 0C20 -20 20 -60 0 -60 S-20 -20 0 0Z", up one
        // side and back down the other. After Z the relative "m 0 -30" counts from the origin, so
        // the small wave starts halfway up. The minus sign written before the bulge needs a
        // positive value after it.
        std::snprintf(text, sizeof text,
                      "  <path transform=\"rotate(%d)\" fill-opacity=\"0.%d\" "
                      "d=\"M0 0C%d %d %d %d 0 %d S-%d %d 0 0Z m 0 %d q %d %d %d 0 t %d 0\"/>\n",
                      i * 360 / petals, number(5, 9), bulge, -length / 3, bulge, -length,
                      -length, bulge, -length / 3, -length / 2, number(2, 6), -number(2, 6),
                      number(6, 12), number(6, 12));
        motif += text;
    }
    // The rectangle switches off the stroke and the polyline the fill that they would otherwise
    // inherit from the group. The numbers after the written minus signs are 4 to 8, so no double
    // minus can arise.
    std::snprintf(text, sizeof text,
                  "  <rect x=\"-%d\" y=\"-%d\" width=\"%d\" height=\"%d\" fill=\"%s\" "
                  "style=\"stroke:none\"/>\n"
                  "  <polyline points=\"0,0 %d,%d %d,%d %d,%d\" fill=\"none\" stroke=\"%s\"/>\n"
                  "</g>\n",
                  number(4, 8), number(4, 8), number(8, 16), number(8, 16), colour(),
                  number(-40, 40), number(-40, 40), number(-40, 40), number(-40, 40),
                  number(-40, 40), number(-40, 40), colour());
    motif += text;
    return motif;
}

std::string MakeClipArt()
{
    // The fixed seed gives the same sequence of numbers in each run, so repeated runs of one build
    // measure the same picture.
    std::mt19937 random(2024);
    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1000\" height=\"1000\" "
                      "viewBox=\"0 0 1000 1000\">\n<title>Benchmark clip-art</title>\n"
                      "<rect width=\"1000\" height=\"1000\" fill=\"ivory\"/>\n";
    while (svg.size() < kTargetBytes)
        svg += Motif(random);
    return svg + "</svg>\n";
}

// A file that cannot be opened reads as an empty string.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

uint64_t FileSize(const std::string& path)
{
    std::error_code error;
    // The overload with an error code does not throw when the file is missing; the size is then
    // given as 0.
    const uintmax_t size = std::filesystem::file_size(path, error);
    return error ? 0 : uint64_t(size);
}

// Resident memory of this process in MiB.
double ResidentMiB()
{
    // Where this file does not exist, the loop has nothing to read and the answer is 0.
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        // The label is six characters long. strtod skips the blanks after it and stops before the
        // unit, so a line with 204800 kB gives 200 MiB.
        if (line.compare(0, 6, "VmRSS:") == 0)
            return std::strtod(line.c_str() + 6, nullptr) / 1024.0;
    }
    return 0;
}

} // namespace

int main()
{
    wxInitializer wx;
    // wxImage takes over the handler and deletes it at clean-up. It must be there before the first
    // PNG is saved.
    wxImage::AddHandler(new wxPNGHandler);

    const std::string dir = bench::ScratchDir();
    const std::string input = dir + "clipart.svg";
    {
        const std::string svg = MakeClipArt();
        // The temporary stream closes with this statement, so the file is complete before the
        // first timed read. The enclosing block frees the generated text before anything is
        // measured.
        std::ofstream(input, std::ios::binary) << svg;
        std::printf("clip-art: %zu bytes, drawn at %d x %d\n", svg.size(), kSize, kSize);
    }

    const std::string ourPng = dir + "ours.png";
    bool ok = true;
    // Each of the three rounds repeats the whole chain from reading the file to writing the PNG. A
    // failure in one round leaves `ok` false for good, as the later rounds only combine their
    // result with it.
    const double ours = bench::TimeBest(3, [&] {
        const std::string data = ReadFile(input);
        const RefPtr<SVGDocument> document = LoadSVGDocument(data.data(), data.size());
        if (!document) {
            ok = false;
            return;
        }
        wxImage image(kSize, kSize, false);
        // The image was created without clearing its pixels, so they are set to white before the
        // drawing goes on top.
        std::memset(image.GetData(), 255, size_t(kSize) * kSize * 3);
        document->Render(image.GetData(), kSize, kSize, wxRect(0, 0, kSize, kSize), 1.0,
                         agg::trans_affine());
        // Flat-coloured drawings compress best without PNG's row filters; at
        // level 3 the file still comes out smaller than rsvg-convert's.
        image.SetOption(wxIMAGE_OPTION_PNG_FILTER, 0x08); // PNG_FILTER_NONE
        image.SetOption(wxIMAGE_OPTION_PNG_COMPRESSION_LEVEL, 3);
        ok = ok && image.SaveFile(wxString::FromUTF8(ourPng), wxBITMAP_TYPE_PNG);
    });
    if (!ok) {
        std::printf("our pipeline failed\n");
        return 1;
    }

    // Read outside the timers, so the next figures cover parsing and drawing without file access.
    const std::string data = ReadFile(input);
    const double parse = bench::TimeBest(5, [&] { LoadSVGDocument(data.data(), data.size()); });
    const RefPtr<SVGDocument> document = LoadSVGDocument(data.data(), data.size());
    // Allocated and filled once, outside the timing. The second and third rounds draw over the
    // picture of the round before.
    std::vector<unsigned char> pixels(size_t(kSize) * kSize * 3, 255);
    const double render = bench::TimeBest(3, [&] {
        document->Render(pixels.data(), kSize, kSize, wxRect(0, 0, kSize, kSize), 1.0,
                         agg::trans_affine());
    });
    std::printf("paths: %zu, vertices: %u\n", document->GetPathStore().GetPaths().size(),
                document->GetPathStore().GetStorage().total_vertices());
    bench::PrintFigure("ours: parse only (LoadSVGDocument)", parse * 1000, "ms");
    bench::PrintFigure("ours: render only", render * 1000, "ms");
    bench::PrintFigure("ours: read + LoadSVGDocument + Render + PNG write", ours * 1000, "ms");

    // Taken after the file's data, the document and the pixel buffer exist, so these weigh on both
    // readings alike.
    const double before = ResidentMiB();
    const int32_t liveBefore = SVGDocument::GetLiveCount();
    for (int i = 0; i < 1000; ++i) {
        // Each graphic is destroyed at the end of its turn, so the loop holds one at a time.
        // Memory that still grows over the 1000 turns was not given back.
        auto graphic = std::make_unique<AGGSVGGraphic>(
            "clipart", LoadSVGDocument(data.data(), data.size()));
    }
    const double after = ResidentMiB();
    bench::PrintFigure("RSS before loading and dropping 1000 graphics", before, "MiB");
    bench::PrintFigure("RSS after loading and dropping 1000 graphics", after, "MiB");
    std::printf("live documents before %d, after %d\n", int(liveBefore),
                int(SVGDocument::GetLiveCount()));

    const std::string rsvg = bench::FindTool("rsvg-convert", "librsvg2-bin");
    // Without the tool there is nothing to compare with. The run still counts as a success, with
    // the figures above printed but no ratio.
    if (rsvg.empty())
        return 0;
    const std::string theirPng = dir + "rsvg.png";
    int status = 0;
    // The reference includes starting the program, besides reading, drawing and writing the same
    // picture at the same size.
    const double reference = bench::TimeBest(3, [&] {
        status = bench::RunQuiet({rsvg, "-w", std::to_string(kSize), "-h", std::to_string(kSize),
                                  "-o", theirPng, input});
    });
    if (status != 0) {
        std::printf("rsvg-convert failed (status %d)\n", status);
        return 1;
    }
    bench::PrintFigure("rsvg-convert -w 2000 -h 2000", reference * 1000, "ms");
    // The casts match %llu, since uint64_t is a different type on some platforms.
    std::printf("PNG sizes: ours %llu bytes, rsvg-convert's %llu bytes\n",
                static_cast<unsigned long long>(FileSize(ourPng)),
                static_cast<unsigned long long>(FileSize(theirPng)));
    // A value below 1 means that the own chain took less time than rsvg-convert.
    bench::PrintRatio("svg-vs-rsvg", ours / reference);
    return 0;
}
