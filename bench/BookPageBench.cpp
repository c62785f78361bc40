// A book page in the editing view: an A4 portrait page (2480 x 3508 layout
// pixels at 300 dpi) holding 30 framed photo boxes, placed into 1200 x 850
// device pixels and rendered in the editor's pass through AGGContext, with
// every picture already scaled in its proxy's cache; against plain AGG
// copying the same 30 scaled pictures and filling the same frame and page
// rectangles into a buffer of the same size.
//
// ratio page-render-vs-raw-agg: our time / plain AGG's time (target <= 1.3).

#include "bench/BenchSupport.h"
#include "model/BookPage.h"
#include "model/ImageElement.h"
#include "render/AGGContext.h"
#include "render/BitmapImageProxy.h"
#include "render/ImageLoading.h"
#include "render/RotatedImageProxy.h"
#include "render/TransformedImageProxy.h"
#include "tests/model/PageTestRoot.h"

#include <agg_path_storage.h>
#include <agg_pixfmt_rgb.h>
#include <agg_rasterizer_scanline_aa.h>
#include <agg_renderer_base.h>
#include <agg_renderer_scanline.h>
#include <agg_scanline_u.h>

#include <wx/bitmap.h>
#include <wx/init.h>

#include <cmath>
#include <vector>

namespace {

const wxSize kView(1200, 850);
constexpr int kColumns = 5;
constexpr int kRows = 6;
constexpr int kBorder = 12; // layout pixels

PageLayoutFields A4Portrait()
{
    PageLayoutFields fields;
    fields.width = fields.pageWidth = 2480;
    fields.height = fields.pageHeight = 3508;
    fields.margin = 35;
    fields.snap = 59;
    fields.dpi = 300;
    return fields;
}

RefPtr<RotatedImageProxy> Photo(int index)
{
    wxImage image(900, 600);
    unsigned char* data = image.GetData();
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 900; ++x, data += 3) {
            data[0] = (unsigned char)(x * 255 / 900);
            data[1] = (unsigned char)(y * 255 / 600);
            data[2] = (unsigned char)(index * 8);
        }
    RefPtr<ImageProxy> bitmap = MakeRef<BitmapImageProxy>(new wxBitmap(image));
    return MakeRef<RotatedImageProxy>(std::move(bitmap));
}

// What one photo box puts on the screen, taken from the placed page: the
// frame (the pen-stroked band around the picture) and the scaled picture.
struct RawBox {
    wxRect outer;
    wxRect picture;
    ImagePtr pixels;
};

using PixFmt = agg::pixfmt_rgb24;
using Base = agg::renderer_base<PixFmt>;

struct RawPainter {
    agg::rendering_buffer buffer;
    PixFmt pixf{buffer};
    Base base{pixf};
    agg::rasterizer_scanline_aa<> rasterizer;
    agg::scanline_u8 scanline;

    explicit RawPainter(wxImage& image)
    {
        buffer.attach(image.GetData(), unsigned(image.GetWidth()), unsigned(image.GetHeight()),
                      image.GetWidth() * 3);
        base.attach(pixf);
    }

    void Fill(const wxRect& r, const agg::rgba8& colour)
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

    void Copy(const wxImage& picture, int x, int y)
    {
        agg::rendering_buffer source(const_cast<unsigned char*>(picture.GetData()),
                                     unsigned(picture.GetWidth()), unsigned(picture.GetHeight()),
                                     picture.GetWidth() * 3);
        base.copy_from(source, nullptr, x, y);
    }
};

void DrawRaw(wxImage& image, const wxRect& trim, const std::vector<RawBox>& boxes)
{
    RawPainter raw(image);
    raw.Fill(trim, agg::rgba8(255, 255, 255));
    for (const RawBox& box : boxes) {
        raw.Fill(box.outer, agg::rgba8(90, 60, 30));
        raw.Copy(*box.pixels, box.picture.x, box.picture.y);
    }
}

} // namespace

int main()
{
    wxInitializer wx;
    InstallImageHandlers();

    PageTestRoot root(A4Portrait(), TestCoverFields());
    BookPage page(&root);
    page.SetPageKind(kPageRight);
    const int cellWidth = 2362 / kColumns;
    const int cellHeight = 3390 / kRows;
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kColumns; ++column) {
            auto box = std::make_unique<ImageElement>(&root, 59 + column * cellWidth,
                                                      59 + row * cellHeight, cellWidth - 30,
                                                      cellHeight - 30);
            box->SetBorderWidth(kBorder);
            box->SetBorderColour(wxColour(90, 60, 30));
            box->GetReference().SetSource(Photo(row * kColumns + column));
            page.AddElement(std::move(box));
        }
    page.Place(wxRect(wxPoint(0, 0), kView));

    wxImage ours(kView.x, kView.y, true);
    wxImage raw(kView.x, kView.y, true);
    // Warm every proxy's cache with the scaled picture.
    for (int i = 0; i < 2; ++i) {
        AGGContext context(&ours, wxRect(wxPoint(0, 0), kView));
        page.Render(context, RenderPass::kEditor);
    }

    std::vector<RawBox> boxes;
    for (const auto& element : page.GetElements()) {
        auto* box = static_cast<ImageElement*>(element.get());
        const wxRect rect = box->GetDrawnRect();
        const int bw = int(std::lround(box->GetBorderWidth() * box->GetScale()));
        const wxRect picture(rect.x + bw + 1, rect.y + bw + 1, rect.width - 2 * bw - 2,
                             rect.height - 2 * bw - 2);
        TransformedImageProxy* display = box->GetReference().GetDisplay();
        const wxRect crop =
            box->GetReference().ComputeCropRect(picture.GetSize(), display->GetSize());
        boxes.push_back({rect, picture, display->GetShapedSubImage(crop, picture.GetSize())});
    }

    // One context for every repaint, as the view's offscreen buffer keeps.
    const wxRect trim = page.GetDrawnRect();
    AGGContext context(&ours, wxRect(wxPoint(0, 0), kView));
    const double oursTime = bench::TimeBest(20, [&] { page.Render(context, RenderPass::kEditor); });
    const double rawTime = bench::TimeBest(20, [&] { DrawRaw(raw, trim, boxes); });
    bench::PrintFigure("page with 30 framed photos at 1200 x 850, pass 1", oursTime * 1000, "ms");
    bench::PrintFigure("same pictures and frames with plain AGG", rawTime * 1000, "ms");
    bench::PrintRatio("page-render-vs-raw-agg", oursTime / rawTime);
    return 0;
}
