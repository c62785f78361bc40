// Renders every built-in frame shape for review: for two sizes, the alpha
// mask that cuts photos (white inside, black outside) and the flattened
// outline (red, with its vertices in blue) over the mask in grey.
// Usage: vellora-shape-sheet <output folder>
// Writes <key>-<width>x<height>-mask.png and ...-outline.png.

#include "render/EllipseShape.h"
#include "render/FlowerShape.h"
#include "render/HeartShape.h"
#include "render/RectangleShape.h"
#include "render/StarShape.h"

#include <agg_conv_stroke.h>
#include <agg_path_storage.h>
#include <agg_pixfmt_rgb.h>
#include <agg_rasterizer_scanline_aa.h>
#include <agg_renderer_base.h>
#include <agg_renderer_scanline.h>
#include <agg_rendering_buffer.h>
#include <agg_scanline_p.h>

#include <wx/filename.h>
#include <wx/image.h>
#include <wx/init.h>

#include <cstdio>
#include <functional>
#include <memory>

namespace {

// Pairs the name used in the output files with a function that makes the shape. The function
// returns the base type, so the loop in main can treat all shapes alike.
struct Entry {
    const char* key;
    std::function<std::unique_ptr<AGGPolygonShape>()> make;
};

// Both sizes have the ratio 4:3, so a shape keeps its proportions and the vertex counts show what
// size alone changes.
const wxSize kSizes[] = {wxSize(64, 48), wxSize(480, 360)};
// Free border on all sides of the shape: 64 x 48 gives a canvas of 96 x 80. It leaves room for the
// outline and the vertex dots, which reach past the shape's rectangle.
constexpr int kMargin = 16;

using PixelFormat = agg::pixfmt_rgb24;

// Takes any AGG vertex source, so the same code fills the stroked outline and the dots. With AGG's
// default non-zero rule, dots that overlap stay filled.
template <class VertexSource>
void Fill(PixelFormat& pixels, VertexSource& path, const agg::rgba8& colour)
{
    agg::renderer_base<PixelFormat> renderer(pixels);
    agg::rasterizer_scanline_aa<> rasterizer;
    agg::scanline_p8 scanline;
    rasterizer.add_path(path);
    agg::render_scanlines_aa_solid(rasterizer, scanline, renderer, colour);
}

// RenderMask delivers the shape in the alpha channel. The values are copied into red, green and
// blue to make them visible as grey levels.
wxImage MaskImage(AGGPolygonShape& shape, const wxSize& canvas, const wxRect& rect)
{
    wxImage image(canvas.x, canvas.y);
    shape.RenderMask(image, rect);
    unsigned char* rgb = image.GetData();
    const unsigned char* alpha = image.GetAlpha();
    for (int i = 0; i < canvas.x * canvas.y; ++i)
        rgb[3 * i] = rgb[3 * i + 1] = rgb[3 * i + 2] = alpha[i];
    // Comes after the loop, because it frees the alpha data read there. Without it the area
    // outside the shape would be transparent in the PNG instead of black.
    image.ClearAlpha();
    return image;
}

// Draws on a copy of the mask, so the caller can still save the mask unchanged. The number of
// outline points is returned through vertexCount.
wxImage OutlineImage(const AGGPolygonShape& shape, const wxImage& mask, const wxRect& rect,
                     size_t* vertexCount)
{
    wxImage image = mask.Copy();
    unsigned char* rgb = image.GetData();
    // Squeezes the mask into mid greys, 0 to 64 and 255 to 191, so that the red and blue stand out
    // against both inside and outside.
    for (int i = 0; i < image.GetWidth() * image.GetHeight() * 3; ++i)
        rgb[i] = static_cast<unsigned char>(64 + rgb[i] / 2);

    // The buffer refers to the image's own pixels, so everything drawn through it lands in the
    // image without copying back.
    agg::rendering_buffer buffer(rgb, unsigned(image.GetWidth()), unsigned(image.GetHeight()),
                                 image.GetWidth() * 3);
    PixelFormat pixels(buffer);

    const std::unique_ptr<RealPointList> points = shape.GetRealOutline(rect);
    *vertexCount = points->size();
    agg::path_storage outline;
    for (const wxRealPoint* p : *points) {
        if (outline.total_vertices() == 0)
            outline.move_to(p->x, p->y);
        else
            outline.line_to(p->x, p->y);
    }
    // Makes the stroke include the edge from the last point back to the first.
    outline.close_polygon();
    agg::conv_stroke<agg::path_storage> stroke(outline);
    stroke.width(1.0);
    Fill(pixels, stroke, agg::rgba8(220, 0, 0));

    // Each vertex becomes its own closed square of 2 x 2 pixels. They are filled after the stroke,
    // so the blue lies on top of the red.
    agg::path_storage dots;
    for (const wxRealPoint* p : *points) {
        dots.move_to(p->x - 1, p->y - 1);
        dots.line_to(p->x + 1, p->y - 1);
        dots.line_to(p->x + 1, p->y + 1);
        dots.line_to(p->x - 1, p->y + 1);
        dots.close_polygon();
    }
    Fill(pixels, dots, agg::rgba8(0, 60, 255));
    return image;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    wxInitializer wx;
    if (!wx.IsOk()) {
        std::fprintf(stderr, "wxWidgets could not be initialised\n");
        return 1;
    }
    // wxImage takes ownership of the handler. SaveFile cannot write PNG without it.
    wxImage::AddHandler(new wxPNGHandler);
    const wxString folder = wxString::FromUTF8(argv[1]);
    // With wxPATH_MKDIR_FULL missing parent folders are made too, and a folder that already exists
    // counts as success.
    if (!wxFileName::Mkdir(folder, 0755, wxPATH_MKDIR_FULL)) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }

    const Entry entries[] = {
        {"ellipse", [] { return std::make_unique<EllipseShape>(); }},
        {"flower", [] { return std::make_unique<FlowerShape>(); }},
        {"heart", [] { return std::make_unique<HeartShape>(); }},
        {"rounded", [] { return std::make_unique<RectangleShape>(); }},
        {"star", [] { return std::make_unique<StarShape>(); }},
    };
    // A failed save is counted and the loop goes on, so one bad file does not hide the results of
    // the other shapes.
    int failures = 0;
    for (const Entry& entry : entries) {
        for (const wxSize& size : kSizes) {
            // A fresh shape per size: each mask shows its own flattening.
            const std::unique_ptr<AGGPolygonShape> shape = entry.make();
            const wxSize canvas(size.x + 2 * kMargin, size.y + 2 * kMargin);
            const wxRect rect(kMargin, kMargin, size.x, size.y);
            const wxImage mask = MaskImage(*shape, canvas, rect);
            size_t vertices = 0;
            const wxImage outline = OutlineImage(*shape, mask, rect, &vertices);

            const wxString base =
                wxString::Format("%s/%s-%dx%d", folder, entry.key, size.x, size.y);
            // If the mask cannot be saved, the outline is not tried.
            const bool saved = mask.SaveFile(base + "-mask.png", wxBITMAP_TYPE_PNG)
                && outline.SaveFile(base + "-outline.png", wxBITMAP_TYPE_PNG);
            if (!saved)
                ++failures;
            std::printf("%-8s %4d x %-4d %5zu vertices  %s\n", entry.key, size.x, size.y, vertices,
                        saved ? (base + "-{mask,outline}.png").utf8_str().data() : "NOT SAVED");
        }
    }
    return failures ? 1 : 0;
}
