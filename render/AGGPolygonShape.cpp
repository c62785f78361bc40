/*
 * Cuts a shape into an image's alpha plane. The first usable rectangle has its outline run through
 * AGG's vertex sequence and stored with its bounds; each mask then maps those bounds onto its own
 * rectangle and rasterizes the result with anti-aliasing. An atomic flag publishes the cache: it
 * is set after the outline and bounds are written, and neither changes afterwards, so readers that
 * have seen it set need no mutex.
 */
#include "render/AGGPolygonShape.h"

#include <agg_basics.h>
#include <agg_conv_transform.h>
#include <agg_pixfmt_gray.h>
#include <agg_rasterizer_scanline_aa.h>
#include <agg_renderer_base.h>
#include <agg_renderer_scanline.h>
#include <agg_rendering_buffer.h>
#include <agg_scanline_p.h>
#include <agg_trans_affine.h>
#include <agg_vcgen_vertex_sequence.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

wxIMPLEMENT_ABSTRACT_CLASS(AGGPolygonShape, Shape);

namespace {

struct OutlineVertex {
    double x;
    double y;
    unsigned command;
};

// A read-only AGG vertex source over the cached outline, one per call.
class CachedOutlineSource {
public:
    // Keeps a reference, so the vertices must outlive the source. The read position is its own,
    // which lets several sources walk one vector.
    explicit CachedOutlineSource(const std::vector<OutlineVertex>& vertices)
        : vertices_(vertices)
    {
    }
    void rewind(unsigned) { next_ = 0; }
    unsigned vertex(double* x, double* y)
    {
        // Leaves x and y untouched at the end and keeps answering stop until the next rewind.
        if (next_ >= vertices_.size())
            return agg::path_cmd_stop;
        const OutlineVertex& v = vertices_[next_++];
        *x = v.x;
        *y = v.y;
        return v.command;
    }

private:
    const std::vector<OutlineVertex>& vertices_;
    size_t next_ = 0;
};

} // namespace

// The flattened outline as AGG's vertex sequence produced it (closed, with
// coincident points merged), copied out once so that any number of threads
// can walk it at the same time.
struct AGGPolygonShape::CachedOutline {
    std::vector<OutlineVertex> vertices;
};

AGGPolygonShape::AGGPolygonShape(const wxString& name) : Shape(name) {}

AGGPolygonShape::~AGGPolygonShape() = default;

void AGGPolygonShape::FeedCurves(VertexSink& sink, const std::vector<CubicBezier>& curves)
{
    bool first = true;
    for (const CubicBezier& curve : curves) {
        curve.FeedTo(sink, first);
        first = false;
    }
}

AGGPolygonShape::Bounds AGGPolygonShape::GetOutlineBounds() const
{
    return IsOutlineReady() ? outlineBounds_ : Bounds();
}

bool AGGPolygonShape::EnsureOutline(const wxRect& rect)
{
    if (outlineReady_.load(std::memory_order_acquire))
        return true;
    std::lock_guard<std::mutex> lock(outlineMutex_);
    // A thread that waited for the mutex may find the cache filled by the one before it. A relaxed
    // load is enough here because the mutex already orders the two.
    if (outlineReady_.load(std::memory_order_relaxed))
        return true;

    const std::unique_ptr<RealPointList> points = GetRealOutline(rect);
    if (points->empty())
        return false;
    agg::vcgen_vertex_sequence sequence;
    Bounds bounds;
    const wxRealPoint* first = nullptr;
    for (const wxRealPoint* p : *points) {
        // A NaN would slip through the min and max below unnoticed, since comparisons with it are
        // false. Returning here leaves the cache empty for a later rectangle.
        if (!std::isfinite(p->x) || !std::isfinite(p->y))
            return false;
        // The bounds start from the first point, not from 0: an outline spanning 100 to 200 would
        // otherwise get a minimum of 0.
        if (!first) {
            first = p;
            bounds = Bounds{p->x, p->y, p->x, p->y};
            sequence.add_vertex(p->x, p->y, agg::path_cmd_move_to);
            continue;
        }
        bounds.minX = std::min(bounds.minX, p->x);
        bounds.minY = std::min(bounds.minY, p->y);
        bounds.maxX = std::max(bounds.maxX, p->x);
        bounds.maxY = std::max(bounds.maxY, p->y);
        sequence.add_vertex(p->x, p->y, agg::path_cmd_line_to);
    }
    // An outline without extent cannot be mapped onto a rectangle.
    if (!(bounds.maxX > bounds.minX) || !(bounds.maxY > bounds.minY))
        return false;
    sequence.add_vertex(first->x, first->y, agg::path_cmd_line_to);
    // The zeros are not a point: this command only marks the polygon as closed.
    sequence.add_vertex(0, 0, agg::path_cmd_end_poly | agg::path_flags_close);

    auto cached = std::make_unique<CachedOutline>();
    sequence.rewind(0);
    double x = 0;
    double y = 0;
    for (unsigned cmd = sequence.vertex(&x, &y); !agg::is_stop(cmd); cmd = sequence.vertex(&x, &y))
        cached->vertices.push_back(OutlineVertex{x, y, cmd});

    outline_ = std::move(cached);
    outlineBounds_ = bounds;
    // Must come last. Set earlier, the flag would let another thread take the unlocked path and
    // use an outline that is not there yet.
    outlineReady_.store(true, std::memory_order_release);
    return true;
}

void AGGPolygonShape::RenderMask(wxImage& image, const wxRect& rect)
{
    if (!image.IsOk() || !HasArea(rect))
        return;
    // Runs before the image is touched, so a failed outline leaves it as it was.
    if (!EnsureOutline(rect))
        return;

    const int width = image.GetWidth();
    const int height = image.GetHeight();
    // Masks are written in place: the image must not share its data.
    image.UnShare();
    // Only a new plane is cleared; an existing one keeps its values, so successive masks add up in
    // one image.
    if (!image.HasAlpha()) {
        image.SetAlpha();
        std::memset(image.GetAlpha(), 0, size_t(width) * size_t(height));
    }

    agg::rendering_buffer buffer(image.GetAlpha(), unsigned(width), unsigned(height), width);
    agg::pixfmt_gray8 pixels(buffer);
    agg::renderer_base<agg::pixfmt_gray8> renderer(pixels);

    const Bounds& b = outlineBounds_;
    // The order matters: the outline's corner moves to the origin, is scaled there, then moves to
    // the rectangle. With bounds 10 to 60 and a rectangle at x 200, 100 wide, the scale is 2 and x
    // 35 goes to 25, 50 and then 250.
    agg::trans_affine matrix = agg::trans_affine_translation(-b.minX, -b.minY);
    matrix *= agg::trans_affine_scaling(rect.width / (b.maxX - b.minX),
                                        rect.height / (b.maxY - b.minY));
    matrix *= agg::trans_affine_translation(rect.x, rect.y);

    CachedOutlineSource source(outline_->vertices);
    agg::conv_transform<CachedOutlineSource> mapped(source, matrix);

    // Clipping in doubles keeps far-off rectangles from overflowing the
    // rasterizer's fixed-point coordinates.
    agg::rasterizer_scanline_aa<agg::rasterizer_sl_clip_dbl> rasterizer;
    // Set before the path is added, since clipping happens as the vertices arrive. It also
    // confines drawing to the image when the rectangle reaches beyond it.
    rasterizer.clip_box(0, 0, width, height);
    rasterizer.gamma(agg::gamma_none());
    // Overlapping parts wound in the same direction stay filled; an even-odd rule would punch
    // holes there.
    rasterizer.filling_rule(agg::fill_non_zero);
    rasterizer.add_path(mapped);
    agg::scanline_p8 scanline;
    // Blends towards 255 by coverage: a half-covered pixel goes from 0 to about 128, while one
    // already at 255 stays there.
    agg::render_scanlines_aa_solid(rasterizer, scanline, renderer, agg::gray8(255));
}
