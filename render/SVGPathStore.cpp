#include "render/SVGPathStore.h"

#include "render/SVGException.h"
#include "render/SVGNumbers.h"

#include <agg_basics.h>
#include <agg_conv_curve.h>
#include <agg_conv_stroke.h>
#include <agg_conv_transform.h>
#include <agg_gamma_functions.h>
#include <agg_pixfmt_gray.h>
#include <agg_pixfmt_rgb.h>
#include <agg_rasterizer_scanline_aa.h>
#include <agg_renderer_base.h>
#include <agg_renderer_scanline.h>
#include <agg_scanline_p.h>

#include <algorithm>
#include <cmath>

void SVGPathStore::begin_path()
{
    push_attr();
    const unsigned index = storage_.start_new_path();
    paths_.push_back(attributeStack_.back());
    paths_.back().index = index;
}

void SVGPathStore::end_path()
{
    if (paths_.empty())
        throw agg::svg::exception("end_path : The path was not begun");
    PathAttributes& path = paths_.back();
    const unsigned index = path.index;
    path = cur_attr();
    path.index = index;
    // A path that got no vertex (a rectangle of zero size, a path without
    // data) would otherwise start where the next path starts and be drawn
    // with that path's vertices in its own colours: end it here.
    if (storage_.total_vertices() == index)
        storage_.vertices().add_vertex(0, 0, agg::path_cmd_stop);
    pop_attr();
}

void SVGPathStore::push_attr()
{
    attributeStack_.push_back(attributeStack_.empty() ? PathAttributes() : attributeStack_.back());
}

void SVGPathStore::pop_attr()
{
    if (attributeStack_.empty())
        throw agg::svg::exception("pop_attr : Attribute stack is empty");
    attributeStack_.pop_back();
}

PathAttributes& SVGPathStore::cur_attr()
{
    if (attributeStack_.empty())
        throw agg::svg::exception("cur_attr : Attribute stack is empty");
    return attributeStack_.back();
}

void SVGPathStore::Clear()
{
    storage_.remove_all();
    paths_.clear();
    attributeStack_.clear();
}

namespace {

bool InRange(double value)
{
    return std::fabs(value) <= SVGPathStore::kMaxValue;
}

} // namespace

void SVGPathStore::ComputeBounds(double* x1, double* y1, double* x2, double* y2,
                                 bool* inRange) const
{
    *x1 = 1;
    *y1 = 1;
    *x2 = 0;
    *y2 = 0;
    *inRange = true;
    bool first = true;
    const unsigned total = storage_.total_vertices();
    for (const PathAttributes& path : paths_) {
        if (!IsFiniteTransform(path.transform) || !InRange(path.strokeWidth) ||
            !std::isfinite(path.miterLimit))
            *inRange = false;
        for (unsigned i = path.index; i < total; ++i) {
            double x = 0;
            double y = 0;
            const unsigned command = storage_.vertex(i, &x, &y);
            if (agg::is_stop(command))
                break;
            if (!agg::is_vertex(command))
                continue;
            if (!InRange(x) || !InRange(y))
                *inRange = false;
            path.transform.transform(&x, &y);
            if (!InRange(x) || !InRange(y)) {
                *inRange = false;
                continue;
            }
            if (first) {
                *x1 = *x2 = x;
                *y1 = *y2 = y;
                first = false;
                continue;
            }
            *x1 = std::min(*x1, x);
            *y1 = std::min(*y1, y);
            *x2 = std::max(*x2, x);
            *y2 = std::max(*y2, y);
        }
    }
}

namespace {

// A read-only vertex source over the stored paths: path_storage's own
// iterator is a member, and drawing must leave the store untouched.
class StoredPath {
public:
    explicit StoredPath(const agg::path_storage& storage) : storage_(storage) {}
    void rewind(unsigned pathStart) { next_ = pathStart; }
    unsigned vertex(double* x, double* y)
    {
        if (next_ >= storage_.total_vertices())
            return agg::path_cmd_stop;
        return storage_.vertex(next_++, x, y);
    }

private:
    const agg::path_storage& storage_;
    unsigned next_ = 0;
};

// Bounds that keep the work of drawing one path finite whatever the file
// says. They lie far beyond any picture a page can show, so ordinary
// documents never meet them.
//
// Curves are flattened into a number of points that grows with their size on
// the target; a path larger than this many pixels is flattened as if it had
// this size.
constexpr double kMaxFlattenedPixels = 1e6;
// Round joins and caps get points by the stroke's width on the target (AGG
// divides by zero beyond about 1e16 pixels); wider strokes get the points of
// this width.
constexpr double kMaxArcPixels = 1e5;
// A path with a point beyond this many pixels, or a point that is not a
// number (a computation that overflowed), is not drawn: AGG's clipping
// arithmetic would overflow on it.
constexpr double kMaxCoordinate = 1e30;

// Passes a path on to the rasterizer until a point lies beyond
// kMaxCoordinate or is not finite; then the path ends there, marked broken.
template <class Source>
class CheckedVertices {
public:
    explicit CheckedVertices(Source& source) : source_(source) {}
    void rewind(unsigned pathStart)
    {
        broken_ = false;
        source_.rewind(pathStart);
    }
    unsigned vertex(double* x, double* y)
    {
        if (broken_)
            return agg::path_cmd_stop;
        const unsigned command = source_.vertex(x, y);
        if (agg::is_vertex(command) &&
            !(std::fabs(*x) <= kMaxCoordinate && std::fabs(*y) <= kMaxCoordinate)) {
            broken_ = true;
            return agg::path_cmd_stop;
        }
        return command;
    }
    bool broken() const { return broken_; }

private:
    Source& source_;
    bool broken_ = false;
};

// The larger side of the box around a path's stored points (curve control
// points included), in the path's own units.
double PathExtent(const agg::path_storage& storage, unsigned start)
{
    double minX = 0;
    double minY = 0;
    double maxX = 0;
    double maxY = 0;
    bool first = true;
    for (unsigned i = start; i < storage.total_vertices(); ++i) {
        double x = 0;
        double y = 0;
        const unsigned command = storage.vertex(i, &x, &y);
        if (agg::is_stop(command))
            break;
        if (!agg::is_vertex(command))
            continue;
        if (first) {
            minX = maxX = x;
            minY = maxY = y;
            first = false;
            continue;
        }
        minX = std::min(minX, x);
        minY = std::min(minY, y);
        maxX = std::max(maxX, x);
        maxY = std::max(maxY, y);
    }
    return std::max(maxX - minX, maxY - minY);
}

// Adds one path through `path` to the rasterizer and paints it, unless a
// point of it is out of range.
template <class Path, class Renderer, class Colour>
void PaintPath(agg::rasterizer_scanline_aa<agg::rasterizer_sl_clip_dbl>& rasterizer,
               agg::scanline_p8& scanline, Renderer& renderer, Path& path, unsigned start,
               agg::filling_rule_e rule, const Colour& colour)
{
    CheckedVertices<Path> checked(path);
    rasterizer.reset();
    rasterizer.filling_rule(rule);
    rasterizer.add_path(checked, start);
    if (checked.broken())
        return;
    agg::render_scanlines_aa_solid(rasterizer, scanline, renderer, colour);
}

// A factor 0..1 as an 8-bit alpha.
agg::int8u AlphaOf(double factor)
{
    if (!(factor > 0))
        return 0;
    if (factor > 1)
        factor = 1;
    return agg::int8u(factor * 255 + 0.5);
}

agg::int8u ScaledAlpha(double opacity, agg::int8u alpha)
{
    return AlphaOf(opacity * alpha / 255.0);
}

// How one path is painted in a pass.
template <class Colour>
struct Paint {
    bool fill = false;
    Colour fillColour;
    bool stroke = false;
    Colour strokeColour;
    double strokeWidth = 0;   // user units
    double toleranceWidth = 0; // above 1, curves along strokes are flattened finer
};

template <class PixelFormat, class PaintFor>
void DrawPaths(const agg::path_storage& storage, const std::vector<PathAttributes>& paths,
               agg::rendering_buffer& buffer, const agg::trans_affine& matrix,
               const PaintFor& paintFor)
{
    if (buffer.width() == 0 || buffer.height() == 0 || !IsFiniteTransform(matrix))
        return;
    PixelFormat pixels(buffer);
    agg::renderer_base<PixelFormat> renderer(pixels);
    // Clipping in doubles keeps far-off coordinates from overflowing the
    // rasterizer's fixed-point integers. The clip box is the whole buffer, so
    // that a fill reaching the last row and column covers them.
    agg::rasterizer_scanline_aa<agg::rasterizer_sl_clip_dbl> rasterizer;
    rasterizer.clip_box(0, 0, buffer.width(), buffer.height());
    rasterizer.gamma(agg::gamma_none());
    agg::scanline_p8 scanline;

    StoredPath source(storage);
    agg::conv_curve<StoredPath> curves(source);
    agg::conv_stroke<agg::conv_curve<StoredPath>> stroke(curves);
    stroke.inner_join(agg::inner_round);

    for (const PathAttributes& path : paths) {
        agg::trans_affine working = path.transform;
        working *= matrix;
        const double scale = working.scale();
        // A zero-size target or a degenerate transform has nothing to show
        // and would make stroke widths infinite.
        if (!(scale > 0) || !std::isfinite(scale) || !IsFiniteTransform(working))
            continue;
        const Paint<typename PixelFormat::color_type> paint = paintFor(path, scale);
        const double pixelExtent = PathExtent(storage, path.index) * scale;
        // A path this large lies far beyond the target anyway.
        if (!std::isfinite(pixelExtent))
            continue;
        const double curveScale = pixelExtent > kMaxFlattenedPixels
                                      ? scale * (kMaxFlattenedPixels / pixelExtent)
                                      : scale;
        curves.approximation_scale(curveScale);
        curves.angle_tolerance(0);

        if (paint.fill) {
            agg::conv_transform<agg::conv_curve<StoredPath>> filled(curves, working);
            PaintPath(rasterizer, scanline, renderer, filled, path.index,
                      path.evenOddFlag ? agg::fill_even_odd : agg::fill_non_zero,
                      paint.fillColour);
        }
        // An outline width divided by a tiny scale can exceed what stroking
        // computes safely; such a line would cover everything.
        if (paint.stroke && InRange(paint.strokeWidth)) {
            if (paint.toleranceWidth > 1)
                curves.angle_tolerance(0.2);
            const double width = std::fabs(paint.strokeWidth);
            stroke.width(paint.strokeWidth);
            stroke.line_join(path.lineJoin);
            stroke.line_cap(path.lineCap);
            stroke.miter_limit(path.miterLimit);
            stroke.approximation_scale(width * scale > kMaxArcPixels ? kMaxArcPixels / width
                                                                     : scale);
            agg::conv_transform<agg::conv_stroke<agg::conv_curve<StoredPath>>> stroked(stroke,
                                                                                      working);
            PaintPath(rasterizer, scanline, renderer, stroked, path.index, agg::fill_non_zero,
                      paint.strokeColour);
        }
    }
}

} // namespace

void SVGPathStore::RenderOwnColours(agg::rendering_buffer& rgb, const agg::trans_affine& matrix,
                                    double opacity) const
{
    DrawPaths<agg::pixfmt_rgb24>(storage_, paths_, rgb, matrix,
                                 [opacity](const PathAttributes& path, double scale) {
        Paint<agg::rgba8> paint;
        paint.fill = path.fillFlag;
        paint.fillColour = path.fillColour;
        paint.fillColour.a = ScaledAlpha(opacity, path.fillColour.a);
        paint.stroke = path.strokeFlag;
        paint.strokeColour = path.strokeColour;
        paint.strokeColour.a = ScaledAlpha(opacity, path.strokeColour.a);
        paint.strokeWidth = path.strokeWidth;
        paint.toleranceWidth = path.strokeWidth * scale;
        return paint;
    });
}

void SVGPathStore::RenderTintedPass(agg::rendering_buffer& rgb, const agg::trans_affine& matrix,
                                    const agg::rgba8& colour, double opacity) const
{
    DrawPaths<agg::pixfmt_rgb24>(storage_, paths_, rgb, matrix,
                                 [&colour, opacity](const PathAttributes& path, double scale) {
        Paint<agg::rgba8> paint;
        paint.fill = path.fillFlag;
        paint.fillColour = agg::rgba8(colour.r, colour.g, colour.b,
                                      ScaledAlpha(opacity, path.fillColour.a));
        paint.stroke = path.strokeFlag;
        paint.strokeColour = agg::rgba8(colour.r, colour.g, colour.b,
                                        ScaledAlpha(opacity, path.strokeColour.a));
        paint.strokeWidth = path.strokeWidth;
        paint.toleranceWidth = path.strokeWidth * scale;
        return paint;
    });
}

void SVGPathStore::RenderOutlinePass(agg::rendering_buffer& rgb, const agg::trans_affine& matrix,
                                     double width, const agg::rgba8& colour, double opacity) const
{
    DrawPaths<agg::pixfmt_rgb24>(storage_, paths_, rgb, matrix,
                                 [&colour, width, opacity](const PathAttributes& path,
                                                           double scale) {
        Paint<agg::rgba8> paint;
        paint.stroke = true;
        paint.strokeColour = agg::rgba8(colour.r, colour.g, colour.b,
                                        ScaledAlpha(opacity, path.strokeColour.a));
        // The line is `width` target pixels wide once the matrix scales it.
        paint.strokeWidth = width / scale;
        paint.toleranceWidth = width * scale;
        return paint;
    });
}

void SVGPathStore::RenderAlphaPass(agg::rendering_buffer& grey, const agg::trans_affine& matrix,
                                   double opacity) const
{
    DrawPaths<agg::pixfmt_gray8>(storage_, paths_, grey, matrix,
                                 [opacity](const PathAttributes& path, double scale) {
        Paint<agg::gray8> paint;
        paint.fill = path.fillFlag;
        paint.fillColour = agg::gray8(255, ScaledAlpha(opacity, path.fillColour.a));
        paint.stroke = path.strokeFlag;
        paint.strokeColour = agg::gray8(255, ScaledAlpha(opacity, path.strokeColour.a));
        paint.strokeWidth = path.strokeWidth;
        paint.toleranceWidth = path.strokeWidth * scale;
        return paint;
    });
}
