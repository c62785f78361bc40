// The order package of a lab's largest photo book: 240 photos of 12
// megapixels (8 generated pictures, made once per run, the other files hard
// links to them), each in a frame of 1800 x 1350 pixels, so the export cuts
// and shrinks every one to that size (a decode at 4/8, resampling, a JPEG of
// quality 90) before it packs the book data and the cut-outs, each deflated
// at level 6 as the package format asks (PackageExporter: prepare, every
// step, finish). Beside it, in the same run, on as many threads as the
// export's workers: libjpeg decodes the same files at the same scale, each
// decode is scaled to 1800 x 1350 as the export scales (ResampleImage),
// encoded at the same quality and deflated at the same level (zlib), each
// written to a file of its own and then all of them into one file: the same
// work and about the same bytes, without the book.
// ratio order-export-vs-decode-encode.

#include "bench/BenchSupport.h"
#include "bench/PackageRun.h"
#include "bench/RawJpeg.h"
#include "model/CutOutWorkers.h"
#include "render/ImageLoading.h"
#include "render/ImageResampling.h"
#include "tests/support/ImageFixtures.h"
#include "tests/support/PictureBookFixtures.h"

#include <wx/init.h>

#include <zlib.h>

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

// `bytes` deflated at `level` as a zip entry holds them (raw deflate, with
// the checksum a zip entry carries).
std::string Deflate(const std::string& bytes, int level)
{
    z_stream stream{};
    deflateInit2(&stream, level, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&stream, uLong(bytes.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = uInt(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(&out[0]);
    stream.avail_out = uInt(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), uInt(bytes.size()));
    out.append(reinterpret_cast<const char*>(&crc), 4);
    return out;
}

// The photo at `path` decoded at 4/8, scaled to the frame, encoded as a
// JPEG of quality 90 and deflated; empty when it cannot be read.
std::string Recode(const std::string& path)
{
    std::vector<unsigned char> rgb;
    int width = 0;
    int height = 0;
    if (!bench::DecodeJpegAt(path, 4, rgb, width, height))
        return std::string();
    const wxImage decoded(width, height, rgb.data(), true);
    const wxImage scaled = ResampleImage(decoded, wxSize(kFrameWidth, kFrameHeight));
    const unsigned char* pixels = scaled.GetData();
    const size_t stride = size_t(kFrameWidth) * 3;
    return Deflate(fixtures::EncodeJpeg(kFrameWidth, kFrameHeight, 3, 90, false,
                                        [&](int y, unsigned char* row) {
                                            std::memcpy(row, pixels + stride * size_t(y), stride);
                                        }),
                   6);
}

// The reference: every file recoded and deflated on `threads` threads into a
// file of its own in `folder`, then all of them copied into one file.
uint64_t RecodeAll(const std::vector<std::string>& paths, const std::string& folder, int threads)
{
    std::atomic<size_t> next{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([&] {
            for (size_t i = next++; i < paths.size(); i = next++) {
                const std::string bytes = Recode(paths[i]);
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
    bench::PrintFigure("libjpeg and zlib: the same photos decoded, scaled, encoded, deflated",
                       reference * 1000, "ms");
    bench::PrintFigure("its cut-outs", double(referenceBytes) / 1e6, "MB");
    bench::PrintRatio("order-export-vs-decode-encode", ours / reference);
    return 0;
}
