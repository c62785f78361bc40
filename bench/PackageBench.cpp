// Writing one order package: a generated photo book with about 200 MB of
// JPEG pictures of noise, each placed whole in a frame of its own pixel size
// (so the export neither cuts nor shrinks anything and every entry is the
// picture file itself), through PackageExporter (prepare, every step,
// finish) beside `zip -6 -q -j` of the same book file and pictures.
//
// By hand, for the Zip64 check of a package beyond 4 GiB:
//   bench_package --pictures 900 --keep      (many entries, > 4 GiB in all)
//   bench_package --trailer-mib 4200 --keep  (one picture of 4.1 GiB)
// then `unzip -t` the package it names (it stays until removed by hand).
// --trailer-mib appends that much noise after the last picture's end, which
// JPEG readers ignore.

#include "bench/BenchSupport.h"
#include "bench/PackageRun.h"
#include "model/SimplePersistenceStrategy.h"
#include "render/ImageLoading.h"
#include "tests/support/ImageFixtures.h"
#include "tests/support/PictureBookFixtures.h"

#include <wx/init.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

// About 5 MB of noise each (40 of them make the 200 MB the figure is for).
constexpr int kWidth = 2800;
constexpr int kHeight = 2100;

uint64_t FileSize(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 ? uint64_t(info.st_size) : 0;
}

bool AppendNoise(const std::string& path, uint64_t mib)
{
    std::ofstream out(path, std::ios::binary | std::ios::app);
    std::vector<char> block(1 << 20);
    uint32_t x = 12345;
    for (uint64_t m = 0; m < mib && out; ++m) {
        for (char& c : block) {
            x = x * 1664525u + 1013904223u;
            c = char(x >> 24);
        }
        out.write(block.data(), std::streamsize(block.size()));
    }
    return bool(out);
}

} // namespace

int main(int argc, char** argv)
{
    int pictureCount = 40;
    uint64_t trailerMiB = 0;
    bool keep = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--pictures") == 0 && i + 1 < argc)
            pictureCount = std::max(1, std::atoi(argv[++i]));
        else if (std::strcmp(argv[i], "--trailer-mib") == 0 && i + 1 < argc)
            trailerMiB = std::strtoull(argv[++i], nullptr, 10);
        else if (std::strcmp(argv[i], "--keep") == 0)
            keep = true;
    }
    wxInitializer wx;
    InstallImageHandlers();
    const std::string scratch = bench::ScratchDir();
    if (scratch.empty())
        return 1;

    std::vector<BookPicture> pictures;
    std::vector<std::string> paths;
    uint64_t inputBytes = 0;
    for (int i = 0; i < pictureCount; ++i) {
        const std::string path = scratch + "Bild" + std::to_string(i) + ".jpg";
        const std::string jpeg = fixtures::MakeNoiseJpeg(kWidth, kHeight, uint32_t(i + 1));
        std::ofstream(path, std::ios::binary).write(jpeg.data(), std::streamsize(jpeg.size()));
        pictures.push_back({wxString::FromUTF8(path), kWidth, kHeight});
        paths.push_back(path);
    }
    if (trailerMiB > 0 && !AppendNoise(paths.back(), trailerMiB)) {
        std::fprintf(stderr, "cannot write the large picture\n");
        return 1;
    }
    PictureBookMaker maker;
    RefPtr<Book> book = maker.Make(pictures);
    const std::string bookPath = scratch + "Fotobuch.vl";
    {
        SimplePersistenceStrategy store(&maker.GetFactory(), wxString::FromUTF8(bookPath), false,
                                        "Vellora", "bench");
        if (!book || !store.SaveBook(*book)) {
            std::fprintf(stderr, "the generated book could not be saved\n");
            return 1;
        }
    }
    book->SetPath(wxString::FromUTF8(bookPath));
    inputBytes += FileSize(bookPath);
    for (const std::string& path : paths)
        inputBytes += FileSize(path);
    bench::PrintFigure("input (book file and pictures)", double(inputBytes) / 1e6, "MB");

    // Best of two: three runs a side took over a minute on a busy machine.
    const int runs = keep ? 1 : 2;
    uint64_t packageBytes = 0;
    const double ours =
        bench::TimeBest(runs, [&] { packageBytes = bench::ExportPackage(book.get(), keep); });
    bench::PrintFigure("package", double(packageBytes) / 1e6, "MB");
    bench::PrintFigure("PackageExporter", double(inputBytes) / 1e6 / ours, "MB/s");
    if (keep)
        return 0;

    const std::string zip = bench::FindTool("zip", "zip");
    if (zip.empty()) {
        std::printf("zip is not installed: no reference figure\n");
        return 0;
    }
    const std::string archive = scratch + "reference.zip";
    std::vector<std::string> command = {zip, "-6", "-q", "-j", archive, bookPath};
    command.insert(command.end(), paths.begin(), paths.end());
    const double reference = bench::TimeBest(runs, [&] {
        unlink(archive.c_str()); // zip would otherwise update the archive
        if (bench::RunQuiet(command) != 0) {
            std::fprintf(stderr, "zip failed\n");
            std::exit(1);
        }
    });
    bench::PrintFigure("zip -6 -q -j", double(inputBytes) / 1e6 / reference, "MB/s");
    bench::PrintRatio("package-vs-zip-deflate", ours / reference);
    return 0;
}
