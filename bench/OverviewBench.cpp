// The page overview of large photo books: "A4 hoch" hardcovers of 100, 200
// and 400 pages with five photo boxes on every page, each showing a file of
// its own (generated 1200 x 900 JPEGs; 40 distinct pictures, the other files
// hard links to them, which decode alike), in the overview's grid on a
// canvas of 960 x 700 painted a screen at a time from top to bottom, as a
// user scrolls through it. The first pass renders every spread, decoding its
// photos; the second pass (best of three) is what the user meets on the way
// back and on every repaint. ratio overview-repass-vs-first: the second pass
// of the 400-page book against its first.
//
// `bench_overview --without-kept` keeps no thumbnail pictures (a bound of 0),
// as the overview drew before it kept them. Needs a display (xvfb-run) and
// the staged installation.

#include "app/shell/Application.h"
#include "bench/BenchSupport.h"
#include "bench/StagedAppMain.h"
#include "editor/MultiFacingView.h"
#include "editor/document/BookDocument.h"
#include "foundation/MessageBox.h"
#include "model/Book.h"
#include "model/BookFactory.h"
#include "model/BookPage.h"
#include "model/BookRoot.h"
#include "model/ImageElement.h"
#include "render/ImageMemory.h"
#include "render/PreshrinkImageProxyFactory.h"
#include "render/RotatedImageProxy.h"
#include "tests/support/ImageFixtures.h"

#include <wx/dcmemory.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kPhotosPerPage = 5;
constexpr int kDistinct = 40;
const wxSize kCanvas(960, 700);

bool keepPictures = true;

// The distinct pictures, written once.
std::vector<std::string> WriteDistinctPhotos(const std::string& folder)
{
    std::vector<std::string> paths;
    for (int i = 0; i < kDistinct; ++i) {
        paths.push_back(folder + "bild-" + std::to_string(i) + ".jpg");
        std::ofstream(paths.back(), std::ios::binary)
            << fixtures::MakePhotoJpeg(1200, 900, uint32_t(i + 1));
    }
    return paths;
}

// A book of `pages` pages whose every photo box has a file of its own in
// `folder`.
RefPtr<Book> MakeBook(unsigned pages, const std::string& folder,
                      const std::vector<std::string>& distinct)
{
    RefPtr<Book> book = GetApplication()->GetBookFactory()->CreateBook("A4 hoch", "", "Hardcover",
                                                                       pages);
    if (!book)
        return book;
    mkdir(folder.c_str(), 0700);
    BookRoot* root = book->GetRoot();
    int photo = 0;
    for (unsigned i = 0; i < root->GetPageCount(); ++i) {
        BookPage* page = root->GetPage(i);
        for (int p = 0; p < kPhotosPerPage; ++p, ++photo) {
            const std::string path = folder + "foto-" + std::to_string(photo) + ".jpg";
            if (link(distinct[size_t(photo % kDistinct)].c_str(), path.c_str()) != 0)
                return RefPtr<Book>();
            auto box = std::make_unique<ImageElement>(root, 150 + (p % 2) * 1150, 200 + (p / 2) * 1100,
                                                      1000, 750);
            const wxString file = wxString::FromUTF8(path);
            box->GetReference().SetSource(
                MakeRef<RotatedImageProxy>(book->CreateImageProxy(file, file)));
            page->AddElement(std::move(box));
        }
    }
    return book;
}

struct Pass {
    double seconds;
    int rendered;
};

// Paints the overview a screen at a time from the top to the bottom.
Pass ScrollThrough(MultiPageView& overview, wxMemoryDC& dc, int& renders)
{
    const int height = overview.GetVirtualSize(kCanvas).y;
    const int before = renders;
    const auto start = std::chrono::steady_clock::now();
    for (int top = 0; top < height; top += kCanvas.y) {
        dc.SetDeviceOrigin(0, 0);
        dc.Clear();
        dc.SetDeviceOrigin(0, -top);
        overview.OnDraw(&dc);
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    return {took.count(), renders - before};
}

// Both passes over a book of `pages` pages; answers the first and the best
// second pass.
bool MeasureBook(unsigned pages, const std::vector<std::string>& distinct, Pass& first,
                 Pass& second)
{
    const std::string folder = bench::ScratchDir() + "buch-" + std::to_string(pages) + "/";
    RefPtr<Book> book = MakeBook(pages, folder, distinct);
    if (!book) {
        std::fprintf(stderr, "the %u-page book could not be made\n", pages);
        return false;
    }
    auto* document = new BookDocument; // goes with its last view
    document->SetBook(book.release());
    auto* overview = new MultiFacingView(1, false, GetApplication()->GetSkin());
    overview->SetDocument(document);
    if (!keepPictures)
        overview->GetThumbnailCache().SetBound(0);
    int renders = 0;
    overview->SetRenderHook([&](int) { ++renders; });

    wxBitmap bitmap(kCanvas.x, kCanvas.y, 24);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    first = ScrollThrough(*overview, dc, renders);
    second = {1e9, 0};
    // The second pass is short: the best of three, each the whole way.
    const int repeats = keepPictures ? 3 : 1;
    for (int i = 0; i < repeats; ++i) {
        const Pass again = ScrollThrough(*overview, dc, renders);
        if (again.seconds < second.seconds)
            second = again;
    }
    std::printf("%u pages, %d spreads: first pass %.3f s (%d rendered), second pass %.4f s "
                "(%d rendered); thumbnails kept: %d, %.1f MB\n",
                pages, overview->GetThumbnailCount(), first.seconds, first.rendered,
                second.seconds, second.rendered, overview->GetThumbnailCache().GetCount(),
                double(overview->GetThumbnailCache().GetPixels()) * 4 / 1e6);
    std::fflush(stdout);
    dc.SelectObject(wxNullBitmap);
    delete overview;
    // The next book starts with none of these photos in memory.
    UnloadAllLargeImages();
    GetApplication()->GetImageFactory()->PurgeUnused();
    return true;
}

int Run()
{
    SetMessageBoxSink([](const wxString& text, const wxString&, long, wxWindow*) {
        std::fprintf(stderr, "message: %s\n", text.utf8_str().data());
        return wxNO;
    });
    const std::vector<std::string> distinct = WriteDistinctPhotos(bench::ScratchDir());
    std::printf("canvas %d x %d, photos 1200 x 900, %d per page; image memory budget %u MiB; "
                "thumbnail pictures %s\n",
                kCanvas.x, kCanvas.y, kPhotosPerPage, GetApplication()->GetImageMemoryBudget(),
                keepPictures ? "kept" : "not kept");
    Pass first{}, second{};
    for (unsigned pages : {100u, 200u, 400u}) {
        if (!MeasureBook(pages, distinct, first, second))
            return 1;
        bench::PrintFigure("first pass, " + std::to_string(pages) + " pages", first.seconds * 1000,
                           "ms");
        bench::PrintFigure("second pass, " + std::to_string(pages) + " pages",
                           second.seconds * 1000, "ms");
    }
    bench::PrintRatio("overview-repass-vs-first", second.seconds / first.seconds);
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
