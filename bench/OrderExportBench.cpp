// The order packages of products in the demo lab's own formats: for every
// photo book, calendar and canvas format of the staged layouts a product
// whose pages take, in turn, the format's full-page layout ("Vollbild") and
// its layout of two pictures ("Zwei Bilder"), so the frames are the lab's
// own sizes, up to kPhotosPerProduct photos each. Every photo is a
// 12-megapixel JPEG (8 generated pictures, landscape and portrait, made
// once per run, the other files hard links to them), placed as a user
// places it (the frame filled, centred), every third one cropped closer.
// The export cuts and shrinks each to its frame (a decode of the cut at the
// smallest scale N/8 that covers the frame, resampling, a JPEG of quality
// 90) and packs the book data and the cut-outs, each deflated at level 6 as
// the package format asks (PackageExporter: prepare, every step, finish),
// one product after the other as an order does.
//
// Beside it, in the same run, on as many threads as the export's workers:
// libjpeg decodes the cut of each photo at the same scale (its rows and the
// band of its columns), the cut is resampled to the same size as the export
// resamples it (ResampleRegionInto), encoded at the same quality and
// deflated at the same level (zlib), each written to a file of its own and
// then all of a product's into one file, product after product as the
// export writes its packages: the same work and about the same bytes,
// without the book. A photo the export hands over unchanged is deflated as
// it is on both sides.
//
// The sides take turns; the medians of their wall times give
// ratio order-export-vs-decode-encode (target 1.5). Printed beside it: the
// processor time of each side and the peak memory of the first export
// (resident, the process's high-water mark; later rounds start beside the
// free memory the allocator keeps of the rounds before), with its bound.
//
// With --write-book <folder> [pages] it writes the 120-page (or `pages`)
// "A4 hoch" hardcover of the overview's benchmark (two boxes a page, the
// page's width less its margins; two photos of 12 megapixels a page in the
// book's picture folder) as "<folder>/Fotobuch <pages>.vl" instead, for
// timing the order tool or the designer on it:
//     /usr/bin/time -v vellora-order-demo <output folder> "<folder>/Fotobuch 120.vl"

#include "bench/BenchSupport.h"
#include "bench/PackageRun.h"
#include "foundation/ProgramVersion.h"
#include "model/Book.h"
#include "model/BookFactory.h"
#include "model/BookPage.h"
#include "model/BookRoot.h"
#include "model/CutOutWorkers.h"
#include "model/ExportCutOut.h"
#include "model/ImageElement.h"
#include "model/SubdirPersistenceStrategy.h"
#include "render/BuiltinObjects.h"
#include "render/ImageLoading.h"
#include "render/ImageReference.h"
#include "render/ImageResampling.h"
#include "render/PreshrinkImageProxyFactory.h"
#include "render/RotatedImageProxy.h"
#include "resources/ContentLayout.h"
#include "resources/LayoutFile.h"
#include "resources/PageLayout.h"
#include "resources/PageLayoutMap.h"
#include "resources/ResourceStore.h"
#include "records/CustomerData.h"
#include "tests/support/ImageFixtures.h"

#include <wx/init.h>

#include <jpeglib.h>
#include <zlib.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kDistinct = 8;
constexpr int kPhotosPerProduct = 16;
constexpr int kRounds = 3;
// The largest resident memory the export may reach: on a customer's
// machine of 4 GB, with the system, a desktop and a browser open (about
// 1.5 GB) and the designer holding the book with its image caches (those
// are capped at 640 MB), half a gigabyte is what an export can take
// without pushing the rest out to swap. The bench process's own share
// (toolkit, layouts) counts against it too.
constexpr double kPeakBoundMB = 512;
// The content layouts the pages take in turn: a full page, two a page.
const wchar_t* const kLayouts[] = {L"Vollbild", L"Zwei Bilder"};

uint64_t FileSize(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 ? uint64_t(info.st_size) : 0;
}

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The processor time of the whole process so far, all threads; seconds.
double ProcessorSeconds()
{
    rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The 8 photos: landscape 4000 x 3000, every fourth portrait.
std::vector<std::string> WritePhotos(const std::string& folder)
{
    std::vector<std::string> distinct;
    for (int i = 0; i < kDistinct; ++i) {
        const bool portrait = i % 4 == 3;
        distinct.push_back(folder + "bild-" + std::to_string(i) + ".jpg");
        std::ofstream(distinct.back(), std::ios::binary)
            << fixtures::MakePhotoJpeg(portrait ? 3000 : 4000, portrait ? 4000 : 3000,
                                       uint32_t(i + 1));
    }
    return distinct;
}

// The next photo file: a hard link in `folder` to one of the distinct ones.
std::string NextPhoto(const std::vector<std::string>& distinct, const std::string& folder,
                      std::vector<std::string>& files)
{
    const std::string path = folder + "foto-" + std::to_string(files.size()) + ".jpg";
    if (link(distinct[files.size() % distinct.size()].c_str(), path.c_str()) != 0) {
        std::fprintf(stderr, "cannot link %s\n", path.c_str());
        std::exit(1);
    }
    files.push_back(path);
    return path;
}

// Places the photo as a user's drop does: the frame filled, centred;
// `closer` crops to three quarters of that.
void Place(Book& book, ImageElement& box, const std::string& path, bool closer)
{
    const wxString file = wxString::FromUTF8(path);
    ImageReference& reference = box.GetReference();
    reference.SetSource(MakeRef<RotatedImageProxy>(book.CreateImageProxy(file, file)));
    reference.SetCropOrigin(wxPoint(0, 0));
    reference.SetCropWidth(0);
    const wxSize picture = reference.GetSource()->GetSize();
    wxSize crop = reference.GetCropSize(box.GetSize());
    if (closer)
        crop = wxSize(crop.x * 3 / 4, crop.y * 3 / 4);
    reference.SetCropOrigin(wxPoint((picture.x - crop.x) / 2, (picture.y - crop.y) / 2));
    reference.SetCropWidth(crop.x);
}

// The pages of a product that take boxes: cover pages first, as the
// designer lists them (a canvas has only its cover page).
std::vector<BookPage*> EditablePages(Book& book)
{
    BookRoot* root = book.GetRoot();
    std::vector<BookPage*> pages;
    auto add = [&pages](BookPage* page) {
        // A root of some bindings lists a page both ways.
        if (page && page->IsEditable()
            && std::find(pages.begin(), pages.end(), page) == pages.end())
            pages.push_back(page);
    };
    for (unsigned i = 0; i < root->GetCoverPageCount(); ++i)
        add(root->GetCoverPage(i));
    for (unsigned i = 0; i < root->GetPageCount(); ++i)
        add(root->GetPage(i));
    return pages;
}

// One product of `format`: pages in turn with kLayouts, filled with photos
// until kPhotosPerProduct or the pages run out.
RefPtr<Book> MakeProduct(BookFactory& factory, const PageLayout& format,
                         const std::vector<std::string>& distinct, const std::string& folder,
                         std::vector<std::string>& files, int& placed)
{
    const Cover* cover = format.GetDefaultCover();
    RefPtr<Book> book = factory.CreateBook(format.GetName(), L"", cover ? cover->GetName() : L"",
                                           format.GetMinPages());
    if (!book)
        return book;
    int photos = 0;
    size_t turn = 0;
    for (BookPage* page : EditablePages(*book)) {
        if (photos == kPhotosPerProduct)
            break;
        const ContentLayout* content =
            format.FindContentLayout(kLayouts[turn++ % std::size(kLayouts)]);
        const FrameSet* frames =
            content ? content->FindFrameSet(uint32_t(page->GetRangeMask())) : nullptr;
        if (frames == nullptr || !page->ApplyFrameSet(*frames))
            continue;
        for (const auto& element : page->GetElements()) {
            auto* box = dynamic_cast<ImageElement*>(element.get());
            if (box == nullptr || photos == kPhotosPerProduct)
                continue;
            Place(*book, *box, NextPhoto(distinct, folder, files), placed++ % 3 == 2);
            ++photos;
        }
    }
    return book;
}

// What the reference does for one photo: the stored cut at its target, or
// (an empty cut) the file as it is.
struct Job {
    std::string path;
    wxRect cut;
    wxSize target;
};

void CollectJobs(Book& book, std::vector<Job>& jobs)
{
    for (BookPage* page : EditablePages(book)) {
        for (const auto& element : page->GetElements()) {
            auto* box = dynamic_cast<ImageElement*>(element.get());
            RotatedImageProxy* source = box ? box->GetReference().GetSource() : nullptr;
            if (source == nullptr)
                continue;
            Job job{std::string(source->GetFileName().utf8_str()), wxRect(), wxSize()};
            int32_t width = 0;
            wxRect cut;
            if (ChooseExportCut(box->GetReference(), box->GetInnerSize(), source->GetSize(), &cut,
                                &job.target, &width))
                job.cut = source->MapRectToSource(cut);
            jobs.push_back(job);
            // Placing it decoded a preview of it, as the designer shows it;
            // the export starts without.
            source->Unload(kUnloadAll | kUnloadBeneath);
        }
    }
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

// The part of the photo that shows the job's cut, decoded with libjpeg at
// the smallest scale N/8 at which the photo covers the target: the cut's
// rows and the band of its columns (from the block boundary left of it),
// the rows below read without making pixels, as the export reads them.
// Into `pixels` (reused, as any decoder of a series of photos does): `size`
// of them, the cut at `cut` in eighths of them. False when the file cannot
// be opened.
bool DecodeCut(const Job& job, std::vector<unsigned char>& pixels, wxSize* size, wxRect* cut)
{
    FILE* file = std::fopen(job.path.c_str(), "rb");
    if (!file)
        return false;
    jpeg_decompress_struct in;
    jpeg_error_mgr errors;
    in.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&in);
    jpeg_stdio_src(&in, file);
    jpeg_read_header(&in, TRUE);
    in.out_color_space = JCS_RGB;
    in.scale_denom = 8;
    const double scale = std::min(1.0, std::max(double(job.target.x) / job.cut.width,
                                                double(job.target.y) / job.cut.height));
    const auto leastWidth = unsigned(std::ceil(in.image_width * scale));
    const auto leastHeight = unsigned(std::ceil(in.image_height * scale));
    in.scale_num = 8;
    for (unsigned n = 1; n < 8; ++n) {
        if (in.image_width * n / 8 >= leastWidth && in.image_height * n / 8 >= leastHeight) {
            in.scale_num = n;
            break;
        }
    }
    jpeg_start_decompress(&in);
    const int n = int(in.scale_num);
    const wxRect eighths(job.cut.x * n, job.cut.y * n, job.cut.width * n, job.cut.height * n);
    const JDIMENSION top = JDIMENSION(eighths.y / 8);
    const JDIMENSION bottom = std::min(in.output_height, JDIMENSION((eighths.GetBottom() + 8) / 8));
    JDIMENSION bandX = JDIMENSION(eighths.x / 8);
    JDIMENSION bandWidth =
        std::min(in.output_width, JDIMENSION((eighths.GetRight() + 8) / 8)) - bandX;
    if (bandWidth < in.output_width)
        jpeg_crop_scanline(&in, &bandX, &bandWidth);
    else
        bandX = 0;
    const size_t stride = size_t(in.output_width) * 3;
    if (pixels.size() < stride * (bottom - top))
        pixels.resize(stride * (bottom - top));
    if (top > 0)
        jpeg_skip_scanlines(&in, top);
    while (in.output_scanline < bottom) {
        JSAMPROW rows[1] = {pixels.data() + stride * (in.output_scanline - top)};
        jpeg_read_scanlines(&in, rows, 1);
    }
    // libjpeg skips to the end without reading the rest of the file; the
    // last row is decoded so that all of it is read.
    if (in.output_scanline + 1 < in.output_height)
        jpeg_skip_scanlines(&in, in.output_height - in.output_scanline - 1);
    if (in.output_scanline < in.output_height) {
        std::vector<unsigned char> last(stride);
        JSAMPROW rows[1] = {last.data()};
        jpeg_read_scanlines(&in, rows, 1);
    }
    *size = wxSize(int(in.output_width), int(bottom - top));
    *cut = wxRect(eighths.x - int(bandX) * 8, eighths.y - int(top) * 8, eighths.width,
                  eighths.height);
    jpeg_finish_decompress(&in);
    jpeg_destroy_decompress(&in);
    std::fclose(file);
    return true;
}

// The job's cut-out, encoded and deflated; or the file deflated.
std::string Recode(const Job& job, std::vector<unsigned char>& decoded,
                   std::vector<unsigned char>& scaled)
{
    if (job.cut.IsEmpty())
        return Deflate(ReadAll(job.path), 6);
    wxSize size;
    wxRect cut;
    if (!DecodeCut(job, decoded, &size, &cut))
        return std::string();
    // Rows of the cut-out: the cut itself where it lies on whole pixels at
    // the target's size, else the cut resampled to it.
    size_t stride = size_t(size.x) * 3;
    const unsigned char* rows =
        decoded.data() + size_t(cut.y / 8) * stride + size_t(cut.x / 8) * 3;
    if (cut.x % 8 != 0 || cut.y % 8 != 0 || cut.GetSize() != job.target * 8) {
        const wxImage source(size.x, size.y, decoded.data(), true);
        const size_t bytes = size_t(job.target.x) * size_t(job.target.y) * 3;
        if (scaled.size() < bytes)
            scaled.resize(bytes);
        wxImage target(job.target.x, job.target.y, scaled.data(), true);
        ResampleRegionInto(source, cut, target, 8);
        rows = scaled.data();
        stride = size_t(job.target.x) * 3;
    }
    const size_t row = size_t(job.target.x) * 3;
    return Deflate(fixtures::EncodeJpeg(job.target.x, job.target.y, 3, 90, false,
                                        [&](int y, unsigned char* out) {
                                            std::memcpy(out, rows + stride * size_t(y), row);
                                        }),
                   6);
}

// The reference for one product: every job of it recoded on `threads`
// threads into a file of its own in `folder`, then all of them copied into
// one file; its size.
uint64_t RecodeAll(const std::vector<Job>& jobs, const std::string& folder, int threads)
{
    std::atomic<size_t> next{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([&] {
            std::vector<unsigned char> decoded, scaled;
            for (size_t i = next++; i < jobs.size(); i = next++) {
                const std::string bytes = Recode(jobs[i], decoded, scaled);
                std::ofstream(folder + "cut-" + std::to_string(i) + ".dat", std::ios::binary)
                    .write(bytes.data(), std::streamsize(bytes.size()));
            }
        });
    for (std::thread& worker : workers)
        worker.join();
    const std::string all = folder + "all.dat";
    {
        std::ofstream out(all, std::ios::binary);
        for (size_t i = 0; i < jobs.size(); ++i) {
            const std::string part = folder + "cut-" + std::to_string(i) + ".dat";
            out << std::ifstream(part, std::ios::binary).rdbuf();
            unlink(part.c_str());
        }
    }
    const uint64_t size = FileSize(all);
    unlink(all.c_str());
    return size;
}

// The photo book of the overview's benchmark, saved into `folder`.
int WriteOverviewBook(BookFactory& factory, const std::string& folder, unsigned pages)
{
    const std::string path = folder + "Fotobuch " + std::to_string(pages) + ".vl";
    const std::string pictures = path + "-Dateien/";
    mkdir(folder.c_str(), 0777);
    if (mkdir(pictures.c_str(), 0777) != 0) {
        std::fprintf(stderr, "cannot make %s (it must not exist yet)\n", pictures.c_str());
        return 1;
    }
    const std::vector<std::string> distinct = WritePhotos(pictures);
    RefPtr<Book> book = factory.CreateBook(L"A4 hoch", L"", L"Hardcover", pages);
    const PageLayout* layout = book ? book->GetRoot()->GetPageLayout() : nullptr;
    if (!layout) {
        std::fprintf(stderr, "the staged layouts have no \"A4 hoch\" hardcover\n");
        return 1;
    }
    const int pageWidth = int(layout->GetPageWidth());
    const int pageHeight = int(layout->GetPageHeight());
    const int margin = pageWidth / 12;
    const int boxWidth = pageWidth - 2 * margin;
    const int boxHeight = (pageHeight - 3 * margin) / 2;
    BookRoot* root = book->GetRoot();
    std::vector<std::string> files;
    for (unsigned i = 0; i < root->GetPageCount(); ++i) {
        for (int p = 0; p < 2; ++p) {
            const wxString file = wxString::FromUTF8(NextPhoto(distinct, pictures, files));
            auto box = std::make_unique<ImageElement>(root, margin,
                                                      margin + p * (boxHeight + margin), boxWidth,
                                                      boxHeight);
            box->GetReference().SetSource(
                MakeRef<RotatedImageProxy>(book->CreateImageProxy(file, file)));
            root->GetPage(i)->AddElement(std::move(box));
        }
    }
    for (const std::string& photo : distinct)
        unlink(photo.c_str());
    // The order tool ships it: to a customer in the country the demo price
    // list knows.
    book->GetCustomerData().billing.country = L"Deutschland";
    SubdirPersistenceStrategy saver(&factory, wxString::FromUTF8(path), "Vellora",
                                    GetProgramVersion());
    if (!saver.SaveBook(*book)) {
        std::fprintf(stderr, "the book could not be saved: %s\n",
                     saver.GetPackager().GetErrors().GetText().utf8_str().data());
        return 1;
    }
    std::printf("%s: %u pages, %zu photos of 12 megapixels in boxes of %d x %d\n", path.c_str(),
                root->GetPageCount(), files.size(), boxWidth, boxHeight);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    wxInitializer wx;
    InstallImageHandlers();
    RegisterBuiltinObjects();
    ResourceStore::SetInstallDirectory(wxString::FromUTF8(VELLORA_STAGE_DIR));
    std::unique_ptr<PageLayoutMap> layouts = LoadPageLayouts(1);
    if (!layouts) {
        std::fprintf(stderr, "the staged layouts cannot be read: %s\n", VELLORA_STAGE_DIR);
        return 1;
    }
    // The order tool's pictures.
    PreshrinkImageProxyFactory pictures(wxSize(1024, 1024));
    BookFactory factory(std::move(layouts), 1, "hash", "", &pictures);
    if ((argc == 3 || argc == 4) && std::strcmp(argv[1], "--write-book") == 0) {
        std::string folder = argv[2];
        if (folder.back() != '/')
            folder += '/';
        const int pages = argc == 4 ? std::atoi(argv[3]) : 120;
        if (pages <= 0) {
            std::fprintf(stderr, "the page count must be a positive number\n");
            return 2;
        }
        return WriteOverviewBook(factory, folder, unsigned(pages));
    }
    if (argc != 1) {
        std::fprintf(stderr, "usage: %s [--write-book <folder> [pages]]\n", argv[0]);
        return 2;
    }

    const std::string scratch = bench::ScratchDir();
    if (scratch.empty())
        return 1;
    const std::vector<std::string> distinct = WritePhotos(scratch);
    std::vector<std::string> files;
    std::vector<RefPtr<Book>> products;
    std::vector<Job> jobs;
    std::vector<std::vector<Job>> productJobs;
    int placed = 0;
    for (const PageLayout& format : factory.GetLayouts()) {
        const ProductType type = format.GetType();
        if (type != kProductPhotoBook && type != kProductCalendar && type != kProductCanvas)
            continue;
        RefPtr<Book> book = MakeProduct(factory, format, distinct, scratch, files, placed);
        if (!book) {
            std::fprintf(stderr, "no product of %s\n", format.GetName().utf8_str().data());
            return 1;
        }
        productJobs.emplace_back();
        CollectJobs(*book, productJobs.back());
        jobs.insert(jobs.end(), productJobs.back().begin(), productJobs.back().end());
        std::printf("%-18s %2zu photos\n", format.GetName().utf8_str().data(),
                    productJobs.back().size());
        products.push_back(book);
    }
    size_t cut = 0;
    for (const Job& job : jobs)
        cut += job.cut.IsEmpty() ? 0 : 1;
    const int threads = CutOutWorkers::GetThreadCount();
    std::printf("%zu photos of 12 megapixels (%zu cut out), %zu products; %d threads\n",
                jobs.size(), cut, products.size(), threads);

    const std::string folder = scratch + "reference/";
    mkdir(folder.c_str(), 0700);
    int rounds = kRounds;
    if (const char* more = std::getenv("VELLORA_BENCH_RUNS"))
        rounds = std::max(rounds, std::atoi(more));
    std::vector<double> ours, reference, oursCpu, referenceCpu;
    uint64_t packageBytes = 0;
    uint64_t referenceBytes = 0;
    long peakKiB = 0;
    auto measure = [](const std::function<void()>& work, std::vector<double>& wall,
                      std::vector<double>& cpu) {
        const double cpuStart = ProcessorSeconds();
        const auto start = std::chrono::steady_clock::now();
        work();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        wall.push_back(took.count());
        cpu.push_back(ProcessorSeconds() - cpuStart);
    };
    for (int round = 0; round < rounds; ++round) {
        bench::ResetPeakResident();
        measure(
            [&] {
                packageBytes = 0;
                for (const RefPtr<Book>& book : products)
                    packageBytes += bench::ExportPackage(book.get(), false);
            },
            ours, oursCpu);
        if (round == 0)
            peakKiB = bench::PeakResidentKiB();
        measure(
            [&] {
                referenceBytes = 0;
                for (const std::vector<Job>& product : productJobs)
                    referenceBytes += RecodeAll(product, folder, threads);
            },
            reference, referenceCpu);
    }
    bench::PrintFigure("order export (median)", Median(ours) * 1000, "ms");
    bench::PrintFigure("  processor time", Median(oursCpu) * 1000, "ms");
    bench::PrintFigure("  packages", double(packageBytes) / 1e6, "MB");
    bench::PrintFigure("  peak memory", double(peakKiB) / 1024, "MB");
    bench::PrintFigure("  peak memory bound", kPeakBoundMB, "MB");
    bench::PrintFigure("libjpeg and zlib: the same photos decoded, scaled, encoded, deflated "
                       "(median)",
                       Median(reference) * 1000, "ms");
    bench::PrintFigure("  processor time", Median(referenceCpu) * 1000, "ms");
    bench::PrintFigure("  its cut-outs", double(referenceBytes) / 1e6, "MB");
    bench::PrintRatio("order-export-vs-decode-encode", Median(ours) / Median(reference));
    if (double(peakKiB) / 1024 > kPeakBoundMB)
        std::printf("the export's peak memory is over its bound\n");
    return 0;
}
