// The repaint of the spread editor: an "A4 hoch" spread with 20 photo boxes
// whose pictures are already decoded at display size, drawn at 1600 x 1000
// into a memory DC by the editor view (placing, rendering through caption
// band, guides and selection, the blit), beside plain AGG filling a buffer
// of the same size with the same 20 pictures and blitting it to the same
// DC. Both sides start from the same pictures:
// (a) a repaint at the same zoom, where our proxies hold the pictures at box
//     size from the paint before and plain AGG copies pictures it scaled to
//     box size beforehand: ratio editor-repaint-vs-raw-agg;
// (b) the first paint after a zoom change (the canvas at 1600 x 1000 and at
//     nine tenths, in turn), where both scale the 20 pictures from display
//     size into the boxes' new rectangles: a figure.
// Needs a display (xvfb-run).

#include "shell/Application.h"
#include "bench/BenchSupport.h"
#include "editor/EditLayoutView.h"
#include "editor/EditorDecoratorStack.h"
#include "editor/FacingNavigation.h"
#include "editor/FacingPageNumberLegend.h"
#include "editor/HorizontalLegendDecorator.h"
#include "editor/SelectionDecorator.h"
#include "document/BookDocument.h"
#include "document/BookEditor.h"
#include "model/BookFactory.h"
#include "model/BookRoot.h"
#include "model/ElementContainer.h"
#include "model/FacingPages.h"
#include "model/ImageElement.h"
#include "render/PreshrinkImageProxyFactory.h"
#include "render/RotatedImageProxy.h"
#include "tests/support/ImageFixtures.h"
#include "tests/support/StagedApplication.h"

#include <agg2/agg_image_accessors.h>
#include <agg2/agg_pixfmt_rgb.h>
#include <agg2/agg_rasterizer_scanline_aa.h>
#include <agg2/agg_renderer_base.h>
#include <agg2/agg_renderer_scanline.h>
#include <agg2/agg_rendering_buffer.h>
#include <agg2/agg_scanline_u.h>
#include <agg2/agg_span_allocator.h>
#include <agg2/agg_span_image_filter_rgb.h>
#include <agg2/agg_span_interpolator_linear.h>
#include <wx/dcmemory.h>
#include <wx/init.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <vector>

namespace {

// Runs per side in each of the three rounds.
constexpr int kRuns = 10;
const wxSize kCanvas(1600, 1000);

struct Photo {
    Element* box;
    wxImage picture; // decoded at display size
};

// The picture scaled into `target` of the buffer, bilinear, as AGG does it
// without any of the product's layers.
void DrawScaled(agg::rendering_buffer& buffer, const wxImage& picture, const wxRect& target)
{
    using PixelFormat = agg::pixfmt_rgb24;
    PixelFormat pixels(buffer);
    agg::renderer_base<PixelFormat> base(pixels);
    agg::rendering_buffer source(const_cast<unsigned char*>(picture.GetData()), picture.GetWidth(),
                                 picture.GetHeight(), picture.GetWidth() * 3);
    PixelFormat sourcePixels(source);
    agg::image_accessor_clone<PixelFormat> accessor(sourcePixels);
    agg::trans_affine toTarget = agg::trans_affine_scaling(double(target.width) / picture.GetWidth(),
                                                           double(target.height) / picture.GetHeight());
    toTarget *= agg::trans_affine_translation(target.x, target.y);
    toTarget.invert();
    agg::span_interpolator_linear<> interpolator(toTarget);
    agg::span_image_filter_rgb_bilinear<decltype(accessor), decltype(interpolator)> filter(accessor,
                                                                                          interpolator);
    agg::span_allocator<agg::rgba8> allocator;
    agg::rasterizer_scanline_aa<> rasterizer;
    agg::scanline_u8 scanline;
    rasterizer.move_to_d(target.x, target.y);
    rasterizer.line_to_d(target.x + target.width, target.y);
    rasterizer.line_to_d(target.x + target.width, target.y + target.height);
    rasterizer.line_to_d(target.x, target.y + target.height);
    agg::render_scanlines_aa(rasterizer, scanline, base, allocator, filter);
}

int Run()
{
    auto* app = static_cast<Application*>(wxTheApp);
    if (!FillApplicationFromStage(*app, wxString::FromUTF8(VELLORA_STAGE_DIR))) {
        std::fprintf(stderr, "the staged installation cannot be read: build client-data\n");
        return 1;
    }
    const std::string scratch = bench::ScratchDir();
    BookDocument document;
    document.SetCommandProcessor(document.OnCreateCommandProcessor());
    RefPtr<Book> made = app->GetBookFactory()->CreateBook("A4 hoch", "", "Hardcover", 24);
    if (!made) {
        std::fprintf(stderr, "no \"A4 hoch\" photo book in the staged formats\n");
        return 1;
    }
    Book* book = made.release();
    document.SetBook(book);

    auto* navigation = new FacingNavigation(book);
    navigation->SetView(1);
    auto* stack = new EditorDecoratorStack(std::make_unique<BookEditor>(&document));
    stack->Push(std::make_unique<HorizontalLegendDecorator>(new FacingPageNumberLegend(navigation)));
    stack->Push(std::make_unique<SelectionDecorator>(stack->GetEditor()));
    EditLayoutView view(stack);
    view.SetNavigation(navigation);
    auto* spread = dynamic_cast<FacingPages*>(view.GetCurrentNode());
    if (!spread || !spread->GetContainer()) {
        std::fprintf(stderr, "the spread has no box container\n");
        return 1;
    }

    // Twenty photos in a grid of 5 x 4 over both pages.
    const wxSize size = spread->GetSize();
    const int w = size.x / 5, h = size.y / 4;
    std::vector<Photo> photos;
    for (int i = 0; i < 20; ++i) {
        const std::string path = scratch + "foto-" + std::to_string(i) + ".jpg";
        std::ofstream(path, std::ios::binary) << fixtures::MakePhotoJpeg(1600, 1200, uint32_t(i + 1));
        auto box = std::make_unique<ImageElement>(book->GetRoot(), (i % 5) * w + w / 10, (i / 5) * h + h / 10,
                                                  w * 8 / 10, h * 8 / 10);
        const wxString file = wxString::FromUTF8(path);
        box->GetReference().SetSource(MakeRef<RotatedImageProxy>(book->CreateImageProxy(file, file)));
        Element* added = spread->GetContainer()->AddElement(std::move(box));
        wxImage picture(file);
        const wxSize display = PreshrinkImageProxyFactory::GetDisplayPreshrinkSize();
        if (picture.GetWidth() > display.x || picture.GetHeight() > display.y) {
            const double f = std::min(double(display.x) / picture.GetWidth(), double(display.y) / picture.GetHeight());
            picture.Rescale(int(picture.GetWidth() * f), int(picture.GetHeight() * f), wxIMAGE_QUALITY_BILINEAR);
        }
        photos.push_back({added, picture});
    }

    wxBitmap bitmap(kCanvas.x, kCanvas.y, 24);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    // Two zoom levels: the canvas at full size and at nine tenths.
    const wxRect areas[2] = {wxRect(wxPoint(0, 0), kCanvas),
                             wxRect(0, 0, kCanvas.x * 9 / 10, kCanvas.y * 9 / 10)};
    // Where the boxes lie at each zoom, for the reference.
    std::vector<wxRect> rects[2];
    for (int zoom = 0; zoom < 2; ++zoom) {
        view.DrawPage(&dc, areas[zoom]);
        for (const Photo& photo : photos)
            rects[zoom].push_back(photo.box->GetDrawnRect());
    }
    // The first zoom's pictures, scaled once, as the proxies keep them.
    std::vector<wxImage> prescaled;
    for (size_t i = 0; i < photos.size(); ++i) {
        const wxRect& rect = rects[0][i];
        wxImage scaled(rect.width, rect.height, false);
        agg::rendering_buffer buffer(scaled.GetData(), rect.width, rect.height, rect.width * 3);
        DrawScaled(buffer, photos[i].picture, wxRect(0, 0, rect.width, rect.height));
        prescaled.push_back(scaled);
    }

    // Draws on the reference's canvas for `zoom` and blits it.
    wxImage canvas(kCanvas.x, kCanvas.y, false);
    auto drawReference = [&](int zoom, const std::function<void(agg::rendering_buffer&)>& draw) {
        const wxSize size = areas[zoom].GetSize();
        if (canvas.GetSize() != size)
            canvas.Create(size.x, size.y, false);
        unsigned char* pixels = canvas.GetData();
        std::fill(pixels, pixels + size_t(size.x) * size.y * 3, 255);
        agg::rendering_buffer buffer(pixels, size.x, size.y, size.x * 3);
        draw(buffer);
        dc.DrawBitmap(wxBitmap(canvas, -1), 0, 0, false);
    };

    // (a) A repaint at the same zoom: our proxies hold the pictures at box
    // size from the paint before; the reference copies its pre-scaled ones.
    auto oursRepaint = [&] { view.DrawPage(&dc, areas[0]); };
    auto referenceRepaint = [&] {
        drawReference(0, [&](agg::rendering_buffer& buffer) {
            agg::pixfmt_rgb24 pixels(buffer);
            agg::renderer_base<agg::pixfmt_rgb24> base(pixels);
            for (size_t i = 0; i < prescaled.size(); ++i) {
                agg::rendering_buffer source(prescaled[i].GetData(), prescaled[i].GetWidth(),
                                             prescaled[i].GetHeight(), prescaled[i].GetWidth() * 3);
                base.copy_from(source, nullptr, rects[0][i].x, rects[0][i].y);
            }
        });
    };
    // (b) The first paint after a zoom change: both scale the 20 pictures
    // from display size into the boxes' new rectangles. Each run paints the
    // other zoom first, untimed.
    int zoom = 0;
    auto oursAfterZoom = [&] { view.DrawPage(&dc, areas[zoom]); };
    auto referenceAfterZoom = [&] {
        drawReference(zoom, [&](agg::rendering_buffer& buffer) {
            for (size_t i = 0; i < photos.size(); ++i)
                DrawScaled(buffer, photos[i].picture, rects[zoom][i]);
        });
    };
    auto afterZoomChange = [&](const std::function<void()>& work) {
        double best = 1e9;
        for (int run = 0; run < kRuns; ++run) {
            zoom = 1 - zoom;
            view.DrawPage(&dc, areas[1 - zoom]);
            const auto start = std::chrono::steady_clock::now();
            work();
            const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
            best = std::min(best, took.count());
        }
        return best;
    };

    // The sides take turns, three rounds; the best of each counts.
    oursRepaint();
    double ours = 1e9, reference = 1e9, oursZoom = 1e9, referenceZoom = 1e9;
    for (int round = 0; round < 3; ++round) {
        ours = std::min(ours, bench::TimeBest(kRuns, oursRepaint));
        reference = std::min(reference, bench::TimeBest(kRuns, referenceRepaint));
        oursZoom = std::min(oursZoom, afterZoomChange(oursAfterZoom));
        referenceZoom = std::min(referenceZoom, afterZoomChange(referenceAfterZoom));
    }
    bench::PrintFigure("editor view DrawPage, repaint", ours * 1000, "ms");
    bench::PrintFigure("plain AGG, 20 pre-scaled pictures copied and the blit", reference * 1000,
                       "ms");
    bench::PrintFigure("editor view DrawPage after a zoom change", oursZoom * 1000, "ms");
    bench::PrintFigure("plain AGG, 20 pictures scaled from display size and the blit",
                       referenceZoom * 1000, "ms");
    bench::PrintFigure("after a zoom change, ours against plain AGG (figure only)",
                       oursZoom / referenceZoom, "");
    bench::PrintRatio("editor-repaint-vs-raw-agg", ours / reference);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string dataHome = bench::ScratchDir() + "data/";
    setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
    setenv("NO_AT_BRIDGE", "1", 0);
    wxApp::SetInstance(new Application);
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "bench_editor_repaint needs a display: run it under xvfb-run\n");
        return 1;
    }
    const int result = Run();
    wxEntryCleanup();
    return result;
}
