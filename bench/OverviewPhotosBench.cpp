// The page overview's first pass over a lab's largest photo book: an
// "A4 hoch" hardcover of 120 pages with two photo boxes on every page (the
// page's width less its margins, one above the other), each
// showing a 12-megapixel JPEG of its own (8 generated pictures, made once
// per run, the other files hard links to them, which decode alike), in the
// grid of a maximised window on a full-HD screen (1920 x 1000) and on a 4K
// one (3840 x 2100), with the image caches of that screen whatever display
// the bench runs on. The pass is scrolled a screen at a time, each screen
// waited for until it is complete. Beside it, in the same process, libjpeg
// decodes the same files at the same scale on as many threads as the
// overview's workers: what the machine's cores need for those photos.
// Each side runs twice, in turn with the other, over a fresh book, and is
// timed in the processor time of all the process's threads (the work both
// sides spread over the workers, which a busy machine's other programs
// stretch in wall time but hardly change); the medians count. Printed
// beside: the wall times, the photo decodes per photo (a decode each is the
// goal) and the peak memory of the passes.
// ratio overview-first-pass-vs-parallel-decode (full HD), -4k.
// Needs a display (xvfb-run) and the staged installation.

#include "shell/Application.h"
#include "bench/BenchSupport.h"
#include "bench/OverviewScroll.h"
#include "bench/RawJpeg.h"
#include "bench/StagedAppMain.h"
#include "editor/MultiFacingView.h"
#include "editor/ThumbnailLoader.h"
#include "document/BookDocument.h"
#include "model/Book.h"
#include "model/BookFactory.h"
#include "model/BookPage.h"
#include "model/BookRoot.h"
#include "model/ImageElement.h"
#include "render/ImageMemory.h"
#include "render/ImageProxyFactory.h"
#include "render/PreshrinkImageProxyFactory.h"
#include "render/RotatedImageProxy.h"
#include "resources/PageLayout.h"

#include <wx/dcmemory.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr unsigned kPages = 120;
constexpr int kPhotosPerPage = 2;
constexpr int kDistinct = 8;
// Runs of each side, taken in turn: two keep the bench within a minute on a
// busy machine.
constexpr int kRuns = 2;

// The book, its photo files (hard links) written into `folder`, their paths
// appended to `files`.
RefPtr<Book> MakeBook(const std::string& folder, const std::vector<std::string>& distinct,
                      std::vector<std::string>& files)
{
    RefPtr<Book> book =
        GetApplication()->GetBookFactory()->CreateBook("A4 hoch", "", "Hardcover", kPages);
    if (!book)
        return book;
    mkdir(folder.c_str(), 0700);
    BookRoot* root = book->GetRoot();
    // The application's factory of the moment, pre-shrinking for the
    // canvas's screen: the book's own is the one of the start-up's display.
    ImageProxyFactory& pictures = *GetApplication()->GetImageFactory();
    // Two boxes of the page's width less the margins, one above the other.
    const PageLayout* layout = root->GetPageLayout();
    if (!layout)
        return RefPtr<Book>();
    const int pageWidth = int(layout->GetPageWidth());
    const int pageHeight = int(layout->GetPageHeight());
    const int margin = pageWidth / 12;
    const int boxWidth = pageWidth - 2 * margin;
    const int boxHeight = (pageHeight - 3 * margin) / 2;
    for (unsigned i = 0; i < root->GetPageCount(); ++i) {
        BookPage* page = root->GetPage(i);
        for (int p = 0; p < kPhotosPerPage; ++p) {
            const std::string path = folder + "foto-" + std::to_string(files.size()) + ".jpg";
            if (link(distinct[files.size() % kDistinct].c_str(), path.c_str()) != 0)
                return RefPtr<Book>();
            files.push_back(path);
            auto box = std::make_unique<ImageElement>(root, margin,
                                                      margin + p * (boxHeight + margin), boxWidth,
                                                      boxHeight);
            const wxString file = wxString::FromUTF8(path);
            box->GetReference().SetSource(
                MakeRef<RotatedImageProxy>(pictures.GetProxy(file, file, wxBITMAP_TYPE_ANY)));
            page->AddElement(std::move(box));
        }
    }
    return book;
}

double ProcessSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// Of an even count, the mean of the middle two.
double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// One run of a side: wall time and the processor time of all the process's
// threads, in seconds.
struct Timed {
    double wall = 0;
    double processor = 0;
};

template <typename Work>
Timed Time(Work&& work)
{
    const double processorStart = ProcessSeconds();
    const auto start = std::chrono::steady_clock::now();
    work();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    return {took.count(), ProcessSeconds() - processorStart};
}

// The files decoded at the scale the pre-shrink size asks, on `threads`
// threads taking the next file in turn.
void DecodeInParallel(const std::vector<std::string>& files, const wxSize& preshrink,
                      int threads)
{
    std::atomic<size_t> next{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([&] {
            for (size_t i = next++; i < files.size(); i = next++)
                bench::DecodeJpegScaled(files[i], preshrink.x, preshrink.y);
        });
    for (std::thread& worker : workers)
        worker.join();
}

struct Side {
    std::vector<double> wall;
    std::vector<double> processor;

    void Add(const Timed& timed)
    {
        wall.push_back(timed.wall);
        processor.push_back(timed.processor);
    }
};

struct Measured {
    Side ours;
    Side reference;
    int photos = 0;
    int decodes = 0;
    int rendered = 0;
    long peakKilobytes = 0;
};

// One first pass over a fresh book, its photos out of memory before and
// after; false when the book cannot be made.
bool FirstPass(const wxSize& canvas, const std::vector<std::string>& distinct, int run,
               std::vector<std::string>& files, Measured& measured)
{
    const std::string folder = bench::ScratchDir() + "buch-" + std::to_string(canvas.x) + "-" +
                               std::to_string(run) + "/";
    files.clear();
    RefPtr<Book> book = MakeBook(folder, distinct, files);
    if (!book) {
        std::fprintf(stderr, "the %u-page book could not be made\n", kPages);
        return false;
    }
    measured.photos = int(files.size());
    int renders = 0;
    MultiFacingView* overview = bench::OpenOverview(std::move(book), renders);
    bench::ResetPeakResident();
    const int decodesBefore = bench::GetJpegDecodes();
    wxBitmap bitmap(canvas.x, canvas.y, 24);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    measured.ours.Add(Time([&] { bench::ScrollOverview(*overview, dc, canvas, renders); }));
    measured.decodes = bench::GetJpegDecodes() - decodesBefore;
    measured.rendered = renders;
    measured.peakKilobytes = std::max(measured.peakKilobytes, bench::PeakResidentKiB());
    dc.SelectObject(wxNullBitmap);
    delete overview;
    UnloadAllLargeImages();
    GetApplication()->GetImageFactory()->PurgeUnused();
    return true;
}

// The first pass and the reference in turn, kRuns times each, in the image
// caches of the canvas's screen.
bool MeasureScreen(const wxSize& canvas, int displayWidth, const std::vector<std::string>& distinct,
                   Measured& measured)
{
    const wxSize preshrink(displayWidth / 4, displayWidth / 4);
    std::unique_ptr<PreshrinkImageProxyFactory> previous = bench::UseImageCachesOf(displayWidth);
    std::vector<std::string> files;
    bool made = true;
    for (int run = 0; made && run < kRuns; ++run) {
        made = FirstPass(canvas, distinct, run, files, measured);
        if (made)
            measured.reference.Add(Time([&] {
                DecodeInParallel(files, preshrink, ThumbnailLoader::GetThreadCount());
            }));
    }
    bench::RestoreImageCaches(std::move(previous));
    if (!made)
        return false;
    std::printf("%d x %d (pre-shrunk to %d x %d), %u pages, %d photos: first pass %.3f s wall, "
                "%.3f s processor (%d spreads rendered), %d decodes; libjpeg on %d threads "
                "%.3f s wall, %.3f s processor; the medians of %d runs each; peak memory %.0f MB\n",
                canvas.x, canvas.y, preshrink.x, preshrink.y, kPages, measured.photos,
                Median(measured.ours.wall), Median(measured.ours.processor), measured.rendered,
                measured.decodes, ThumbnailLoader::GetThreadCount(),
                Median(measured.reference.wall), Median(measured.reference.processor), kRuns,
                double(measured.peakKilobytes) / 1024);
    std::fflush(stdout);
    return true;
}

int Run()
{
    bench::PrepareOverviewBench();
    const std::vector<std::string> distinct =
        bench::WritePhotos(bench::ScratchDir(), kDistinct, 4000, 3000);
    std::printf("photos 4000 x 3000, %d per page; image memory budget %u MiB; %d workers\n",
                kPhotosPerPage, GetApplication()->GetImageMemoryBudget(),
                ThumbnailLoader::GetThreadCount());
    struct Case {
        wxSize canvas;
        int displayWidth;
        const char* label;
        const char* ratio;
    };
    const Case cases[] = {
        {wxSize(1920, 1000), 1920, "full HD", "overview-first-pass-vs-parallel-decode"},
        {wxSize(3840, 2100), 3840, "4K", "overview-first-pass-vs-parallel-decode-4k"},
    };
    for (const Case& c : cases) {
        Measured measured;
        if (!MeasureScreen(c.canvas, c.displayWidth, distinct, measured))
            return 1;
        const std::string name = std::string(", ") + c.label;
        bench::PrintFigure("first pass" + name, Median(measured.ours.wall) * 1000, "ms");
        bench::PrintFigure("first pass, processor time" + name,
                           Median(measured.ours.processor) * 1000, "ms");
        bench::PrintFigure("libjpeg decoding the same photos" + name,
                           Median(measured.reference.wall) * 1000, "ms");
        bench::PrintFigure("libjpeg decoding the same photos, processor time" + name,
                           Median(measured.reference.processor) * 1000, "ms");
        bench::PrintFigure("decodes per photo" + name,
                           double(measured.decodes) / std::max(measured.photos, 1), "decodes");
        bench::PrintFigure("peak memory" + name, double(measured.peakKilobytes) / 1024, "MB");
        bench::PrintRatio(c.ratio, Median(measured.ours.processor) /
                                       Median(measured.reference.processor));
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    return RunOnStagedApplication(argc, argv, "bench_overview_photos", VELLORA_STAGE_DIR, Run);
}
