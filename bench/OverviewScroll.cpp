/*
 * Builds photo books from hard-linked JPEGs, shows them in an overview grid and times painting
 * that grid screen by screen into a memory DC. Order matters: PrepareOverviewBench comes first,
 * and UseImageCachesOf before MakePhotoBook, which takes its pictures from the factory installed
 * at that moment. OpenOverview ties a counter of the caller's to the view, and ScrollOverview
 * reads the same counter to tell how many thumbnails a pass rendered.
 */
#include "bench/OverviewScroll.h"

#include "shell/Application.h"
#include "shell/ImageCacheSizes.h"
#include "editor/MultiFacingView.h"
#include "editor/MultiPageView.h"
#include "document/BookDocument.h"
#include "foundation/MessageBox.h"
#include "model/Book.h"
#include "model/BookFactory.h"
#include "model/BookPage.h"
#include "model/BookRoot.h"
#include "model/ImageElement.h"
#include "render/ImageMemory.h"
#include "render/JPEGLoadHandler.h"
#include "render/ImageProxyFactory.h"
#include "render/PreshrinkImageProxyFactory.h"
#include "render/RotatedImageProxy.h"
#include "tests/support/ImageFixtures.h"

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/gdicmn.h>
#include <wx/utils.h>

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <fstream>
#include <memory>
#include <utility>

namespace bench {

namespace {

// Atomic, so that decodes running on different threads are each counted.
std::atomic<int> decodes{0};

class CountingJpegHandler : public JPEGLoadHandler {
public:
    bool LoadFile(wxImage* image, wxInputStream& stream, bool verbose, int index) override
    {
        // Raised before the load, so a file that fails to decode counts too.
        ++decodes;
        return JPEGLoadHandler::LoadFile(image, stream, verbose, index);
    }
};

void SetCacheSizes(int displayWidth)
{
    const ImageCacheSizes sizes =
        ComputeImageCacheSizes(displayWidth, GetApplication()->GetImageMemoryBudget());
    SetLargeImageThreshold(sizes.largeThreshold);
    SetLargeImageBudget(sizes.largeBudget);
    SetSmallImageBudget(sizes.smallBudget);
}

void PaintScreen(MultiPageView& overview, wxMemoryDC& dc, int top)
{
    // The DC still has the origin of the screen painted before; without the reset the clear would
    // work from a shifted origin.
    dc.SetDeviceOrigin(0, 0);
    dc.Clear();
    // Moves row `top` of the overview to row 0 of the bitmap: with top 2100, a thumbnail at y 2500
    // lands on row 400.
    dc.SetDeviceOrigin(0, -top);
    overview.OnDraw(&dc);
}

double ThreadSeconds()
{
    // This clock stands still while the thread sleeps, so the naps in ScrollOverview add next to
    // nothing to it.
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// Thumbnails that wait outside `screen` don't count, so a pass is not held up by them.
bool ScreenWaits(MultiPageView& overview, const wxRect& screen)
{
    const int count = overview.GetThumbnailCount();
    for (int i = 0; i < count; ++i)
        if (overview.IsWaiting(i) && overview.GetThumbnailRect(i).Intersects(screen))
            return true;
    return false;
}

} // namespace

// `renders` must be the very variable the hook raises: a copy would make the difference 0. The
// canvas height must be above zero, or `top` would not advance. A height of 5000 with screens of
// 2100 paints at 0, 2100 and 4200.
OverviewPass ScrollOverview(MultiPageView& overview, wxMemoryDC& dc, const wxSize& canvas,
                            const int& renders)
{
    const int height = overview.GetVirtualSize(canvas).y;
    const int before = renders;
    const double threadStart = ThreadSeconds();
    const auto start = std::chrono::steady_clock::now();
    for (int top = 0; top < height; top += canvas.y) {
        PaintScreen(overview, dc, top);
        const wxRect screen(0, top, canvas.x, canvas.y);
        if (!ScreenWaits(overview, screen))
            continue;
        do {
            wxTheApp->ProcessPendingEvents();
            // The workers' events come when they come: a short nap instead
            // of spinning against them for a core.
            if (ScreenWaits(overview, screen))
                wxMilliSleep(1);
        } while (ScreenWaits(overview, screen));
        // The first paint lacked the pictures that have arrived since; this one shows the screen
        // complete.
        PaintScreen(overview, dc, top);
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    return {took.count(), renders - before, ThreadSeconds() - threadStart};
}

RefPtr<Book> MakePhotoBook(unsigned pages, const std::string& folder,
                           const std::vector<std::string>& distinct, int perPage)
{
    RefPtr<Book> book = GetApplication()->GetBookFactory()->CreateBook("A4 hoch", "", "Hardcover",
                                                                       pages);
    // An empty `distinct` would make the modulo below divide by zero.
    if (!book || distinct.empty())
        return RefPtr<Book>();
    mkdir(folder.c_str(), 0700);
    BookRoot* root = book->GetRoot();
    // The application's factory of the moment, pre-shrinking for the
    // canvas's screen: the book's own is the one of the start-up's display.
    ImageProxyFactory& pictures = *GetApplication()->GetImageFactory();
    // Runs on across pages: with two boxes a page, page index 3 shows photos 6 and 7. Of 8
    // distinct files, photo 9 links to index 1.
    unsigned photo = 0;
    for (unsigned i = 0; i < root->GetPageCount(); ++i) {
        for (int p = 0; p < perPage; ++p, ++photo) {
            const std::string path = folder + "foto-" + std::to_string(photo) + ".jpg";
            // link() fails when the name exists or the two folders are on different file systems,
            // so each book needs a fresh folder beside its photos.
            if (link(distinct[photo % distinct.size()].c_str(), path.c_str()) != 0)
                return RefPtr<Book>();
            // Two boxes start at 120 and 1020; being 750 high, they leave 150 between them.
            auto box = perPage == 1
                           ? std::make_unique<ImageElement>(root, 150, 200, 1000, 750)
                           : std::make_unique<ImageElement>(root, 150, 120 + p * 900, 1000, 750);
            const wxString file = wxString::FromUTF8(path);
            box->GetReference().SetSource(
                MakeRef<RotatedImageProxy>(pictures.GetProxy(file, file, wxBITMAP_TYPE_ANY)));
            root->GetPage(i)->AddElement(std::move(box));
        }
    }
    return book;
}

MultiFacingView* OpenOverview(RefPtr<Book> book, int& renders)
{
    auto* document = new BookDocument; // goes with its last view
    document->SetBook(book.release());
    auto* overview = new MultiFacingView(1, false, GetApplication()->GetSkin());
    overview->SetDocument(document);
    // Holds a reference to `renders`, which must therefore outlive the view.
    overview->SetRenderHook([&renders](int) { ++renders; });
    return overview;
}

std::unique_ptr<PreshrinkImageProxyFactory> UseImageCachesOf(int displayWidth)
{
    SetCacheSizes(displayWidth);
    // The pre-shrink box is a quarter of the screen's width on both sides: 960 x 960 for 3840.
    return GetApplication()->SetImageFactory(std::make_unique<PreshrinkImageProxyFactory>(
        wxSize(displayWidth / 4, displayWidth / 4)));
}

void RestoreImageCaches(std::unique_ptr<PreshrinkImageProxyFactory> previous)
{
    SetCacheSizes(wxGetDisplaySize().x);
    GetApplication()->SetImageFactory(std::move(previous));
}

void PrepareOverviewBench()
{
    // Answering wxNO lets a question pass without a user, so the bench doesn't block.
    SetMessageBoxSink([](const wxString& text, const wxString&, long, wxWindow*) {
        std::fprintf(stderr, "message: %s\n", text.utf8_str().data());
        return wxNO;
    });
    wxImageHandler* jpeg = wxImage::FindHandler(wxBITMAP_TYPE_JPEG);
    // The old handler has to go first: wxImage drops a new one whose name is already registered,
    // and otherwise asks the earlier one first.
    wxImage::RemoveHandler(jpeg ? jpeg->GetName() : wxString("JPEG file"));
    wxImage::AddHandler(new CountingJpegHandler);
}

// A running total that is not reset; the decodes of one stretch are the difference of two calls.
int GetJpegDecodes()
{
    return decodes;
}

std::vector<std::string> WritePhotos(const std::string& folder, int count, int width, int height)
{
    std::vector<std::string> paths;
    for (int i = 0; i < count; ++i) {
        paths.push_back(folder + "bild-" + std::to_string(i) + ".jpg");
        // The temporary stream closes at the end of the statement, so each file is written out
        // before the next begins.
        std::ofstream(paths.back(), std::ios::binary)
            << fixtures::MakePhotoJpeg(width, height, uint32_t(i + 1));
    }
    return paths;
}

} // namespace bench
