// Page rendering: the sample page (photo box with frame shape and fade, SVG
// clip-art, three text blocks, a background and a barcode) drawn through
// AGGContext at print size, against the same primitives drawn with plain
// AGG calls into a buffer of the same size (the photo's edge fade, which
// AGG lacks, in plain code beside its filter); then repaints of a 1920 x 1080
// view through OffscreenBuffer with every product cached, counting the
// allocations each repaint makes.
//
// ratio aggcontext-vs-raw-agg: our processor time / raw AGG's, the sides in
// turns, the median of the rounds' ratios (target <= 1.2).

#include "bench/BenchSupport.h"
#include "foundation/EAN.h"
#include "render/AGGContext.h"
#include "render/AGGFonts.h"
#include "render/Gradient.h"
#include "render/Graphic.h"
#include "render/ImageLoading.h"
#include "render/ImageReference.h"
#include "render/OffscreenBuffer.h"
#include "render/TextBlock.h"
#include "render/TransformedImageProxy.h"
#include "render/VertexSink.h"
#include "tools/SamplePage.h"

#include <agg_conv_curve.h>
#include <agg_conv_transform.h>
#include <agg_image_accessors.h>
#include <agg_path_storage.h>
#include <agg_pixfmt_rgb.h>
#include <agg_rasterizer_scanline_aa.h>
#include <agg_renderer_base.h>
#include <agg_renderer_scanline.h>
#include <agg_scanline_u.h>
#include <agg_span_allocator.h>
#include <agg_span_converter.h>
#include <agg_span_image_filter_rgb.h>
#include <agg_span_interpolator_linear.h>

#include <wx/init.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <cstring>

// ---- Allocation counting ----------------------------------------------------
// glibc's allocator entry points, wrapped to count calls while counting is
// on. Sanitizer builds have their own allocator: no count there.

namespace {
// Both are constant-initialised, so allocator calls made before main's own set-up find them ready.
// They are atomic because any thread may allocate; relaxed order is enough, since neither guards
// other data.
std::atomic<bool> gCounting{false};
std::atomic<long> gAllocations{0};
} // namespace

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
// Clang tells of its sanitizers through __has_feature, GCC through the __SANITIZE_ macros tested
// below. The nested test keeps __has_feature(...) away from preprocessors that do not know it.
#define VELLORA_BENCH_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__) || defined(VELLORA_BENCH_SANITIZED)
constexpr bool kCountingAllocations = false;
#else
constexpr bool kCountingAllocations = true;

// The wrappers must forward to these names: calling malloc from within malloc would recurse
// without end.
extern "C" void* __libc_malloc(size_t);
extern "C" void* __libc_calloc(size_t, size_t);
extern "C" void* __libc_realloc(void*, size_t);

// A definition in the program takes precedence over the C library's, so operator new and the
// shared libraries are counted too. The blocks still come from glibc's heap, which is why free
// needs no counterpart here.
extern "C" void* malloc(size_t size)
{
    if (gCounting.load(std::memory_order_relaxed))
        gAllocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size);
}

extern "C" void* calloc(size_t count, size_t size)
{
    if (gCounting.load(std::memory_order_relaxed))
        gAllocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(count, size);
}

extern "C" void* realloc(void* pointer, size_t size)
{
    // One call counts as one allocation, whether the block moves, is resized in place or starts
    // from a null pointer.
    if (gCounting.load(std::memory_order_relaxed))
        gAllocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(pointer, size);
}
#endif

namespace {

// Rounds of the two sides in turn; VELLORA_BENCH_RUNS raises them for
// profiling.
int Rounds()
{
    const char* more = std::getenv("VELLORA_BENCH_RUNS");
    // The variable can raise the number but not lower it: unset, unreadable or 5 gives 9, while 40
    // gives 40.
    return std::max(9, more ? std::atoi(more) : 0);
}

// ---- The same page with plain AGG -------------------------------------------

using PixFmt = agg::pixfmt_rgb24;
using Base = agg::renderer_base<PixFmt>;

// Lets a shape write its outline straight into an AGG path, which Picture then rasterizes. It
// holds a reference, so the path must outlive the sink.
class PathSink : public VertexSink {
public:
    explicit PathSink(agg::path_storage& path) : path_(path) {}
    void AddVertex(double x, double y, unsigned command) override
    {
        // Whatever is not a move becomes a straight line; closing the polygon is left to the
        // caller.
        if (command == kMoveTo)
            path_.move_to(x, y);
        else
            path_.line_to(x, y);
    }

private:
    agg::path_storage& path_;
};

// The edge fade the photo's frame asks for, done plainly beside AGG's
// filter (AGG has none): each pixel's alpha follows a half cosine over the
// outer tenth of the picture at its faded sides. The page needs it, so the
// plain side does it too.
class RawFade {
public:
    // toImage leads from device pixels to picture pixels, and width and height are the picture's.
    // Their reciprocals turn a position into a fraction of the picture, 0 to 1 from edge to edge.
    RawFade(const agg::trans_affine& toImage, int width, int height, bool leftRight,
            bool topBottom)
        : toImage_(toImage),
          scaleX_(1.0 / width),
          scaleY_(1.0 / height),
          leftRight_(leftRight),
          topBottom_(topBottom)
    {
        // Computed once per picture, to spare a cosine for each pixel. The values rise from 0 at
        // index 0 to 255 at index 255.
        for (int i = 0; i < 256; ++i)
            table_[i] = agg::int8u((1.0 - std::cos(i * M_PI / 255.0)) * 127.5);
    }

    // agg::span_converter calls this on both of its stages, so it has to exist even with nothing
    // to prepare.
    void prepare() {}

    // Works on a span the filter has already coloured and replaces the alpha alone.
    void generate(agg::rgba8* span, int x, int y, unsigned len)
    {
        for (unsigned i = 0; i < len; ++i, ++span) {
            // Measured at the pixel's centre, hence the halves.
            double px = x + i + 0.5;
            double py = y + 0.5;
            toImage_.transform(&px, &py);
            // The distance to the closest fading edge, as a fraction of the picture. The starting
            // value of 1 stays opaque if no side fades.
            double nearest = 1.0;
            if (leftRight_) {
                const double across = px * scaleX_;
                nearest = std::min(across, 1.0 - across);
            }
            if (topBottom_) {
                const double down = py * scaleY_;
                // The smaller distance wins, so in a corner the closer edge decides.
                nearest = std::min(nearest, std::min(down, 1.0 - down));
            }
            // A tenth of the picture spans the 256 table steps, as 0.1 * 2560 = 256. In a picture
            // 1000 wide, a pixel 60 from the edge gives 0.06 * 2560 = 153 and alpha 166; one 200
            // away gives 512 and stays at 255. Points just outside the picture come out negative
            // and take entry 0.
            const int position = int(nearest * 2560.0);
            span->a = position <= 0 ? table_[0] : position <= 255 ? table_[position] : 255;
        }
    }

private:
    agg::trans_affine toImage_;
    double scaleX_;
    double scaleY_;
    bool leftRight_;
    bool topBottom_;
    agg::int8u table_[256];
};

// Draws into the image's own pixels, so the image must outlive the painter. The order of the
// members matters: pixf is built on buffer and base on pixf. Rasterizer, scanline and span memory
// are kept from one primitive to the next.
struct RawPainter {
    agg::rendering_buffer buffer;
    PixFmt pixf{buffer};
    Base base{pixf};
    agg::rasterizer_scanline_aa<> rasterizer;
    agg::scanline_u8 scanline;
    agg::span_allocator<agg::rgba8> spans;

    explicit RawPainter(wxImage& image)
    {
        // wxImage stores three bytes per pixel with no padding between rows, so the stride is the
        // width times 3.
        buffer.attach(image.GetData(), unsigned(image.GetWidth()), unsigned(image.GetHeight()),
                      image.GetWidth() * 3);
        // The base renderer took its clip box while the buffer was still empty. Attaching again
        // sets it to the image's size; without this every scanline would be clipped away.
        base.attach(pixf);
    }

    // The right and bottom edges are exclusive: x 10 with width 5 covers pixels 10 to 14 in full,
    // with no blended border.
    void Rectangle(const wxRect& r, const agg::rgba8& colour)
    {
        agg::path_storage path;
        path.move_to(r.x, r.y);
        path.line_to(r.x + r.width, r.y);
        path.line_to(r.x + r.width, r.y + r.height);
        path.line_to(r.x, r.y + r.height);
        path.close_polygon();
        rasterizer.reset();
        rasterizer.add_path(path);
        agg::render_scanlines_aa_solid(rasterizer, scanline, base, colour);
    }

    // The picture cut by the shape outline, turned about the box's centre,
    // bilinear, faded at the sides `gradient` names.
    void Picture(const wxImage& picture, const wxRect& box, double angle, Shape* shape,
                 const Gradient* gradient)
    {
        // Halved as integers, so an odd size rounds down: a box 101 wide turns about x + 50.
        const double cx = box.x + box.width / 2;
        const double cy = box.y + box.height / 2;
        // The centre is moved to the origin, turned there and moved back; in any other order the
        // picture would swing about the page's corner.
        agg::trans_affine mtx = agg::trans_affine_translation(-cx, -cy);
        mtx *= agg::trans_affine_rotation(-angle);
        mtx *= agg::trans_affine_translation(cx, cy);
        agg::path_storage path;
        PathSink sink(path);
        // The outline takes the picture's size, not the box's, so that it fits the pixels that
        // will fill it.
        shape->GenerateOutline(sink, wxRect(box.x, box.y, picture.GetWidth(), picture.GetHeight()));
        path.close_polygon();
        agg::conv_transform<agg::path_storage> mapped(path, mtx);
        // AGG asks, for each device pixel, which picture pixel belongs there, so the matrix is
        // inverted and the box's origin taken off afterwards. With angle 0, device point (box.x +
        // 10, box.y + 5) reads picture point (10, 5).
        agg::trans_affine toImage = mtx;
        toImage.invert();
        toImage *= agg::trans_affine_translation(-box.x, -box.y);
        agg::span_interpolator_linear<> interpolator(toImage);
        // The cast is needed because AGG's buffer takes a writable pointer; the filter just reads
        // from it.
        agg::rendering_buffer source(const_cast<unsigned char*>(picture.GetData()),
                                     unsigned(picture.GetWidth()), unsigned(picture.GetHeight()),
                                     picture.GetWidth() * 3);
        PixFmt sourcePixels(source);
        // Bilinear filtering also reads neighbours beyond the border. This accessor repeats the
        // edge pixels there, so no foreign colour bleeds in.
        agg::image_accessor_clone<PixFmt> accessor(sourcePixels);
        agg::span_image_filter_rgb_bilinear<agg::image_accessor_clone<PixFmt>,
                                            agg::span_interpolator_linear<>>
            filter(accessor, interpolator);
        rasterizer.reset();
        rasterizer.add_path(mapped);
        // Without a gradient, or with one that names no side, the fade stage is left out and costs
        // nothing.
        const int sides = gradient ? gradient->GetSides() : 0;
        if (sides == 0) {
            agg::render_scanlines_aa(rasterizer, scanline, base, spans, filter);
            return;
        }
        RawFade fade(toImage, picture.GetWidth(), picture.GetHeight(),
                     (sides & (Gradient::kLeft | Gradient::kRight)) != 0,
                     (sides & (Gradient::kTop | Gradient::kBottom)) != 0);
        // The filter runs first and the fade second on each span; the other way round the filter
        // would overwrite the faded alpha.
        agg::span_converter<decltype(filter), RawFade> faded(filter, fade);
        agg::render_scanlines_aa(rasterizer, scanline, base, spans, faded);
    }

    void Text(const wxString& face, int points, double x, double y, const wxString& text,
              const agg::rgba8& colour)
    {
        // Held to the end of the method, because the selected font and the current glyph belong to
        // the shared font manager.
        AGGFontLock lock = LockAGGFonts();
        SelectAGGFont(face, points, false, false);
        AGGFontManager& fonts = GetAGGFontManager();
        // y is the top of the line, while glyph outlines are placed by their baseline.
        const double baseline = y + fonts.GetAscender();
        double pen = x;
        for (wxUniChar c : text) {
            const AGGGlyph* glyph = fonts.GetGlyph(c.GetValue());
            // A character without a glyph is skipped and leaves no gap, as the pen does not move.
            if (!glyph)
                continue;
            // Flattens the curves of the glyph just fetched into line segments, which is what the
            // rasterizer takes. The adaptor has to be read before the next GetGlyph.
            agg::conv_curve<AGGFontManager::PathAdaptor> curves(fonts.GetPathAdaptor());
            agg::trans_affine place = agg::trans_affine_translation(pen, baseline);
            agg::conv_transform<agg::conv_curve<AGGFontManager::PathAdaptor>> mapped(curves,
                                                                                      place);
            rasterizer.reset();
            rasterizer.add_path(mapped);
            agg::render_scanlines_aa_solid(rasterizer, scanline, base, colour);
            // The pen keeps its fractions, so rounding does not build up along the line.
            pen += glyph->advance_x;
        }
    }
};

// Draws from back to front: background, photo, clip-art, text, barcode. Each entry of `wrapped` is
// one text block with its lines already broken by '\n'; page must have been placed, as ToDevice
// and GetScale depend on it.
void DrawRaw(wxImage& image, SamplePage& page, const std::vector<wxString>& wrapped)
{
    RawPainter raw(image);
    raw.Rectangle(page.GetDrawnRect(), agg::rgba8(250, 246, 236));

    const wxRect box = page.ToDevice(SamplePage::PhotoBox());
    TransformedImageProxy* display = page.Photo().GetDisplay();
    const wxRect crop = page.Photo().ComputeCropRect(box.GetSize(), display->GetSize());
    // Requested at the box's size because Picture's matrix turns and moves but does not scale.
    const ImagePtr picture = display->GetShapedSubImage(crop, box.GetSize());
    raw.Picture(*picture, box, SamplePage::PhotoAngle(), display->GetShape(),
                display->GetGradient());

    // The clip-art's own Draw does the work on this side too, so its cost is part of the plain
    // time. The identity matrix leaves it unturned.
    page.ClipArt().Draw(image, page.ToDevice(SamplePage::ClipArtBox()), 255,
                        ShapeMatrix{1, 0, 0, 1, 0, 0});

    // At scale 1 this is 34.375, rounded to 34. Lines then stand 34 * 96 / 72 = 45.33 pixels
    // apart, so the third one starts 90.67 below the top of its box.
    const int textPoints = int(std::lround(11 * 300 / 96.0 * page.GetScale()));
    for (size_t i = 0; i < wrapped.size(); ++i) {
        const wxRect r = page.ToDevice(SamplePage::TextBox(int(i)));
        int line = 0;
        wxString rest = wrapped[i];
        while (!rest.empty()) {
            // With no '\n' left, BeforeFirst gives the whole rest and AfterFirst an empty string,
            // which ends the loop. An empty line within the text still takes up its height.
            const wxString text = rest.BeforeFirst('\n');
            rest = rest.AfterFirst('\n');
            raw.Text(wxS("dejavu serif"), textPoints, r.x, r.y + line * textPoints * 96 / 72.0,
                     text, agg::rgba8(30, 30, 40));
            ++line;
        }
    }

    const wxRect bars = page.ToDevice(SamplePage::BarcodeBox());
    const wxString pattern = page.Barcode().GetPattern();
    const int modules = int(pattern.length());
    // Room kept free under the bars for the digits; at scale 1 it is 40 * 96 / 72 * 1.2 = 64
    // pixels.
    const int textHeight = int(std::lround(40 * page.GetScale() * 96 / 72.0 * 1.2));
    // Each bar's left edge is rounded from its index rather than summed up. With 95 modules on 300
    // pixels, module 50 starts at 158, where adding rounded widths of 3 would have reached just
    // 150.
    for (int i = 0; i < modules; ++i)
        if (pattern[i] == '#')
            raw.Rectangle(wxRect(bars.x + int(std::lround(double(i) * bars.width / modules)), bars.y,
                                 int(std::lround(double(bars.width) / modules)),
                                 bars.height - textHeight),
                          agg::rgba8(0, 0, 0));
    const wxString digits = page.Barcode().GetText(true);
    // The digits share the width evenly, each starting at its own fraction of it, whatever its
    // advance.
    for (size_t i = 0; i < digits.length(); ++i)
        raw.Text(wxS("dejavu sans"), int(std::lround(40 * page.GetScale())),
                 bars.x + double(i) * bars.width / double(digits.length()),
                 bars.y + bars.height - textHeight, wxString(digits[i]), agg::rgba8(0, 0, 0));
}

} // namespace

int main()
{
    // Must live until main returns, since the images, fonts and contexts below rely on an
    // initialised wxWidgets.
    wxInitializer wx;
    InstallImageHandlers();
    if (!LoadSampleFonts()) {
        std::printf("the DejaVu fonts are missing (fonts-dejavu-core)\n");
        return 1;
    }
    const std::string folder = bench::ScratchDir();
    SamplePage page(wxString::FromUTF8(folder.c_str()), wxSize(3000, 2000), 3);

    // Print size: A4 at 300 dpi.
    const wxSize print = SamplePage::kSize;
    wxImage ours(print.x, print.y, true);
    wxImage raw(print.x, print.y, true);
    // Placing comes before any drawing: both sides take their device rectangles and the scale from
    // it.
    page.Place(wxRect(0, 0, print.x, print.y));
    {
        // Warm the caches both sides use (decoded photo, shaped cut-out,
        // glyphs) and take the wrapped lines for the plain side.
        AGGContext context(&ours, wxRect(0, 0, print.x, print.y));
        page.Render(context, RenderPass::kOutput);
    }
    std::vector<wxString> wrapped;
    {
        AGGContext context(&ours, wxRect(0, 0, print.x, print.y));
        // Wrapping uses the page's unscaled units, box and font size alike. It happens once,
        // outside the timing, so the plain side does not pay for finding line breaks.
        context.SetFont(wxS("dejavu serif"), int(std::lround(11 * 300 / 96.0)), 90, 400, false);
        for (int i = 0; i < 3; ++i) {
            TextBlock block;
            block.SetText(SamplePage::TextOf(i));
            wrapped.push_back(block.GetWrappedText(context, SamplePage::TextBox(i).GetSize()));
        }
    }
    // Processor time of this thread, the sides in turns; the median of the
    // rounds' ratios.
    const std::vector<std::vector<double>> times = bench::TimeInTurns(
        Rounds(), {[&] {
                       // The context is built anew in each round, just as DrawRaw builds its
                       // painter, so both sides include their set-up.
                       AGGContext context(&ours, wxRect(0, 0, print.x, print.y));
                       page.Render(context, RenderPass::kOutput);
                   },
                   [&] { DrawRaw(raw, page, wrapped); }});
    // The lists in `times` follow the order of the two lambdas: 0 is AGGContext, 1 plain AGG.
    bench::PrintFigure("page at 2480 x 3508 through AGGContext", bench::Median(times[0]) * 1000,
                       "ms");
    bench::PrintFigure("same primitives with plain AGG", bench::Median(times[1]) * 1000, "ms");
    bench::PrintRatio("aggcontext-vs-raw-agg", bench::MedianRatio(times[0], times[1]));

    // Repaints of a 1920 x 1080 view with everything cached.
    OffscreenBuffer buffer;
    const wxRect view(0, 0, 1920, 1080);
    // The new placement changes the scale, so products cached at print size do not serve here. The
    // two renders that follow fill the caches for this view before counting starts.
    page.Place(wxRect(20, 20, 1880, 1040));
    page.Render(*buffer.GetContext(view, *wxLIGHT_GREY), RenderPass::kPreview);
    page.Render(*buffer.GetContext(view, *wxLIGHT_GREY), RenderPass::kPreview);
    const int kRepaints = 20;
    // Cleared before the flag goes up, so the warm-up is not part of the count.
    gAllocations = 0;
    gCounting = true;
    // The time is that of the best run, whereas the allocations add up over the whole section and
    // are divided by kRepaints when printed.
    const double repaint = bench::TimeBest(kRepaints, [&] {
        page.Render(*buffer.GetContext(view, *wxLIGHT_GREY), RenderPass::kPreview);
    });
    gCounting = false;
    bench::PrintFigure("repaint of 1920 x 1080 through OffscreenBuffer", repaint * 1000, "ms");
    // Saved here because the counter is cleared again for the second measurement.
    const long pageAllocations = gAllocations;

    // The context and the buffer alone: paths, text and an image on a
    // repaint of the same rectangle.
    const wxString label = wxS("Seite 12");
    // Strings and picture are made ahead of the lambda, so that building them is not counted as
    // part of a repaint.
    const wxString face = wxS("dejavu sans");
    const wxImage picture(400, 300, true);
    auto paintPrimitives = [&] {
        AGGContext* context = buffer.GetContext(view, *wxLIGHT_GREY);
        context->Clear(*wxWHITE);
        context->SetBrush(*wxBLUE);
        context->SetPen(*wxBLACK, 2, wxJOIN_MITER, wxCAP_BUTT);
        context->DrawRectangle(wxRect(100, 100, 300, 200));
        context->SetFont(face, 24, 90, 400, false);
        context->DrawText(wxPoint(120, 120), label);
        context->DrawImage(wxPoint(500, 100), picture);
    };
    // One uncounted pass first, so that glyphs and buffers needed for the first time do not show
    // up in the average.
    paintPrimitives();
    gAllocations = 0;
    gCounting = true;
    for (int i = 0; i < kRepaints; ++i)
        paintPrimitives();
    gCounting = false;
    // In a sanitizer build the counter never moves, and printing its 0 would look like a result.
    if (kCountingAllocations) {
        bench::PrintFigure("allocations per page repaint", double(pageAllocations) / kRepaints,
                           "");
        bench::PrintFigure("allocations per repaint in AGGContext and OffscreenBuffer",
                           double(gAllocations) / kRepaints, "");
    } else {
        std::printf("allocations: not counted in sanitizer builds\n");
    }
    // Covers the whole process, not just the repaints: the two print-size images alone hold 2480 *
    // 3508 * 3 = 26,099,520 bytes each.
    bench::PrintFigure("peak memory", double(bench::PeakResidentKiB()) / 1024.0, "MB");
    return 0;
}
