// The page overview of large photo books on the screens customers have:
// "A4 hoch" hardcovers with one photo box on every page, each showing a
// file of its own (generated 12-megapixel JPEGs of 4000 x 3000, as the
// customers' cameras give them; 8 distinct pictures, the other files hard
// links to them, which decode alike), in the overview's
// grid, painted a screen at a time from top to bottom as a user scrolls
// through it. The first pass renders every spread, its photos decoded on
// the overview's workers, each screen waited for until it is complete: the
// user's wait, in wall time. The second pass is what the user meets on the
// way back and on every repaint; it runs on the painting thread alone and
// is timed in that thread's processor time, the median of as many passes
// as fit a second (at least five), so that a busy machine's preemptions
// decide nothing.
// Canvases: 960 x 700 (100, 400 and 800 pages, a window on a 1280 x 1024
// screen), a maximised full-HD window's 1920 x 1000 (400 pages) and a 4K
// one's 3840 x 2100 (120 pages, the demo lab's largest book; its peak memory
// and its photo decodes are counted: a scroll that keeps its thumbnails
// decodes each photo once). The image caches (pre-shrink size, threshold,
// budgets) are those of the screen each canvas is on, whatever display the
// bench runs on.
// ratio overview-repass-vs-first (400 pages at 960 x 700), -fullhd, -4k: the
// second pass against the first; overview-repass-800-vs-100: the second
// pass of 800 pages against that of 100 at 960 x 700, in the painting
// thread's processor time, both books open and their passes taken in turn,
// median against median, so that both see the same load.
//
// `bench_overview --without-kept` keeps no thumbnail pictures (a bound of 0),
// as the overview drew before it kept them. Needs a display (xvfb-run) and
// the staged installation.

#include "shell/Application.h"
#include "bench/BenchSupport.h"
#include "bench/OverviewScroll.h"
#include "bench/StagedAppMain.h"
#include "editor/MultiFacingView.h"
#include "document/BookDocument.h"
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

constexpr int kDistinct = 8;
// What the second passes of a book take together, at least, and how many
// there are at least.
constexpr double kSecondPassSeconds = 1.0;
constexpr int kSecondPasses = 5;

bool keepPictures = true;

struct Measured {
    bench::OverviewPass first;
    // The median of the second passes' processor time on the painting
    // thread.
    double second = 0;
    int photos = 0;
    int decodes = 0;
    long peakKilobytes = 0;
};

double Median(std::vector<double> values)
{
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

// A book open in its overview, drawn into a memory DC of its canvas's size.
struct OpenBook {
    unsigned pages = 0;
    wxSize canvas;
    MultiFacingView* overview = nullptr;
    wxBitmap bitmap;
    wxMemoryDC dc;
    // Raised by the overview's render hook.
    int renders = 0;
    Measured measured;

    bench::OverviewPass Pass() { return bench::ScrollOverview(*overview, dc, canvas, renders); }
};

// The second passes of each book in turn until together they took a second
// (at least five each); answers the medians of the painting thread's
// processor time, one per book.
std::vector<double> SecondPasses(const std::vector<OpenBook*>& books)
{
    std::vector<std::vector<double>> times(books.size());
    double spent = 0;
    for (int round = 0; round < (keepPictures ? kSecondPasses : 1) ||
                        (keepPictures && spent < kSecondPassSeconds);
         ++round) {
        for (size_t b = 0; b < books.size(); ++b) {
            const bench::OverviewPass pass = books[b]->Pass();
            times[b].push_back(pass.threadSeconds);
            spent += pass.seconds;
        }
    }
    std::vector<double> medians;
    for (const std::vector<double>& book : times)
        medians.push_back(Median(book));
    return medians;
}

// Opens a book of `pages` pages on `canvas` in the image caches of the
// moment and takes its first pass and its second passes.
std::unique_ptr<OpenBook> Open(unsigned pages, const wxSize& canvas,
                               const std::vector<std::string>& distinct)
{
    // A folder of its own for each book, also for a second one alike.
    static int opened = 0;
    const std::string folder = bench::ScratchDir() + "buch-" + std::to_string(pages) + "-" +
                               std::to_string(canvas.x) + "-" + std::to_string(++opened) + "/";
    RefPtr<Book> book = bench::MakePhotoBook(pages, folder, distinct);
    if (!book) {
        std::fprintf(stderr, "the %u-page book could not be made\n", pages);
        return nullptr;
    }
    auto open = std::make_unique<OpenBook>();
    open->pages = pages;
    open->canvas = canvas;
    Measured& measured = open->measured;
    measured.photos = int(book->GetRoot()->GetPageCount());
    open->overview = bench::OpenOverview(std::move(book), open->renders);
    if (!keepPictures)
        open->overview->GetThumbnailCache().SetBound(0);

    bench::ResetPeakResident();
    const int decodesBefore = bench::GetJpegDecodes();
    open->bitmap = wxBitmap(canvas.x, canvas.y, 24);
    open->dc.SelectObject(open->bitmap);
    open->dc.SetBackground(*wxWHITE_BRUSH);
    measured.first = open->Pass();
    const int rendered = open->renders;
    measured.second = SecondPasses({open.get()}).front();
    measured.decodes = bench::GetJpegDecodes() - decodesBefore;
    measured.peakKilobytes = bench::PeakResidentKiB();
    const ThumbnailCache& kept = open->overview->GetThumbnailCache();
    const wxSize thumbnail = open->overview->GetThumbnailSize(canvas.x, canvas.y);
    const wxSize keptSize = kept.KeptSize(thumbnail, open->overview->GetThumbnailCount());
    std::printf("%d x %d, %u pages, %d spreads: first pass %.3f s (%d rendered), second pass "
                "%.4f s of the painting thread, the median (%d rendered in all); thumbnails "
                "%d x %d kept at %d x %d: %d, %.1f MB; %d photos, %d decodes; peak memory "
                "%.0f MB\n",
                canvas.x, canvas.y, pages, open->overview->GetThumbnailCount(),
                measured.first.seconds, measured.first.rendered, measured.second,
                open->renders - rendered, thumbnail.x, thumbnail.y, keptSize.x, keptSize.y,
                kept.GetCount(), double(kept.GetBytes()) / 1e6, measured.photos,
                measured.decodes, double(measured.peakKilobytes) / 1024);
    std::fflush(stdout);
    // The next book starts with none of these photos in memory; the kept
    // pictures stay with the overview.
    UnloadAllLargeImages();
    return open;
}

void Close(std::unique_ptr<OpenBook> open)
{
    open->dc.SelectObject(wxNullBitmap);
    delete open->overview;
    UnloadAllLargeImages();
    GetApplication()->GetImageFactory()->PurgeUnused();
}

void PrintPasses(const OpenBook& open, const char* label)
{
    const std::string name = std::to_string(open.pages) + " pages" + label;
    bench::PrintFigure("first pass, " + name, open.measured.first.seconds * 1000, "ms");
    bench::PrintFigure("second pass, painting thread, " + name, open.measured.second * 1000,
                       "ms");
}

double Repass(const Measured& measured)
{
    return measured.second / measured.first.seconds;
}

int Run()
{
    bench::PrepareOverviewBench();
    const std::vector<std::string> distinct =
        bench::WritePhotos(bench::ScratchDir(), kDistinct, 4000, 3000);
    std::printf("photos 4000 x 3000, one per page; image memory budget %u MiB; thumbnail pictures "
                "%s\n",
                GetApplication()->GetImageMemoryBudget(), keepPictures ? "kept" : "not kept");
    const wxSize small(960, 700), fullHd(1920, 1000), uhd(3840, 2100);

    // The small canvas, a window on a 1280 x 1024 screen.
    std::unique_ptr<PreshrinkImageProxyFactory> previous = bench::UseImageCachesOf(1280);
    double repass400 = 0;
    for (unsigned pages : {100u, 400u, 800u}) {
        std::unique_ptr<OpenBook> open = Open(pages, small, distinct);
        if (!open)
            return 1;
        PrintPasses(*open, "");
        if (pages == 400)
            repass400 = Repass(open->measured);
        Close(std::move(open));
    }
    bench::RestoreImageCaches(std::move(previous));

    // Maximised windows on a full-HD and on a 4K screen.
    struct Large {
        wxSize canvas;
        unsigned pages;
        const char* label;
        Measured measured;
    };
    Large large[] = {{fullHd, 400, ", full HD", {}}, {uhd, 120, ", 4K", {}}};
    for (Large& l : large) {
        previous = bench::UseImageCachesOf(l.canvas.x);
        std::unique_ptr<OpenBook> open = Open(l.pages, l.canvas, distinct);
        if (!open)
            return 1;
        PrintPasses(*open, l.label);
        l.measured = open->measured;
        Close(std::move(open));
        bench::RestoreImageCaches(std::move(previous));
    }

    // Last, so that no figure above has two books in memory: the books of
    // 800 and 100 pages open together, their second passes in turn.
    previous = bench::UseImageCachesOf(1280);
    std::unique_ptr<OpenBook> book800 = Open(800, small, distinct);
    std::unique_ptr<OpenBook> book100 = book800 ? Open(100, small, distinct) : nullptr;
    if (!book100)
        return 1;
    const int rendered = book100->renders + book800->renders;
    const std::vector<double> inTurn = SecondPasses({book100.get(), book800.get()});
    if (keepPictures && book100->renders + book800->renders != rendered)
        std::fprintf(stderr, "a second pass rendered thumbnails again\n");
    bench::PrintFigure("second pass, painting thread, 100 pages, in turn with 800",
                       inTurn[0] * 1000, "ms");
    bench::PrintFigure("second pass, painting thread, 800 pages, in turn with 100",
                       inTurn[1] * 1000, "ms");
    Close(std::move(book100));
    Close(std::move(book800));
    bench::RestoreImageCaches(std::move(previous));

    const Measured& uhdBook = large[1].measured;
    bench::PrintFigure("peak memory, 120 pages, 4K", double(uhdBook.peakKilobytes) / 1024, "MB");
    bench::PrintFigure("photo decodes over all passes, 120 pages, 4K", uhdBook.decodes,
                       "decodes");
    bench::PrintFigure("photos of the 120-page book", uhdBook.photos, "photos");
    bench::PrintRatio("overview-repass-vs-first", repass400);
    bench::PrintRatio("overview-repass-vs-first-fullhd", Repass(large[0].measured));
    bench::PrintRatio("overview-repass-vs-first-4k", Repass(uhdBook));
    // In turn, median against median: a pass of 100 pages is a few
    // milliseconds and fits between two preemptions on a busy machine where
    // one of 800 pages never does, and the load of a busy machine changes
    // from one second to the next; passes taken one book after the other
    // set the short pass of one moment against the long pass of another.
    bench::PrintRatio("overview-repass-800-vs-100", inTurn[1] / inTurn[0]);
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
