// Image boxes on device contexts, in one run:
// - rotation: TransformedImageProxy::CreateImage of a 1000 x 750 product at
//   17 degrees (a rotation drag remakes it at every step) against a raw
//   wxImage::Rotate of the same picture;
// - redraw: a cached DrawImageProxy through DCContext on a memory DC against
//   a raw wxDC::DrawBitmap of the same bitmap with its mask, with the heap
//   allocations per redraw counted by a hook on malloc and operator new.
// Needs a display: run under xvfb-run.

#include "bench/BenchSupport.h"
#include "foundation/RefPtr.h"
#include "render/BuiltinObjects.h"
#include "render/DCContext.h"
#include "render/ImageMemory.h"
#include "render/MemoryDC.h"
#include "render/RotatedImageProxy.h"
#include "render/TransformedImageProxy.h"

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/init.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <new>

// ---- The allocation-counting hook -------------------------------------------

extern "C" void* __libc_malloc(size_t size);
extern "C" void* __libc_calloc(size_t count, size_t size);
extern "C" void* __libc_realloc(void* pointer, size_t size);

namespace {
std::atomic<bool> g_counting{false};
std::atomic<uint64_t> g_allocations{0};

inline void Count()
{
    if (g_counting.load(std::memory_order_relaxed))
        g_allocations.fetch_add(1, std::memory_order_relaxed);
}
} // namespace

extern "C" void* malloc(size_t size)
{
    Count();
    return __libc_malloc(size);
}

extern "C" void* calloc(size_t count, size_t size)
{
    Count();
    return __libc_calloc(count, size);
}

extern "C" void* realloc(void* pointer, size_t size)
{
    Count();
    return __libc_realloc(pointer, size);
}

// operator new goes through malloc in libstdc++, so it is counted there.

namespace {

constexpr int kWidth = 1000;
constexpr int kHeight = 750;
constexpr int kAngle = 17;

class BenchApp : public wxApp {
public:
    bool OnInit() override { return true; }
};

// A photo-like picture: soft gradients and a few bright discs.
wxImage MakePhoto(int width, int height)
{
    wxImage image(width, height, false);
    unsigned char* p = image.GetData();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const double u = double(x) / width, v = double(y) / height;
            const double disc = std::exp(-((u - 0.3) * (u - 0.3) + (v - 0.6) * (v - 0.6)) * 20);
            *p++ = (unsigned char)(40 + 150 * u + 60 * disc);
            *p++ = (unsigned char)(60 + 120 * v * (1 - u) + 70 * disc);
            *p++ = (unsigned char)(90 + 100 * (1 - v) + ((x * 7 + y * 13) % 11));
        }
    return image;
}

// A picture held in memory, served at any size.
class MemoryProxy : public ImageProxy {
public:
    explicit MemoryProxy(wxImage image) : picture_(MakeImageProduct(std::move(image))) {}
    ImagePtr CreateImage(const wxSize& size) override { return ScaleImageToSize(picture_, size); }
    bool IsOk() const override { return true; }
    wxString GetFileName() const override { return "memory"; }
    wxSize GetSize() override { return picture_->GetSize(); }
    int GetOrientation() override { return 1; }
    void Dump() override {}

private:
    ImagePtr picture_;
};

void BenchRotation(TransformedImageProxy& display, ImageProxy& wrapped)
{
    display.SetAngle(kAngle);
    display.SetCentre(wxPoint(kWidth / 2, kHeight / 2));
    const wxSize size(kWidth, kHeight);
    // The wrapped picture at the size the display asks for, made once.
    const ImagePtr source = wrapped.GetImage(wxSize(kWidth + 1, kHeight + 1));
    double ours = 1e9, raw = 1e9;
    for (int round = 0; round < 9; ++round) {
        ours = std::min(ours, bench::TimeBest(1, [&] { display.CreateImage(size); }));
        raw = std::min(raw, bench::TimeBest(1, [&] {
            wxPoint offset;
            source->Rotate(kAngle * M_PI / 180.0, wxPoint(kWidth / 2, kHeight / 2), false, &offset);
        }));
    }
    bench::PrintFigure("TransformedImageProxy::CreateImage 1000x750 at 17 degrees", ours * 1000, "ms");
    bench::PrintFigure("wxImage::Rotate of the same picture", raw * 1000, "ms");
    bench::PrintRatio("rotate-vs-wx-rotate", ours / raw);
}

void BenchRedraw(TransformedImageProxy& display)
{
    display.SetShape(FindShape("heart"));
    wxBitmap canvas(1300, 1100, wxBITMAP_SCREEN_DEPTH);
    MemoryDC dc(&canvas);
    DCContext context(&dc);
    const wxRect destination(100, 120, kWidth, kHeight);
    const wxRect source(0, 0, kWidth, kHeight);
    context.Rotate(kAngle * M_PI / 180.0, wxPoint(600, 495));
    context.DrawImageProxy(&display, source, destination); // makes and caches the bitmap
    const BitmapPtr bitmap = display.GetSubBitmap(source, destination.GetSize());
    const wxPoint at = destination.GetTopLeft() + display.GetRotationOffset();

    constexpr int kDraws = 50;
    auto ours = [&] {
        for (int i = 0; i < kDraws; ++i)
            context.DrawImageProxy(&display, source, destination);
    };
    auto raw = [&] {
        for (int i = 0; i < kDraws; ++i)
            dc.DrawBitmap(*bitmap, at, true);
    };
    auto allocations = [&](const std::function<void()>& work) {
        g_allocations = 0;
        g_counting = true;
        work();
        g_counting = false;
        return double(g_allocations.load()) / kDraws;
    };
    const double ourAllocations = allocations(ours);
    const double rawAllocations = allocations(raw);
    // Interleaved rounds, best of each: the machine's load drifts less
    // between two neighbouring batches than between two long runs.
    double ourTime = 1e9, rawTime = 1e9;
    for (int round = 0; round < 15; ++round) {
        ourTime = std::min(ourTime, bench::TimeBest(1, ours) / kDraws);
        rawTime = std::min(rawTime, bench::TimeBest(1, raw) / kDraws);
    }
    bench::PrintFigure("DrawImageProxy through DCContext, cached", ourTime * 1e6, "us per redraw");
    bench::PrintFigure("wxDC::DrawBitmap with mask", rawTime * 1e6, "us per redraw");
    bench::PrintFigure("allocations per redraw, DrawImageProxy", ourAllocations, "");
    bench::PrintFigure("allocations per redraw, DrawBitmap", rawAllocations, "");
    bench::PrintFigure("allocations per redraw added by DCContext and the proxy",
                       ourAllocations - rawAllocations, "");
    bench::PrintRatio("redraw-vs-drawbitmap", ourTime / rawTime);
}

} // namespace

int main(int argc, char** argv)
{
    setenv("NO_AT_BRIDGE", "1", 0);
    wxApp::SetInstance(new BenchApp);
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "bench_image_box needs a display; run it under xvfb-run.\n");
        return 1;
    }
    wxTheApp->CallOnInit();
    RegisterBuiltinObjects();
    {
        auto wrapped = MakeRef<MemoryProxy>(MakePhoto(kWidth, kHeight));
        auto rotated = MakeRef<RotatedImageProxy>(RefPtr<ImageProxy>(wrapped));
        auto display = MakeRef<TransformedImageProxy>(RefPtr<ImageProxy>(rotated));
        BenchRotation(*display, *rotated);
        BenchRedraw(*display);
        UnloadAllLargeImages();
    }
    wxTheApp->OnExit();
    wxEntryCleanup();
    return 0;
}
