// Wheel scrolling the page overview of a large photo book once every
// thumbnail is ready, timed at the screen: after each step the bench waits
// for the display server to have carried out everything sent (a round trip
// to it), so what the server does with the pictures (copying, enlarging,
// compositing; a software one under xvfb, as on virtual machines and remote
// desktops) counts, not only the designer's own paint.
//
// The books: "A4 hoch" hardcovers of 120 and 400 pages, two 12-megapixel
// photos a page, on the designer's own canvas with the image caches of the
// canvas's screen; first every screen is painted until complete, as by a
// user who has looked through the book once.
//
// Timed: a screen of wheel notches (the toolkit scrolls 3 lines of the
// canvas's 10-pixel unit per notch) from the middle of the book, in a
// maximised window of a 4K screen (a canvas of 3840 x 2100) and of a full-HD
// one (1920 x 1050). Beside it, the same number of steps in a bare window of
// the same size that puts a picture of the screen's pixels, made beforehand
// at the window's device size, to the window at each step, also waited for:
// what showing that screen costs at the least. The sides run in turns; the
// medians count. Printed beside: the designer's and the display server's
// processor time a screen, and the peak memory.
// ratio overview-scroll-4k-vs-blit: the 400-page book at 4K, our wall time
// a screen against the bare window's (target 1.5).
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
#include "model/PrintableArea.h"
#include "render/ImageMemory.h"
#include "render/ImageProxyFactory.h"
#include "render/PreshrinkImageProxyFactory.h"

#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/utils.h>

#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kDistinct = 8;
constexpr int kPhotosPerPage = 2;
const wxSize k4K(3840, 2100);
const wxSize kFullHD(1920, 1050);
// Passes per side; VELLORA_BENCH_RUNS raises them for profiling.
constexpr int kPasses = 3;
// What one wheel notch scrolls.
constexpr int kWheelStep = 3 * PageEditor::kScrollUnit;

int PassesPerSide()
{
    const char* more = std::getenv("VELLORA_BENCH_RUNS");
    return std::max(kPasses, more ? std::atoi(more) : 0);
}


std::string ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// The process id of the Xvfb serving DISPLAY; -1 when there is none here.
long FindDisplayServer()
{
    const char* display = std::getenv("DISPLAY");
    if (!display)
        return -1;
    std::string wanted(display);
    wanted = wanted.substr(0, wanted.find('.'));
    DIR* proc = opendir("/proc");
    if (!proc)
        return -1;
    long found = -1;
    while (dirent* entry = readdir(proc)) {
        const long pid = std::atol(entry->d_name);
        if (pid <= 0)
            continue;
        const std::string line = ReadFile("/proc/" + std::to_string(pid) + "/cmdline");
        std::vector<std::string> words;
        for (size_t at = 0; at < line.size();) {
            const size_t end = std::min(line.find('\0', at), line.size());
            words.push_back(line.substr(at, end - at));
            at = end + 1;
        }
        if (words.empty() || words[0].size() < 4 ||
            words[0].compare(words[0].size() - 4, 4, "Xvfb") != 0)
            continue;
        if (std::find(words.begin(), words.end(), wanted) != words.end()) {
            found = pid;
            break;
        }
    }
    closedir(proc);
    return found;
}

// The processor time (user and system) of the display server this bench
// draws on; -1 when it cannot be read.
double DisplaySeconds()
{
    static const long pid = FindDisplayServer();
    if (pid < 0)
        return -1;
    const std::string text = ReadFile("/proc/" + std::to_string(pid) + "/stat");
    const size_t close = text.rfind(')');
    if (close == std::string::npos)
        return -1;
    // After the name: the state, then utime and stime as the 12th and 13th.
    std::vector<std::string> fields;
    for (size_t at = close + 2; at < text.size() && fields.size() < 13;) {
        const size_t end = std::min(text.find(' ', at), text.size());
        fields.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    if (fields.size() < 13)
        return -1;
    const double ticks = double(sysconf(_SC_CLK_TCK));
    return (std::atof(fields[11].c_str()) + std::atof(fields[12].c_str())) / ticks;
}


// A window that puts one picture of its own size to the screen at each
// paint: a bitmap made beforehand at the window's device size, copied 1:1.
class ScreenPicture : public wxWindow {
public:
    ScreenPicture(wxWindow* parent, const wxBitmap& picture)
        : wxWindow(parent, wxID_ANY), picture_(picture)
    {
        SetBackgroundStyle(wxBG_STYLE_PAINT);
        Bind(wxEVT_PAINT, &ScreenPicture::OnPaint, this);
    }

    int paints = 0;

private:
    void OnPaint(wxPaintEvent&)
    {
        ++paints;
        wxPaintDC dc(this);
        dc.DrawBitmap(picture_, 0, 0, false);
    }

    wxBitmap picture_;
};

struct Pass {
    double wall = 0;
    double designer = 0;
    double display = 0;
};

struct Side {
    std::vector<double> wall;
    std::vector<double> designer;
    std::vector<double> display;

    void Add(const Pass& pass)
    {
        wall.push_back(pass.wall);
        designer.push_back(pass.designer);
        display.push_back(pass.display);
    }
};

void Settle()
{
    for (int i = 0; i < 10; ++i)
        wxTheApp->Yield(true);
    bench::WaitForDisplay();
}

// Waits for the paint a step asked for, then for the display.
void WaitForPaint(const int& paints, int before)
{
    while (paints == before) {
        wxTheApp->Yield(true);
        if (paints == before)
            wxMilliSleep(1);
    }
    bench::WaitForDisplay();
}

// Scrolls the canvas to `top` as a wheel notch does and waits until the
// display shows it.
void ScrollTo(wxScrolledWindow& canvas, int top, const int& paints)
{
    const int before = paints;
    int x = 0;
    int y = 0;
    canvas.GetViewStart(&x, &y);
    canvas.Scroll(0, top / PageEditor::kScrollUnit);
    int now = 0;
    canvas.GetViewStart(&x, &now);
    // Already there (the end of the book): painted all the same.
    if (now == y)
        canvas.Refresh(false);
    canvas.Update();
    WaitForPaint(paints, before);
}

template <typename Step>
Pass Time(int steps, Step step)
{
    const double designerStart = bench::ProcessSeconds();
    const double displayStart = DisplaySeconds();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < steps; ++i)
        step(i);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    Pass pass;
    pass.wall = took.count();
    pass.designer = bench::ProcessSeconds() - designerStart;
    pass.display = displayStart < 0 ? -1 : DisplaySeconds() - displayStart;
    return pass;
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
                                                      overview.GetThumbnailPixels(i), background))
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

struct Figures {
    Side ours;
    Side bare;
    double screens = 0;
};

wxFrame* MakeFrame(const char* title, const wxSize& client)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, title, wxPoint(0, 0), wxDefaultSize);
    frame->SetClientSize(client);
    return frame;
}

bool MeasureBook(unsigned pages, const wxSize& size, const std::vector<std::string>& distinct,
                 Figures& figures)
{
    std::unique_ptr<PreshrinkImageProxyFactory> previous = bench::UseImageCachesOf(size.x);
    const std::string folder = bench::ScratchDir() + "buch-" + std::to_string(pages) + "-" +
                               std::to_string(size.x) + "/";
    RefPtr<Book> book = bench::MakePhotoBook(pages, folder, distinct, kPhotosPerPage);
    if (!book) {
        std::fprintf(stderr, "the %u-page book could not be made\n", pages);
        bench::RestoreImageCaches(std::move(previous));
        return false;
    }

    wxFrame* ourFrame = MakeFrame("overview", size);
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
    const auto firstStart = std::chrono::steady_clock::now();
    FirstPass(*canvas, *overview, height, ourPaints);
    const std::chrono::duration<double> first = std::chrono::steady_clock::now() - firstStart;

    // A screen's notches from the middle of the book.
    const int middle = (height / 2) / kWheelStep * kWheelStep;
    const int steps = client.y / kWheelStep;
    const int from = std::max(0, std::min(middle, height - client.y - steps * kWheelStep)) /
                     kWheelStep * kWheelStep;

    const ThumbnailCache& kept = overview->GetThumbnailCache();
    const wxSize thumbnail = overview->GetThumbnailPixels(0);
    const wxSize keptSize = kept.KeptSize(thumbnail, overview->GetThumbnailCount());
    std::printf("%u pages on %d x %d (scale %.0f): %d spreads, thumbnails %d x %d kept at "
                "%d x %d, %.1f MB; first pass %.1f s\n",
                pages, client.x, client.y, canvas->GetContentScaleFactor(),
                overview->GetThumbnailCount(), thumbnail.x, thumbnail.y, keptSize.x, keptSize.y,
                double(kept.GetBytes()) / 1e6, first.count());
    std::fflush(stdout);

    // The screen's pixels at the window's device size, as the overview
    // shows them where the timed scroll starts.
    ScrollTo(*canvas, from, ourPaints);
    const double scale = canvas->GetContentScaleFactor();
    wxBitmap picture;
    picture.CreateWithDIPSize(client, scale, 24);
    {
        wxMemoryDC dc(picture);
        dc.SetBackground(wxBrush(canvas->GetBackgroundColour()));
        dc.Clear();
        dc.SetDeviceOrigin(0, -from);
        overview->OnDraw(&dc);
    }
    wxFrame* bareFrame = MakeFrame("bare", size);
    auto* bare = new ScreenPicture(bareFrame, picture);
    bare->SetClientSize(client);

    auto show = [&](wxFrame* frame, wxFrame* other) {
        other->Hide();
        frame->Show();
        Settle();
    };
    for (int i = 0; i < PassesPerSide(); ++i) {
        show(ourFrame, bareFrame);
        ScrollTo(*canvas, from, ourPaints);
        figures.ours.Add(Time(steps, [&](int step) {
            ScrollTo(*canvas, from + (step + 1) * kWheelStep, ourPaints);
        }));
        show(bareFrame, ourFrame);
        figures.bare.Add(Time(steps, [&](int) {
            const int before = bare->paints;
            bare->Refresh(false);
            bare->Update();
            WaitForPaint(bare->paints, before);
        }));
    }
    figures.screens = double(steps * kWheelStep) / client.y;

    canvas->SetView(nullptr);
    delete overview;
    ourFrame->Destroy();
    bareFrame->Destroy();
    Settle();
    UnloadAllLargeImages();
    GetApplication()->GetImageFactory()->PurgeUnused();
    bench::RestoreImageCaches(std::move(previous));
    return true;
}

void PrintSide(const std::string& what, const Side& side, double screens)
{
    bench::PrintFigure(what + ", wall time a screen", bench::Median(side.wall) / screens * 1000,
                       "ms");
    bench::PrintFigure(what + ", the bench's processor time a screen",
                       bench::Median(side.designer) / screens * 1000, "ms");
    const double display = bench::Median(side.display);
    if (display >= 0)
        bench::PrintFigure(what + ", the display server's processor time a screen",
                           display / screens * 1000, "ms");
}

int Run()
{
    const wxSize display = wxGetDisplaySize();
    if (display.x < k4K.x || display.y < k4K.y) {
        std::fprintf(stderr,
                     "bench_overview_scroll needs a 4K display: xvfb-run -a -s \"-screen 0 "
                     "3840x2160x24\" (this one is %d x %d)\n",
                     display.x, display.y);
        return 1;
    }
    bench::PrepareOverviewBench();
    const std::vector<std::string> distinct =
        bench::WritePhotos(bench::ScratchDir(), kDistinct, 4000, 3000);
    struct Measure {
        unsigned pages;
        wxSize size;
        const char* name;
    };
    const Measure kMeasures[] = {
        {120, k4K, "4K"},
        {400, k4K, "4K"},
        {400, kFullHD, "full HD"},
    };
    double ratio = 0;
    double screen4K = 0;
    for (const Measure& m : kMeasures) {
        Figures figures;
        if (!MeasureBook(m.pages, m.size, distinct, figures))
            return 1;
        const std::string book = std::to_string(m.pages) + " pages, " + m.name;
        PrintSide("wheel scrolling, " + book, figures.ours, figures.screens);
        PrintSide("the screen's picture put as often, " + book, figures.bare, figures.screens);
        const double ours = bench::Median(figures.ours.wall) / figures.screens;
        const double bare = bench::Median(figures.bare.wall) / figures.screens;
        bench::PrintFigure("ratio to the screen's picture, " + book, ours / bare, "");
        if (m.pages == 400 && m.size == k4K) {
            ratio = ours / bare;
            screen4K = ours;
        }
        if (m.pages == 400 && m.size == kFullHD && ours > 0)
            bench::PrintFigure("a 4K screen against a full-HD screen, 400 pages",
                               screen4K / ours, "");
        std::fflush(stdout);
    }
    bench::PrintFigure("peak memory", double(bench::PeakResidentKiB()) / 1024.0, "MB");
    bench::PrintRatio("overview-scroll-4k-vs-blit", ratio);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    return RunOnStagedApplication(argc, argv, "bench_overview_scroll", VELLORA_STAGE_DIR, Run);
}
