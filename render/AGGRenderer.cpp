#include "render/AGGRenderer.h"

#include "render/Gradient.h"
#include "render/PixelRounding.h"
#include "render/VertexSink.h"

#include <agg_conv_transform.h>
#include <agg_image_filters.h>
#include <agg_renderer_base.h>
#include <agg_renderer_scanline.h>
#include <agg_span_interpolator_linear.h>

#include <algorithm>
#include <cmath>

namespace {

agg::rgba8 ToAGG(const wxColour& colour)
{
    return agg::rgba8(colour.Red(), colour.Green(), colour.Blue(), 255);
}

// Keeps what reaches the rasterizer finite and within reach of its
// fixed-point cells: a non-finite vertex (a degenerate matrix, a stroke of
// far-off points) repeats the last good one, and coordinates are held to
// +-1e12, far beyond any visible area, so no clipping product overflows.
template <class Source>
class FiniteVertices {
public:
    explicit FiniteVertices(Source& source) : source_(source) {}
    void rewind(unsigned pathId)
    {
        source_.rewind(pathId);
        lastX_ = 0;
        lastY_ = 0;
    }
    unsigned vertex(double* x, double* y)
    {
        const unsigned command = source_.vertex(x, y);
        if (agg::is_vertex(command)) {
            if (std::isfinite(*x) && std::isfinite(*y)) {
                constexpr double kReach = 1e12;
                lastX_ = *x = std::clamp(*x, -kReach, kReach);
                lastY_ = *y = std::clamp(*y, -kReach, kReach);
            } else {
                *x = lastX_;
                *y = lastY_;
            }
        }
        return command;
    }

private:
    Source& source_;
    double lastX_ = 0;
    double lastY_ = 0;
};

template <class Source>
void AddFinitePath(agg::rasterizer_scanline_aa<agg::rasterizer_sl_clip_dbl>& rasterizer,
                   Source& source)
{
    FiniteVertices<Source> finite(source);
    rasterizer.add_path(finite);
}

// Feeds a shape's outline into a path.
class PathSink : public VertexSink {
public:
    explicit PathSink(agg::path_storage& path) : path_(path) {}
    void AddVertex(double x, double y, unsigned command) override
    {
        if (command == kMoveTo)
            path_.move_to(x, y);
        else
            path_.line_to(x, y);
    }

private:
    agg::path_storage& path_;
};

// Bilinear image samples with edge pixels cloned, from a wxImage's RGB data
// and (kWithAlpha) its alpha plane, optionally with the edge fade replacing
// each sample's alpha. The sampling matches AGG's bilinear RGB filter.
template <bool kWithAlpha>
class ImageSpanGenerator {
public:
    using Interpolator = agg::span_interpolator_linear<>;

    ImageSpanGenerator(const wxImage& image, Interpolator& interpolator, int fadeSides,
                       const uint8_t* fadeTable)
        : rgb_(image.GetData()),
          alpha_(kWithAlpha ? image.GetAlpha() : nullptr),
          width_(image.GetWidth()),
          height_(image.GetHeight()),
          interpolator_(interpolator),
          fadeSides_(fadeSides),
          fadeTable_(fadeTable)
    {
        if (fadeSides_ != 0) {
            fadeD_ = std::llround(double(width_ + height_) * 16.0);
            fadeU_ = 2 * fadeD_;
        }
    }

    void prepare() {}

    void generate(agg::rgba8* span, int x, int y, unsigned len)
    {
        interpolator_.begin(x + 0.5, y + 0.5, len);
        do {
            int xh;
            int yh;
            interpolator_.coordinates(&xh, &yh);
            Sample(xh - agg::image_subpixel_scale / 2, yh - agg::image_subpixel_scale / 2, span);
            if (fadeSides_ != 0)
                span->a = Fade(xh >> 4, yh >> 4);
            ++span;
            ++interpolator_;
        } while (--len);
    }

private:
    void Sample(int xh, int yh, agg::rgba8* out) const
    {
        const int x0 = xh >> agg::image_subpixel_shift;
        const int y0 = yh >> agg::image_subpixel_shift;
        const unsigned fx = unsigned(xh) & agg::image_subpixel_mask;
        const unsigned fy = unsigned(yh) & agg::image_subpixel_mask;
        int xa = x0;
        int xb = x0 + 1;
        int ya = y0;
        int yb = y0 + 1;
        if (x0 < 0 || xb >= width_ || y0 < 0 || yb >= height_) {
            xa = std::clamp(xa, 0, width_ - 1);
            xb = std::clamp(xb, 0, width_ - 1);
            ya = std::clamp(ya, 0, height_ - 1);
            yb = std::clamp(yb, 0, height_ - 1);
        }
        const size_t p00 = size_t(ya) * size_t(width_) + size_t(xa);
        const size_t p10 = size_t(ya) * size_t(width_) + size_t(xb);
        const size_t p01 = size_t(yb) * size_t(width_) + size_t(xa);
        const size_t p11 = size_t(yb) * size_t(width_) + size_t(xb);
        const unsigned w00 = (agg::image_subpixel_scale - fx) * (agg::image_subpixel_scale - fy);
        const unsigned w10 = fx * (agg::image_subpixel_scale - fy);
        const unsigned w01 = (agg::image_subpixel_scale - fx) * fy;
        const unsigned w11 = fx * fy;
        const unsigned shift = agg::image_subpixel_shift * 2;
        for (int c = 0; c < 3; ++c) {
            const unsigned sum = w00 * rgb_[p00 * 3 + c] + w10 * rgb_[p10 * 3 + c] +
                                 w01 * rgb_[p01 * 3 + c] + w11 * rgb_[p11 * 3 + c];
            (&out->r)[c] = agg::int8u(sum >> shift);
        }
        if (kWithAlpha) {
            const unsigned sum =
                w00 * alpha_[p00] + w10 * alpha_[p10] + w01 * alpha_[p01] + w11 * alpha_[p11];
            out->a = agg::int8u(sum >> shift);
        } else {
            out->a = 255;
        }
    }

    // The edge fade at a sample position in 1/16 image pixel. A side pair
    // without a fade is not measured: each measure is a 64-bit division per
    // pixel, the dearest step of a faded picture on processors whose
    // division is slow.
    agg::int8u Fade(int sx, int sy) const
    {
        long long m = fadeD_;
        bool any = false;
        if (fadeSides_ & (Gradient::kLeft | Gradient::kRight)) {
            const long long a = fadeU_ * sx / (16LL * width_);
            const bool right = a > fadeD_;
            if (fadeSides_ & (right ? Gradient::kRight : Gradient::kLeft)) {
                m = right ? fadeU_ - a : a;
                any = true;
            }
        }
        if (fadeSides_ & (Gradient::kTop | Gradient::kBottom)) {
            const long long b = fadeU_ * sy / (16LL * height_);
            const bool bottom = b > fadeD_;
            if (fadeSides_ & (bottom ? Gradient::kBottom : Gradient::kTop)) {
                const long long v = bottom ? fadeU_ - b : b;
                m = any ? std::min(m, v) : v;
            }
        }
        const long long pos = m * 1280 / fadeD_;
        if (pos < 0)
            return fadeTable_[0];
        if (pos <= 255)
            return fadeTable_[pos];
        return 255;
    }

    const unsigned char* rgb_;
    const unsigned char* alpha_;
    int width_;
    int height_;
    Interpolator& interpolator_;
    int fadeSides_;
    const uint8_t* fadeTable_;
    long long fadeD_ = 1;
    long long fadeU_ = 2;
};

} // namespace

const uint8_t* GetFadeTable()
{
    static const struct Table {
        uint8_t values[256];
        Table()
        {
            for (int i = 0; i < 256; ++i)
                values[i] = uint8_t((1.0 - std::cos(i * M_PI / 255.0)) * 255.0 * 0.5);
        }
    } table;
    return table.values;
}

AGGRenderer::AGGRenderer(wxImage* image, const wxRect& area)
    : image_(image),
      pixf_(target_),
      maskedPixf_(pixf_, mask_),
      stroke_(path_),
      glyphCurves_(glyphSource_),
      fadeTable_(GetFadeTable())
{
    // A target area reaching outside the image is clamped to it, in 64 bits:
    // an area from outside may have any extent.
    if (image_ != nullptr && image_->IsOk()) {
        const int64_t x1 = std::max<int64_t>(area.x, 0);
        const int64_t y1 = std::max<int64_t>(area.y, 0);
        const int64_t x2 = std::min<int64_t>(int64_t(area.x) + area.width, image_->GetWidth());
        const int64_t y2 = std::min<int64_t>(int64_t(area.y) + area.height, image_->GetHeight());
        if (x1 < x2 && y1 < y2) {
            width_ = int(x2 - x1);
            height_ = int(y2 - y1);
            const int stride = image_->GetWidth() * 3;
            target_.attach(image_->GetData() + (size_t(y1) * size_t(stride) + size_t(x1) * 3),
                           unsigned(width_), unsigned(height_), stride);
        }
    }
    rasterizer_.gamma(agg::gamma_none());
    rasterizer_.filling_rule(agg::fill_non_zero);
    rasterizer_.auto_close(true);
}

ShapeMatrix AGGRenderer::GetShapeMatrix() const
{
    return {matrix_.sx, matrix_.shy, matrix_.shx, matrix_.sy, matrix_.tx, matrix_.ty};
}

void AGGRenderer::SetClipBox(double x1, double y1, double x2, double y2)
{
    clipX1_ = std::min(x1, x2);
    clipX2_ = std::max(x1, x2);
    clipY1_ = std::min(y1, y2);
    clipY2_ = std::max(y1, y2);
    clip_ = true;
}

void AGGRenderer::GetClipBox(double* x1, double* y1, double* x2, double* y2) const
{
    *x1 = clipX1_;
    *y1 = clipY1_;
    *x2 = clipX2_;
    *y2 = clipY2_;
}

void AGGRenderer::Clear(const wxColour& colour)
{
    if (width_ <= 0 || !colour.IsOk())
        return;
    const agg::int8u r = colour.Red();
    const agg::int8u g = colour.Green();
    const agg::int8u b = colour.Blue();
    for (int y = 0; y < height_; ++y) {
        agg::int8u* row = target_.row_ptr(y);
        if (r == g && g == b) {
            std::memset(row, r, size_t(width_) * 3);
            continue;
        }
        for (int x = 0; x < width_; ++x, row += 3) {
            row[0] = r;
            row[1] = g;
            row[2] = b;
        }
    }
}

void AGGRenderer::Plot(double x, double y)
{
    if (width_ <= 0 || !penColour_.IsOk())
        return;
    matrix_.transform(&x, &y);
    if (!std::isfinite(x) || !std::isfinite(y))
        return;
    const int px = RoundToPixel(x);
    const int py = RoundToPixel(y);
    // The area is the limit of what may be written.
    if (px < 0 || py < 0 || px >= width_ || py >= height_)
        return;
    agg::int8u* p = target_.row_ptr(py) + size_t(px) * 3;
    p[0] = penColour_.Red();
    p[1] = penColour_.Green();
    p[2] = penColour_.Blue();
}

bool AGGRenderer::StartRasterizer()
{
    rasterizer_.reset();
    if (width_ <= 0)
        return false;
    // Without a clip box the rasterizer still clips, one pixel outside the
    // area: nothing there is visible, and a path reaching far away then
    // costs no more than one that stays inside.
    double x1 = -1.0;
    double y1 = -1.0;
    double x2 = width_ + 1.0;
    double y2 = height_ + 1.0;
    if (clip_) {
        x1 = std::max(x1, clipX1_);
        y1 = std::max(y1, clipY1_);
        x2 = std::min(x2, clipX2_);
        y2 = std::min(y2, clipY2_);
        if (!(x1 <= x2 && y1 <= y2))
            return false;
    }
    rasterizer_.clip_box(x1, y1, x2, y2);
    return true;
}

void AGGRenderer::RenderSolid(const wxColour& colour, bool withMasterAlpha)
{
    if (withMasterAlpha && mask_.alpha != 255) {
        agg::renderer_base<MaskedPixFmt> base(maskedPixf_);
        agg::render_scanlines_aa_solid(rasterizer_, scanline_, base, ToAGG(colour));
    } else {
        // At full master alpha the mask changes no coverage: skip it.
        agg::renderer_base<PixFmt> base(pixf_);
        agg::render_scanlines_aa_solid(rasterizer_, scanline_, base, ToAGG(colour));
    }
}

template <class SpanGenerator>
void AGGRenderer::RenderSpans(SpanGenerator& generator)
{
    if (mask_.alpha != 255) {
        agg::renderer_base<MaskedPixFmt> base(maskedPixf_);
        agg::render_scanlines_aa(rasterizer_, scanline_, base, spans_, generator);
    } else {
        agg::renderer_base<PixFmt> base(pixf_);
        agg::render_scanlines_aa(rasterizer_, scanline_, base, spans_, generator);
    }
}

void AGGRenderer::DrawPath(bool fill)
{
    DrawPathParts(fill, true);
}

void AGGRenderer::DrawPathParts(bool fill, bool stroke)
{
    if (path_.total_vertices() == 0)
        return;
    if (fill && fillColour_.IsOk() && StartRasterizer()) {
        agg::conv_transform<agg::path_storage> mapped(path_, matrix_);
        AddFinitePath(rasterizer_, mapped);
        RenderSolid(fillColour_, true);
    }
    if (stroke && penColour_.IsOk() && StartRasterizer()) {
        // AGG's defaults: miter joins, butt caps, miter limit 4, inner miter
        // limit 1.01, approximation scale 1. The stroke is made in user space
        // and then mapped, so line widths scale with the matrix.
        stroke_.width(penWidth_);
        agg::conv_transform<agg::conv_stroke<agg::path_storage>> mapped(stroke_, matrix_);
        AddFinitePath(rasterizer_, mapped);
        RenderSolid(penColour_, true);
    }
}

void AGGRenderer::DrawGlyphs(AGGFontManager& fonts, double x, double y, const wxString& text)
{
    if (!fillColour_.IsOk() || !fonts.HasCurrentFace() || width_ <= 0)
        return;
    const double baseline = y + fonts.GetAscender();
    double pen = x;
    glyphSource_.adaptor = &fonts.GetPathAdaptor();
    // Curves are flattened in glyph space: refine them as far as the matrix
    // enlarges the glyph.
    glyphCurves_.approximation_scale(std::max(1.0, matrix_.scale()));
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it) {
        const AGGGlyph* glyph = fonts.GetGlyph(unsigned(wxUniChar(*it).GetValue()));
        if (glyph == nullptr)
            continue;
        if (StartRasterizer()) {
            agg::trans_affine place = agg::trans_affine_translation(pen, baseline);
            place *= matrix_;
            agg::conv_transform<agg::conv_curve<GlyphSource>> mapped(glyphCurves_, place);
            AddFinitePath(rasterizer_, mapped);
            // Text ignores the master alpha.
            RenderSolid(fillColour_, false);
        }
        pen += glyph->advance_x;
    }
}

void AGGRenderer::ImagePath(const wxImage& image, int x, int y, Shape* shape)
{
    const int w = image.GetWidth();
    const int h = image.GetHeight();
    path_.remove_all();
    if (shape != nullptr && !shape->DrawsItself()) {
        PathSink sink(path_);
        shape->GenerateOutline(sink, wxRect(x, y, w, h));
        path_.close_polygon();
        return;
    }
    path_.move_to(x, y);
    path_.line_to(double(x) + w, y);
    path_.line_to(double(x) + w, double(y) + h);
    path_.line_to(x, double(y) + h);
    path_.close_polygon();
}

template <bool kWithAlpha>
void AGGRenderer::DrawImageSpans(const wxImage& image, int x, int y, const Gradient* gradient)
{
    if (path_.total_vertices() == 0 || !StartRasterizer())
        return;
    // Device pixels back to image pixels. A matrix that flattens the plane
    // shows nothing; one that would send the area's pixels beyond what the
    // interpolator's fixed-point numbers hold draws nothing either.
    if (!(std::fabs(matrix_.determinant()) > 1e-12))
        return;
    agg::trans_affine toImage = matrix_;
    toImage.invert();
    toImage *= agg::trans_affine_translation(-double(x), -double(y));
    const double corners[4][2] = {{0, 0}, {double(width_), 0}, {0, double(height_)},
                                  {double(width_), double(height_)}};
    for (const auto& corner : corners) {
        double cx = corner[0];
        double cy = corner[1];
        toImage.transform(&cx, &cy);
        constexpr double kLimit = 4.0e6;
        if (!(std::fabs(cx) < kLimit && std::fabs(cy) < kLimit))
            return;
    }
    agg::span_interpolator_linear<> interpolator(toImage);
    ImageSpanGenerator<kWithAlpha> generator(image, interpolator,
                                             gradient ? gradient->GetSides() & 15 : 0, fadeTable_);
    agg::conv_transform<agg::path_storage> mapped(path_, matrix_);
    AddFinitePath(rasterizer_, mapped);
    RenderSpans(generator);
}

namespace {

// The sampling path draws nothing when a corner of the area lies this far
// off in the picture (its fixed-point interpolator would overflow).
constexpr double kSampleReach = 4.0e6;

bool IsWholeNumber(double v)
{
    return std::isfinite(v) && std::fabs(v) < 1e9 && v == std::floor(v);
}

bool Fades(const Gradient* gradient)
{
    return gradient != nullptr && (gradient->GetSides() & 15) != 0;
}

} // namespace

bool AGGRenderer::MapsToWholePixels(double x1, double y1, double x2, double y2, wxRect* box,
                                    wxRect* visible) const
{
    if (!directRows_ || width_ <= 0)
        return false;
    if (matrix_.sx != 1.0 || matrix_.sy != 1.0 || matrix_.shx != 0.0 || matrix_.shy != 0.0)
        return false;
    const double left = x1 + matrix_.tx;
    const double top = y1 + matrix_.ty;
    const double right = x2 + matrix_.tx;
    const double bottom = y2 + matrix_.ty;
    if (!IsWholeNumber(left) || !IsWholeNumber(top) || !IsWholeNumber(right) ||
        !IsWholeNumber(bottom) || left > right || top > bottom)
        return false;

    // The part of the area that may be written: with a clip box, its edges
    // must lie on pixel edges where they cut the area, or the rasterizer
    // would cover the pixels along them partly.
    double cx1 = 0.0;
    double cy1 = 0.0;
    double cx2 = width_;
    double cy2 = height_;
    if (clip_) {
        if (!std::isfinite(clipX1_) || !std::isfinite(clipY1_) || !std::isfinite(clipX2_) ||
            !std::isfinite(clipY2_))
            return false;
        cx1 = std::clamp(clipX1_, 0.0, double(width_));
        cy1 = std::clamp(clipY1_, 0.0, double(height_));
        cx2 = std::clamp(clipX2_, 0.0, double(width_));
        cy2 = std::clamp(clipY2_, 0.0, double(height_));
        if (cx1 < cx2 && cy1 < cy2 &&
            (!IsWholeNumber(cx1) || !IsWholeNumber(cy1) || !IsWholeNumber(cx2) ||
             !IsWholeNumber(cy2)))
            return false;
    }
    *box = wxRect(int(left), int(top), int(right - left), int(bottom - top));
    const int vx1 = int(std::max(cx1, left));
    const int vy1 = int(std::max(cy1, top));
    const int vx2 = int(std::min(cx2, right));
    const int vy2 = int(std::min(cy2, bottom));
    *visible = vx1 < vx2 && vy1 < vy2 ? wxRect(vx1, vy1, vx2 - vx1, vy2 - vy1) : wxRect();
    return true;
}

bool AGGRenderer::CopyImage(const wxImage& image, int x, int y, bool withAlpha)
{
    if (!image.IsOk() || image.GetWidth() <= 0 || image.GetHeight() <= 0)
        return false;
    wxRect box;
    wxRect visible;
    if (!MapsToWholePixels(x, y, double(x) + image.GetWidth(), double(y) + image.GetHeight(),
                           &box, &visible))
        return false;
    // Where the sampling path would give up, it decides.
    const double reachX = std::max(std::fabs(double(box.x)), std::fabs(double(width_) - box.x));
    const double reachY = std::max(std::fabs(double(box.y)), std::fabs(double(height_) - box.y));
    if (!(reachX < kSampleReach && reachY < kSampleReach))
        return false;
    if (visible.IsEmpty())
        return true;
    if (withAlpha && image.HasAlpha())
        CopyImageRows<true>(image, visible, box.x, box.y);
    else
        CopyImageRows<false>(image, visible, box.x, box.y);
    return true;
}

void AGGRenderer::FillRows(const wxRect& visible, const wxColour& colour)
{
    // As render_scanlines_aa_solid leaves a fully covered pixel: the master
    // alpha scales the coverage, and full coverage of an opaque colour copies.
    const unsigned cover = mask_.Combine(255);
    const agg::int8u r = colour.Red();
    const agg::int8u g = colour.Green();
    const agg::int8u b = colour.Blue();
    const size_t count = size_t(visible.width);
    for (int row = visible.y; row < visible.y + visible.height; ++row) {
        agg::int8u* target = target_.row_ptr(row) + size_t(visible.x) * 3;
        if (cover == 255 && r == g && g == b) {
            std::memset(target, r, count * 3);
            continue;
        }
        for (size_t i = 0; i < count; ++i, target += 3) {
            if (cover == 255) {
                target[0] = r;
                target[1] = g;
                target[2] = b;
            } else {
                PlainRGBBlender::blend_pix(target, r, g, b, 255, agg::cover_type(cover));
            }
        }
    }
}

bool AGGRenderer::FillRectangleDirect(const wxRect& rect)
{
    if (rect.width <= 0 || rect.height <= 0)
        return false;
    wxRect box;
    wxRect visible;
    if (!MapsToWholePixels(rect.x, rect.y, double(rect.x) + rect.width,
                           double(rect.y) + rect.height, &box, &visible))
        return false;
    if (!visible.IsEmpty())
        FillRows(visible, fillColour_);
    return true;
}

bool AGGRenderer::StrokeRectangleDirect(const wxRect& rect)
{
    // A pen of even whole width w, centred on the outline, with mitred
    // square corners: the band between the rectangle grown and shrunk by
    // w / 2. Only where that band is a proper frame around a hole.
    const double half = penWidth_ / 2;
    if (!(half >= 1.0) || half != std::floor(half) || half > 1e6)
        return false;
    const int h = int(half);
    if (rect.width <= 2 * h || rect.height <= 2 * h)
        return false;
    wxRect outer;
    wxRect visible;
    if (!MapsToWholePixels(double(rect.x) - h, double(rect.y) - h,
                           double(rect.x) + rect.width + h, double(rect.y) + rect.height + h,
                           &outer, &visible))
        return false;
    const wxRect hole(outer.x + 2 * h, outer.y + 2 * h, outer.width - 4 * h,
                      outer.height - 4 * h);
    const wxRect bands[] = {
        wxRect(outer.x, outer.y, outer.width, 2 * h),
        wxRect(outer.x, hole.y + hole.height, outer.width, 2 * h),
        wxRect(outer.x, hole.y, 2 * h, hole.height),
        wxRect(hole.x + hole.width, hole.y, 2 * h, hole.height),
    };
    for (const wxRect& band : bands) {
        const wxRect shown = band.Intersect(visible);
        if (!shown.IsEmpty())
            FillRows(shown, penColour_);
    }
    return true;
}

void AGGRenderer::DrawRectangle(const wxRect& rect)
{
    BeginPath();
    MoveTo(rect.x, rect.y);
    LineTo(double(rect.x) + rect.width, rect.y);
    LineTo(double(rect.x) + rect.width, double(rect.y) + rect.height);
    LineTo(rect.x, double(rect.y) + rect.height);
    LineTo(rect.x, rect.y);
    ClosePath();
    // Fill before stroke, each the direct way when it can be.
    if (!(fillColour_.IsOk() && FillRectangleDirect(rect)))
        DrawPathParts(true, false);
    if (!(penColour_.IsOk() && StrokeRectangleDirect(rect)))
        DrawPathParts(false, true);
}

template <bool kWithAlpha>
void AGGRenderer::CopyImageRows(const wxImage& image, const wxRect& visible, int left, int top)
{
    // Every pixel is covered fully; the master alpha scales that coverage
    // as its mask does on the sampling path, and a pixel then blends as
    // pixfmt's copy_or_blend_pix does there.
    const unsigned cover = mask_.Combine(255);
    const size_t pictureWidth = size_t(image.GetWidth());
    const unsigned char* rgb = image.GetData();
    const unsigned char* alpha = kWithAlpha ? image.GetAlpha() : nullptr;
    const size_t count = size_t(visible.width);
    for (int row = visible.y; row < visible.y + visible.height; ++row) {
        const size_t first = size_t(row - top) * pictureWidth + size_t(visible.x - left);
        const unsigned char* source = rgb + first * 3;
        agg::int8u* target = target_.row_ptr(row) + size_t(visible.x) * 3;
        if (!kWithAlpha && cover == 255) {
            std::memcpy(target, source, count * 3);
            continue;
        }
        const unsigned char* sourceAlpha = kWithAlpha ? alpha + first : nullptr;
        for (size_t i = 0; i < count; ++i, source += 3, target += 3) {
            const unsigned a = kWithAlpha ? sourceAlpha[i] : 255u;
            if (a == 0)
                continue;
            if (a == 255 && cover == 255) {
                target[0] = source[0];
                target[1] = source[1];
                target[2] = source[2];
                continue;
            }
            PlainRGBBlender::blend_pix(target, source[0], source[1], source[2], agg::int8u(a),
                                       agg::cover_type(cover));
        }
    }
}

void AGGRenderer::DrawImage(const wxImage& image, int x, int y, Shape* shape,
                            const Gradient* gradient)
{
    if (!image.IsOk() || image.GetWidth() <= 0 || image.GetHeight() <= 0 || width_ <= 0)
        return;
    if (shape == nullptr && !Fades(gradient) && CopyImage(image, x, y, false))
        return;
    ImagePath(image, x, y, shape);
    DrawImageSpans<false>(image, x, y, gradient);
}

void AGGRenderer::DrawImageWithAlpha(const wxImage& image, int x, int y, const Gradient* gradient)
{
    if (!image.IsOk() || image.GetWidth() <= 0 || image.GetHeight() <= 0 || width_ <= 0)
        return;
    if (!image.HasAlpha()) {
        DrawImage(image, x, y, nullptr, gradient);
        return;
    }
    if (!Fades(gradient) && CopyImage(image, x, y, true))
        return;
    ImagePath(image, x, y, nullptr);
    DrawImageSpans<true>(image, x, y, gradient);
}
