// Scrolling the page overview of a large photo book in a maximised window on
// a 4K screen (a canvas of 3840 x 2100) once every thumbnail is ready: the
// books of bench_overview (an "A4 hoch" hardcover, one 12-megapixel photo a
// page) of 120 and 400 pages, on the designer's own canvas, with the image
// caches of a 4K screen; first every screen is painted until complete, as
// a user who has looked through the book once.
//
// Timed: the canvas scrolled down a screen at a time (eight screens from the
// middle of the book, or all the book has), each screen painted through the toolkit as a scroll paints it (Scroll,
// then Update), in the processor time of the GUI thread: the display's own
// compositing (the X server's, a software one under xvfb) runs elsewhere and
// is left out; the wall time is printed beside it. Beside it, a bare
// scrolled window of the same size draws the same pictures at the same
// places and sizes (the overview's kept pictures, enlarged where they are
// kept smaller) and the same captions, straight onto its paint DC: what any
// paint of that screen must do. Each side runs several passes in turn with
// the other; the medians count.
// Also printed: a screen scrolled by wheel notches (the toolkit scrolls 3
// lines of the canvas's 10-pixel unit per notch, and repaints the whole
// window for each), both sides, from half a screen of notches.
// ratio overview-scroll-4k-vs-blit: the 400-page book, median against median.
// Target 1.5: the screen's pixels are the same on both sides, so what the
// canvas adds (finding each kept picture, measuring each caption, clearing
// the canvas, the look-ahead's bookkeeping) should stay under half of what
// showing them costs; a canvas that enlarged, cleared or copied the whole
// window on this thread again would be several times the bare side.
// Needs a 4K display (xvfb-run -a -s "-screen 0 3840x2160x24") and the staged
// installation.

#include "shell/Application.h"
#include "bench/BenchSupport.h"
#include "bench/OverviewScroll.h"
#include "bench/StagedAppMain.h"
#include "editor/MultiFacingView.h"
#include "editor/PageEditor.h"
#include "editor/ThumbnailCache.h"
#include "model/Book.h"
#include "model/BookRoot.h"
#include "model/PrintableArea.h"
#include "render/ImageMemory.h"
#include "render/ImageProxyFactory.h"
#include "render/PreshrinkImageProxyFactory.h"

#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/graphics.h>
#include <wx/scrolwin.h>
#include <wx/utils.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kDistinct = 8;
const wxSize kCanvas(3840, 2100);
// Passes per side; VELLORA_BENCH_RUNS raises them for profiling.
constexpr int kPasses = 5;
// The screens of a timed pass, at most.
constexpr int kScreens = 8;
// What one wheel notch scrolls.
constexpr int kWheelStep = 3 * PageEditor::kScrollUnit;

int PassesPerSide()
{
    const char* more = std::getenv("VELLORA_BENCH_RUNS");
    return std::max(kPasses, more ? std::atoi(more) : 0);
}

double ThreadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

double Median(std::vector<double> values)
{
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

// The pictures and captions of the overview's thumbnails, drawn straight
// onto the paint DC.
class DirectBlits : public wxScrolledWindow {
public:
    struct Picture {
        wxGraphicsBitmap bitmap;
        wxRect rect;
    };
    struct Caption {
        wxString text;
        wxPoint at;
    };

    DirectBlits(wxWindow* parent, const wxColour& background, const wxFont& font)
        : wxScrolledWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                           wxHSCROLL | wxVSCROLL),
          font_(font)
    {
        SetBackgroundColour(background);
        SetBackgroundStyle(wxBG_STYLE_PAINT);
        Bind(wxEVT_PAINT, &DirectBlits::OnPaint, this);
    }

    void Show(std::vector<Picture> pictures, std::vector<Caption> captions, const wxSize& size)
    {
        pictures_ = std::move(pictures);
        captions_ = std::move(captions);
        SetVirtualSize(size);
        SetScrollRate(0, PageEditor::kScrollUnit);
    }

    int paints = 0;

private:
    void OnPaint(wxPaintEvent&)
    {
        ++paints;
        wxPaintDC dc(this);
        DoPrepareDC(dc);
        dc.SetBackground(wxBrush(GetBackgroundColour()));
        dc.Clear();
        const wxRect visible(CalcUnscrolledPosition(wxPoint(0, 0)), GetClientSize());
        wxGraphicsContext* gc = dc.GetGraphicsContext();
        for (const Picture& picture : pictures_)
            if (gc && picture.rect.Intersects(visible))
                gc->DrawBitmap(picture.bitmap, picture.rect.x, picture.rect.y,
                               picture.rect.width, picture.rect.height);
        dc.SetFont(font_);
        dc.SetTextForeground(*wxBLACK);
        dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
        for (const Caption& caption : captions_)
            if (visible.Contains(caption.at))
                dc.DrawText(caption.text, caption.at);
    }

    wxFont font_;
    std::vector<Picture> pictures_;
    std::vector<Caption> captions_;
};

struct Pass {
    double thread = 0;
    double wall = 0;
    // Screens scrolled, whole or in notches.
    double screens = 0;
};

// Scrolls to `top` and waits for the paint that shows it.
void ScrollTo(wxScrolledWindow& canvas, int top, const int& paints)
{
    const int before = paints;
    const int unit = top / PageEditor::kScrollUnit;
    int x = 0;
    int y = 0;
    canvas.GetViewStart(&x, &y);
    canvas.Scroll(0, unit);
    int now = 0;
    canvas.GetViewStart(&x, &now);
    // Already there (the last screen of a book ends where the one before
    // it did): painted all the same, as a scroll there would.
    if (now == y)
        canvas.Refresh(false);
    canvas.Update();
    while (paints == before) {
        wxTheApp->Yield(true);
        if (paints == before)
            wxMilliSleep(1);
    }
}

// Scrolls from `from` down by `step` until `to`, each position painted.
Pass Scroll(wxScrolledWindow& canvas, int from, int to, int step, const int& paints)
{
    ScrollTo(canvas, std::max(0, from - step), paints);
    const double threadStart = ThreadSeconds();
    const auto start = std::chrono::steady_clock::now();
    for (int top = from; top < to; top += step)
        ScrollTo(canvas, top, paints);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    Pass pass;
    pass.thread = ThreadSeconds() - threadStart;
    pass.wall = took.count();
    pass.screens = double(to - from) / canvas.GetClientSize().y;
    return pass;
}

struct Side {
    void Add(const Pass& pass)
    {
        thread.push_back(pass.thread);
        wall.push_back(pass.wall);
        screens = pass.screens;
    }

    std::vector<double> thread;
    std::vector<double> wall;
    double screens = 0;
    Pass wheel;

    double ThreadPerScreen() const { return Median(thread) / screens; }
    double WallPerScreen() const { return Median(wall) / screens; }
};

wxFrame* MakeFrame(const char* title)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, title, wxPoint(0, 0), wxDefaultSize);
    frame->SetClientSize(kCanvas);
    return frame;
}

void Settle()
{
    for (int i = 0; i < 10; ++i)
        wxTheApp->Yield(true);
}

// Every screen painted until each of its thumbnails has its kept picture.
void FirstPass(PageEditor& canvas, MultiPageView& overview, int height, const int& paints)
{
    const wxColour background = canvas.GetBackgroundColour();
    const int screen = canvas.GetClientSize().y;
    for (int top = 0; top < height; top += screen) {
        ScrollTo(canvas, top, paints);
        const wxRect shown(0, top, canvas.GetClientSize().x, screen);
        auto complete = [&] {
            for (int i = 0; i < overview.GetThumbnailCount(); ++i) {
                const wxRect rect = overview.GetThumbnailRect(i);
                if (rect.Intersects(shown) &&
                    !overview.GetThumbnailCache().Has(i, overview.GetThumbnailNode(i),
                                                      rect.GetSize(), background))
                    return false;
            }
            return true;
        };
        while (!complete()) {
            overview.WaitForWorkers();
            wxTheApp->Yield(true);
            // A thumbnail neither kept nor asked for (the canvas changed
            // its width meanwhile) is asked for by the next paint.
            ScrollTo(canvas, top, paints);
        }
    }
}

// The overview's kept pictures where it shows them, and its captions; false
// when a thumbnail has none.
bool CollectScreen(MultiFacingView& overview, const wxColour& background, const wxFont& font,
                   bool padded, std::vector<DirectBlits::Picture>& pictures,
                   std::vector<DirectBlits::Caption>& captions)
{
    wxBitmap scratch(16, 16);
    wxMemoryDC measure(scratch);
    measure.SetFont(font);
    const int count = overview.GetThumbnailCount();
    for (int i = 0; i < count; ++i) {
        const wxRect rect = overview.GetThumbnailRect(i);
        const ThumbnailCache::Picture* kept = overview.GetThumbnailCache().Find(
            i, overview.GetThumbnailNode(i), rect.GetSize(), background);
        if (!kept)
            return false;
        pictures.push_back({kept->bitmap, wxRect(rect.GetPosition() + kept->shown.GetPosition(),
                                                 kept->shown.GetSize())});
        const std::pair<unsigned, unsigned> numbers =
            MultiFacingView::GetCaptionNumbers(i, count, padded);
        const unsigned texts[] = {numbers.first, numbers.second};
        for (int slot = 0; slot < 2; ++slot) {
            if (texts[slot] == 0)
                continue;
            const wxString text = wxString::Format("%u", texts[slot]);
            const wxSize size = measure.GetTextExtent(text);
            captions.push_back(
                {text, wxPoint(rect.x + ((2 * slot + 1) * rect.width) / 4 - size.x / 2,
                               rect.GetBottom() + 1)});
        }
    }
    measure.SelectObject(wxNullBitmap);
    return true;
}

bool MeasureBook(unsigned pages, const std::vector<std::string>& distinct, Side& ours,
                 Side& direct)
{
    std::unique_ptr<PreshrinkImageProxyFactory> previous = bench::UseImageCachesOf(kCanvas.x);
    const std::string folder = bench::ScratchDir() + "buch-" + std::to_string(pages) + "/";
    RefPtr<Book> book = bench::MakePhotoBook(pages, folder, distinct);
    if (!book) {
        std::fprintf(stderr, "the %u-page book could not be made\n", pages);
        bench::RestoreImageCaches(std::move(previous));
        return false;
    }
    const bool padded = book->GetRoot()->FirstPagesUseCoverPadding();

    wxFrame* ourFrame = MakeFrame("overview");
    auto* canvas = new PageEditor(ourFrame, wxID_ANY);
    int ourPaints = 0;
    // Bound after the canvas's own handler, so called before it.
    canvas->Bind(wxEVT_PAINT, [&ourPaints](wxPaintEvent& event) {
        ++ourPaints;
        event.Skip();
    });
    int renders = 0;
    MultiFacingView* overview = bench::OpenOverview(std::move(book), renders);
    ourFrame->Show();
    Settle();
    canvas->SetView(overview);
    Settle();
    const wxSize client = canvas->GetClientSize();
    const int height = overview->GetVirtualSize(client).y;
    FirstPass(*canvas, *overview, height, ourPaints);

    const wxFont font = overview->GetCaptionFont();
    std::vector<DirectBlits::Picture> pictures;
    std::vector<DirectBlits::Caption> captions;
    const bool ready = CollectScreen(*overview, canvas->GetBackgroundColour(), font, padded,
                                     pictures, captions);
    const ThumbnailCache& kept = overview->GetThumbnailCache();
    const wxSize thumbnail = overview->GetThumbnailSize(client.x, client.y);
    const wxSize keptSize = kept.KeptSize(thumbnail, overview->GetThumbnailCount());
    std::printf("%u pages, %d spreads on %d x %d: thumbnails %d x %d kept at %d x %d, %.1f MB; "
                "%d screens\n",
                pages, overview->GetThumbnailCount(), client.x, client.y, thumbnail.x,
                thumbnail.y, keptSize.x, keptSize.y, double(kept.GetBytes()) / 1e6,
                (height + client.y - 1) / client.y);
    std::fflush(stdout);
    bool done = ready;
    if (!ready)
        std::fprintf(stderr, "a thumbnail of the %u-page book has no kept picture\n", pages);

    wxFrame* directFrame = MakeFrame("direct");
    auto* blits = new DirectBlits(directFrame, canvas->GetBackgroundColour(), font);
    blits->Show(pictures, captions, wxSize(client.x, height));
    ourFrame->Hide();
    directFrame->Show();
    Settle();

    // Up to kScreens screens from the middle of the book, and half a screen
    // in notches after them: enough for steady medians within a minute.
    const int middle = (height / 2) / kWheelStep * kWheelStep;
    const int from =
        std::max(0, std::min(middle, height - kScreens * client.y)) / kWheelStep * kWheelStep;
    const int to = std::min(height, from + kScreens * client.y);
    auto show = [&](wxFrame* frame, wxFrame* other) {
        other->Hide();
        frame->Show();
        Settle();
    };
    for (int i = 0; done && i < PassesPerSide(); ++i) {
        show(ourFrame, directFrame);
        ours.Add(Scroll(*canvas, from, to, client.y, ourPaints));
        show(directFrame, ourFrame);
        direct.Add(Scroll(*blits, from, to, client.y, blits->paints));
    }
    if (done) {
        const int notches = client.y / 2 / kWheelStep * kWheelStep;
        show(ourFrame, directFrame);
        ours.wheel = Scroll(*canvas, from, from + notches, kWheelStep, ourPaints);
        show(directFrame, ourFrame);
        direct.wheel = Scroll(*blits, from, from + notches, kWheelStep, blits->paints);
    }

    canvas->SetView(nullptr);
    delete overview;
    ourFrame->Destroy();
    directFrame->Destroy();
    Settle();
    UnloadAllLargeImages();
    GetApplication()->GetImageFactory()->PurgeUnused();
    bench::RestoreImageCaches(std::move(previous));
    return done;
}

int Run()
{
    const wxSize display = wxGetDisplaySize();
    if (display.x < kCanvas.x || display.y < kCanvas.y) {
        std::fprintf(stderr,
                     "bench_overview_scroll needs a 4K display: xvfb-run -a -s \"-screen 0 "
                     "3840x2160x24\" (this one is %d x %d)\n",
                     display.x, display.y);
        return 1;
    }
    bench::PrepareOverviewBench();
    const std::vector<std::string> distinct =
        bench::WritePhotos(bench::ScratchDir(), kDistinct, 4000, 3000);
    double ratio = 0;
    for (unsigned pages : {120u, 400u}) {
        Side ours;
        Side direct;
        if (!MeasureBook(pages, distinct, ours, direct))
            return 1;
        const std::string book = ", " + std::to_string(pages) + " pages";
        bench::PrintFigure("a screen, processor time of the GUI thread" + book,
                           ours.ThreadPerScreen() * 1000, "ms");
        bench::PrintFigure("a screen, wall time" + book, ours.WallPerScreen() * 1000, "ms");
        bench::PrintFigure("a screen drawn directly, processor time" + book,
                           direct.ThreadPerScreen() * 1000, "ms");
        bench::PrintFigure("a screen drawn directly, wall time" + book,
                           direct.WallPerScreen() * 1000, "ms");
        bench::PrintFigure("a screen in wheel notches, processor time" + book,
                           ours.wheel.thread / ours.wheel.screens * 1000, "ms");
        bench::PrintFigure("a screen in wheel notches, wall time" + book,
                           ours.wheel.wall / ours.wheel.screens * 1000, "ms");
        bench::PrintFigure("a screen in wheel notches drawn directly, processor time" + book,
                           direct.wheel.thread / direct.wheel.screens * 1000, "ms");
        bench::PrintFigure("a screen in wheel notches drawn directly, wall time" + book,
                           direct.wheel.wall / direct.wheel.screens * 1000, "ms");
        ratio = ours.ThreadPerScreen() / direct.ThreadPerScreen();
    }
    bench::PrintRatio("overview-scroll-4k-vs-blit", ratio);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    return RunOnStagedApplication(argc, argv, "bench_overview_scroll", VELLORA_STAGE_DIR, Run);
}
