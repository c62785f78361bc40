// The order package of a lab's largest photo book: 240 photos of 12
// megapixels (8 generated pictures, made once per run, the other files hard
// links to them), each in a frame of 1800 x 1350 pixels, so the export cuts
// and shrinks every one to that size (a decode at 4/8, resampling, a JPEG of
// quality 90) before it packs the book data and the cut-outs
// (PackageExporter: prepare, every step, finish). Beside it, in the same
// run, libjpeg decodes the same files at the same scale and encodes
// 1800 x 1350 of each at the same quality on as many threads as the
// export's cut-out workers, writes each to a file of its own and then all of
// them into one file: the same work and the same bytes, without the book.
// ratio order-export-vs-decode-encode.

#include "bench/BenchSupport.h"
#include "bench/PackageRun.h"
#include "bench/RawJpeg.h"
#include "model/CutOutWorkers.h"
#include "render/ImageLoading.h"
#include "tests/support/ImageFixtures.h"
#include "tests/support/PictureBookFixtures.h"

#include <wx/init.h>

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kPhotos = 240;
constexpr int kDistinct = 8;
constexpr int kFrameWidth = 1800;
constexpr int kFrameHeight = 1350;

uint64_t FileSize(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 ? uint64_t(info.st_size) : 0;
}

// The reference: every file recoded on `threads` threads into a file of its
// own in `folder`, then all of them copied into one file.
uint64_t RecodeAll(const std::vector<std::string>& paths, const std::string& folder, int threads)
{
    std::atomic<size_t> next{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([&] {
            for (size_t i = next++; i < paths.size(); i = next++) {
                const std::string bytes = bench::RecodeJpeg(paths[i], 4, kFrameWidth, kFrameHeight, 90);
                std::ofstream(folder + "cut-" + std::to_string(i) + ".jpg", std::ios::binary)
                    .write(bytes.data(), std::streamsize(bytes.size()));
            }
        });
    for (std::thread& worker : workers)
        worker.join();
    const std::string all = folder + "all.dat";
    std::ofstream out(all, std::ios::binary);
    for (size_t i = 0; i < paths.size(); ++i) {
        std::ifstream in(folder + "cut-" + std::to_string(i) + ".jpg", std::ios::binary);
        out << in.rdbuf();
    }
    out.close();
    return FileSize(all);
}

} // namespace

int main()
{
    wxInitializer wx;
    InstallImageHandlers();
    const std::string scratch = bench::ScratchDir();
    if (scratch.empty())
        return 1;
    std::vector<std::string> distinct;
    for (int i = 0; i < kDistinct; ++i) {
        distinct.push_back(scratch + "bild-" + std::to_string(i) + ".jpg");
        std::ofstream(distinct.back(), std::ios::binary)
            << fixtures::MakePhotoJpeg(4000, 3000, uint32_t(i + 1));
    }
    std::vector<BookPicture> pictures;
    std::vector<std::string> paths;
    for (int i = 0; i < kPhotos; ++i) {
        const std::string path = scratch + "foto-" + std::to_string(i) + ".jpg";
        if (link(distinct[size_t(i % kDistinct)].c_str(), path.c_str()) != 0) {
            std::fprintf(stderr, "cannot link %s\n", path.c_str());
            return 1;
        }
        pictures.push_back({wxString::FromUTF8(path), kFrameWidth, kFrameHeight});
        paths.push_back(path);
    }
    PictureBookMaker maker;
    RefPtr<Book> book = maker.Make(pictures);
    if (!book) {
        std::fprintf(stderr, "the generated book could not be made\n");
        return 1;
    }
    const int threads = CutOutWorkers::GetThreadCount();
    std::printf("%d photos of 4000 x 3000 (%.1f MB each) in frames of %d x %d; %d threads\n",
                kPhotos, double(FileSize(paths[0])) / 1e6, kFrameWidth, kFrameHeight, threads);

    uint64_t packageBytes = 0;
    const double ours =
        bench::TimeBest(1, [&] { packageBytes = bench::ExportPackage(book.get(), false); });
    const std::string folder = scratch + "reference/";
    mkdir(folder.c_str(), 0700);
    uint64_t referenceBytes = 0;
    const double reference =
        bench::TimeBest(1, [&] { referenceBytes = RecodeAll(paths, folder, threads); });
    bench::PrintFigure("order export", ours * 1000, "ms");
    bench::PrintFigure("package", double(packageBytes) / 1e6, "MB");
    bench::PrintFigure("libjpeg decoding and encoding the same photos", reference * 1000, "ms");
    bench::PrintFigure("its cut-outs", double(referenceBytes) / 1e6, "MB");
    bench::PrintRatio("order-export-vs-decode-encode", ours / reference);
    return 0;
}
