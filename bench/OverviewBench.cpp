// The page overview of large photo books on the screens customers have:
// "A4 hoch" hardcovers with one photo box on every page, each showing a
// file of its own (generated 1200 x 900 JPEGs; 40 distinct pictures, the
// other files hard links to them, which decode alike), in the overview's
// grid, painted a screen at a time from top to bottom as a user scrolls
// through it. The first pass renders every spread, its photos decoded on
// the overview's workers, each screen waited for until it is complete; the
// second pass (the best of those that fit a second, at least five) is what the user meets on the way back and on every repaint.
// Canvases: 960 x 700 (100, 400 and 800 pages, a window on a 1280 x 1024
// screen), a maximised full-HD window's 1920 x 1000 (400 pages) and a 4K
// one's 3840 x 2100 (120 pages, the demo lab's largest book; its peak memory
// and its photo decodes are counted: a scroll that keeps its thumbnails
// decodes each photo once). The image caches (pre-shrink size, threshold,
// budgets) are those of the screen each canvas is on, whatever display the
// bench runs on.
// ratio overview-repass-vs-first (400 pages at 960 x 700), -fullhd,
// -4k: the second pass against the first; overview-repass-800-vs-100: the
// second pass of 800 pages against that of 100 at 960 x 700, in the painting
// thread's processor time (the median of the second passes).
//
// `bench_overview --without-kept` keeps no thumbnail pictures (a bound of 0),
// as the overview drew before it kept them. Needs a display (xvfb-run) and
// the staged installation.

#include "app/shell/Application.h"
#include "bench/BenchSupport.h"
#include "bench/OverviewScroll.h"
#include "bench/StagedAppMain.h"
#include "editor/MultiFacingView.h"
#include "editor/document/BookDocument.h"
#include "model/Book.h"
#include "model/BookRoot.h"
#include "render/ImageMemory.h"
#include "render/ImageProxyFactory.h"
#include "render/PreshrinkImageProxyFactory.h"

#include <wx/dcmemory.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kDistinct = 40;
// What the second passes of a book take together, at least, and how many
// there are at least.
constexpr double kSecondPassSeconds = 1.0;
constexpr int kSecondPasses = 5;

bool keepPictures = true;

struct Measured {
    bench::OverviewPass first;
    bench::OverviewPass second;
    // The median of the second passes' processor time on the painting
    // thread.
    double secondThreadMedian = 0;
    int photos = 0;
    int decodes = 0;
    long peakKilobytes = 0;
};

// Both passes over a book of `pages` pages on `canvas`; answers the first
// and the best second pass.
bool MeasureBook(unsigned pages, const wxSize& canvas, int displayWidth,
                 const std::vector<std::string>& distinct, Measured& measured)
{
    // The image caches of the screen the canvas is on, not of the display
    // the bench runs on: its figures, peak memory included, are the same on
    // any.
    std::unique_ptr<PreshrinkImageProxyFactory> previous = bench::UseImageCachesOf(displayWidth);
    const std::string folder = bench::ScratchDir() + "buch-" + std::to_string(pages) + "-" +
                               std::to_string(canvas.x) + "/";
    RefPtr<Book> book = bench::MakePhotoBook(pages, folder, distinct);
    if (!book) {
        std::fprintf(stderr, "the %u-page book could not be made\n", pages);
        return false;
    }
    measured.photos = int(book->GetRoot()->GetPageCount());
    int renders = 0;
    MultiFacingView* overview = bench::OpenOverview(std::move(book), renders);
    if (!keepPictures)
        overview->GetThumbnailCache().SetBound(0);

    bench::ResetPeakResident();
    const int decodesBefore = bench::GetJpegDecodes();
    wxBitmap bitmap(canvas.x, canvas.y, 24);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    measured.first = bench::ScrollOverview(*overview, dc, canvas, renders);
    measured.second = {1e9, 0};
    // The second pass is short, a few milliseconds for a small book: the
    // best of as many as fit a second (at least five, each the whole way),
    // so that passes slowed by a busy machine decide nothing.
    int repeats = 0;
    double spent = 0;
    std::vector<double> threadSeconds;
    while (repeats < (keepPictures ? kSecondPasses : 1) ||
           (keepPictures && spent < kSecondPassSeconds)) {
        const bench::OverviewPass again = bench::ScrollOverview(*overview, dc, canvas, renders);
        if (again.seconds < measured.second.seconds)
            measured.second = again;
        threadSeconds.push_back(again.threadSeconds);
        spent += again.seconds;
        ++repeats;
    }
    std::nth_element(threadSeconds.begin(), threadSeconds.begin() + threadSeconds.size() / 2,
                     threadSeconds.end());
    measured.secondThreadMedian = threadSeconds[threadSeconds.size() / 2];
    measured.decodes = bench::GetJpegDecodes() - decodesBefore;
    measured.peakKilobytes = bench::PeakResidentKiB();
    const ThumbnailCache& kept = overview->GetThumbnailCache();
    const wxSize thumbnail = overview->GetThumbnailSize(canvas.x, canvas.y);
    const wxSize keptSize = kept.KeptSize(thumbnail, overview->GetThumbnailCount());
    std::printf("%d x %d, %u pages, %d spreads: first pass %.3f s (%d rendered), second pass "
                "%.4f s (%d rendered); thumbnails %d x %d kept at %d x %d: %d, %.1f MB; "
                "%d photos, %d decodes in %d passes; peak memory %.0f MB; median second pass "
                "%.4f s of the painting thread\n",
                canvas.x, canvas.y, pages, overview->GetThumbnailCount(), measured.first.seconds,
                measured.first.rendered, measured.second.seconds, measured.second.rendered,
                thumbnail.x, thumbnail.y, keptSize.x, keptSize.y, kept.GetCount(),
                double(kept.GetBytes()) / 1e6, measured.photos, measured.decodes, repeats + 1,
                double(measured.peakKilobytes) / 1024, measured.secondThreadMedian);
    std::fflush(stdout);
    dc.SelectObject(wxNullBitmap);
    delete overview;
    // The next book starts with none of these photos in memory.
    UnloadAllLargeImages();
    GetApplication()->GetImageFactory()->PurgeUnused();
    bench::RestoreImageCaches(std::move(previous));
    return true;
}

int Run()
{
    bench::PrepareOverviewBench();
    const std::vector<std::string> distinct =
        bench::WritePhotos(bench::ScratchDir(), kDistinct, 1200, 900);
    std::printf("photos 1200 x 900, one per page; image memory budget %u MiB; thumbnail pictures "
                "%s\n",
                GetApplication()->GetImageMemoryBudget(),
                keepPictures ? "kept" : "not kept");
    const wxSize small(960, 700), fullHd(1920, 1000), uhd(3840, 2100);
    // The small canvas is a window on a 1280 x 1024 screen, the others are
    // maximised on theirs.
    struct Case {
        wxSize canvas;
        int displayWidth;
        unsigned pages;
        const char* label;
    };
    const Case cases[] = {
        {small, 1280, 100, ""}, {small, 1280, 400, ""}, {small, 1280, 800, ""},
        {fullHd, 1920, 400, ", full HD"}, {uhd, 3840, 120, ", 4K"},
    };
    std::vector<Measured> results;
    for (const Case& c : cases) {
        Measured measured;
        if (!MeasureBook(c.pages, c.canvas, c.displayWidth, distinct, measured))
            return 1;
        const std::string name = std::to_string(c.pages) + " pages" + c.label;
        bench::PrintFigure("first pass, " + name, measured.first.seconds * 1000, "ms");
        bench::PrintFigure("second pass, " + name, measured.second.seconds * 1000, "ms");
        results.push_back(measured);
    }
    const Measured& uhdBook = results[4];
    bench::PrintFigure("peak memory, 120 pages, 4K", double(uhdBook.peakKilobytes) / 1024, "MB");
    bench::PrintFigure("photo decodes over all passes, 120 pages, 4K", uhdBook.decodes,
                       "decodes");
    bench::PrintFigure("photos of the 120-page book", uhdBook.photos, "photos");
    auto repass = [](const Measured& m) { return m.second.seconds / m.first.seconds; };
    bench::PrintRatio("overview-repass-vs-first", repass(results[1]));
    bench::PrintRatio("overview-repass-vs-first-fullhd", repass(results[3]));
    bench::PrintRatio("overview-repass-vs-first-4k", repass(results[4]));
    // Compared in processor time, median against median: a pass of 100
    // pages is a few milliseconds, short enough to run between two
    // preemptions on a busy machine where one of 800 pages never does, so
    // the best wall times would set a lucky short pass against a preempted
    // long one.
    bench::PrintRatio("overview-repass-800-vs-100",
                      results[2].secondThreadMedian / results[0].secondThreadMedian);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // The option is ours: the toolkit does not see it.
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--without-kept") == 0)
            keepPictures = false;
        else
            argv[kept++] = argv[i];
    }
    argv[kept] = nullptr;
    return RunOnStagedApplication(kept, argv, "bench_overview", VELLORA_STAGE_DIR, Run);
}
