/*
 * Paints shapes, text and generated patterns into an RGBA buffer in memory. Shapes are built as
 * paths in design coordinates, end in Fill, Stroke or FillGradient, and pass through view_ on
 * their way to the rasterizer; Text applies view_ as well. Noise, Photo, CornerKey and LargeLabel
 * address the pixels directly and ignore the view. Later calls paint over earlier ones, and Noise
 * and Photo replace the whole buffer, so they belong before other drawing. The two font faces are
 * shared by all canvases and must be loaded through LoadFaces before Text draws anything. ToImage
 * copies the result out.
 */
#include "tools/SkinCanvas.h"

#include <agg_conv_curve.h>
#include <agg_conv_stroke.h>
#include <agg_conv_transform.h>
#include <agg_ellipse.h>
#include <agg_embedded_raster_fonts.h>
#include <agg_font_cache_manager.h>
#include <agg_font_freetype.h>
#include <agg_glyph_raster_bin.h>
#include <agg_pixfmt_rgba.h>
#include <agg_rasterizer_scanline_aa.h>
#include <agg_renderer_base.h>
#include <agg_renderer_raster_text.h>
#include <agg_renderer_scanline.h>
#include <agg_rendering_buffer.h>
#include <agg_rounded_rect.h>
#include <agg_scanline_p.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace {

// Straight (not premultiplied) alpha, as wxImage keeps it.
using CanvasPixels = agg::pixfmt_rgba32_plain;
using CanvasRenderer = agg::renderer_base<CanvasPixels>;

// Glyph outlines are read at this em height and scaled to the text's size.
constexpr double kGlyphHeight = 64.0;
// How far italic text leans: x moves by this share of the height.
constexpr double kSlant = 0.21;

// A FreeType engine with the glyph cache that reads from it. The cache keeps a reference to the
// engine, so the pair must stay at one address; it is therefore held through unique_ptr.
class FontFace {
public:
    using Engine = agg::font_engine_freetype_int32;
    using Cache = agg::font_cache_manager<Engine>;

    FontFace() : cache_(engine_) {}

    bool Load(const wxString& file)
    {
        if (!engine_.load_font(file.fn_str(), 0, agg::glyph_ren_outline))
            return false;
        // Hinting would fit the outlines to the pixel grid at height 64, which is wrong once they
        // are scaled to another size.
        engine_.hinting(false);
        // Font outlines have y pointing up, while the canvas rows run down. After the flip, points
        // above the base line have negative y.
        engine_.flip_y(true);
        engine_.height(kGlyphHeight);
        return true;
    }

    Cache& GetCache() { return cache_; }

private:
    // Must be declared before cache_, because members are constructed in this order and the cache
    // is given the engine.
    Engine engine_;
    Cache cache_;
};

// Returns a reference to the pointer itself, so that LoadFaces can replace the face. It is empty
// until then.
std::unique_ptr<FontFace>& RegularFace()
{
    static std::unique_ptr<FontFace> face;
    return face;
}

std::unique_ptr<FontFace>& BoldFace()
{
    static std::unique_ptr<FontFace> face;
    return face;
}

// Gives null as long as LoadFaces has not succeeded; callers have to check.
FontFace* FaceFor(const SkinCanvas::Font& font)
{
    return (font.bold ? BoldFace() : RegularFace()).get();
}

// Prepares labels for AGG's embedded raster fonts. Every character outside 32..126 becomes one
// '?', so "Süd" gives "S?d" and the number of characters stays the same.
std::string ToAscii(const wxString& label)
{
    std::string ascii;
    for (const wxUniChar c : label)
        ascii += (c >= 32 && c < 127) ? char(c.GetValue()) : '?';
    return ascii;
}

} // namespace

// All bytes start at 0, so a new canvas is fully transparent.
SkinCanvas::SkinCanvas(int width, int height)
    : width_(width), height_(height), pixels_(size_t(width) * height * 4, 0)
{
}

// The last step for all filled and stroked paths. The view is applied here, after curves and
// strokes have been worked out in design units, so line widths grow and shrink with the view.
template <class VertexSource>
void SkinCanvas::Render(VertexSource& source, const agg::rgba8& colour)
{
    agg::rendering_buffer buffer(pixels_.data(), unsigned(width_), unsigned(height_), width_ * 4);
    CanvasPixels format(buffer);
    CanvasRenderer renderer(format);
    agg::conv_transform<VertexSource> placed(source, view_);
    agg::rasterizer_scanline_aa<> rasterizer;
    agg::scanline_p8 scanline;
    rasterizer.add_path(placed);
    agg::render_scanlines_aa_solid(rasterizer, scanline, renderer, colour);
}

// Fits the design area into the given rectangle with one scale for both axes and centres it. A
// design of 100 x 50 in a 200 x 200 rectangle at 0, 0 gets scale min(2, 4) = 2 and is moved down
// by (200 - 100) / 2 = 50. The design sizes must not be zero. The new view replaces the earlier
// one.
void SkinCanvas::SetView(double designWidth, double designHeight, double left, double top,
                         double width, double height)
{
    const double scale = std::min(width / designWidth, height / designHeight);
    view_ = agg::trans_affine_scaling(scale);
    // The offset is in pixels, so it has to follow the scaling; the other way round it would be
    // scaled too.
    view_ *= agg::trans_affine_translation(left + (width - designWidth * scale) / 2,
                                           top + (height - designHeight * scale) / 2);
}

// Back to the identity, where one design unit is one pixel.
void SkinCanvas::ResetView()
{
    view_.reset();
}

void SkinCanvas::Fill(agg::path_storage& path, const agg::rgba8& colour)
{
    path.rewind(0);
    // Turns Bézier segments into short lines, which the rasterizer needs.
    agg::conv_curve<agg::path_storage> curves(path);
    Render(curves, colour);
}

void SkinCanvas::Stroke(agg::path_storage& path, double lineWidth, const agg::rgba8& colour)
{
    path.rewind(0);
    agg::conv_curve<agg::path_storage> curves(path);
    // The stroke is built from the flattened curves, because conv_stroke works on straight
    // segments.
    agg::conv_stroke<agg::conv_curve<agg::path_storage>> stroke(curves);
    // Given in design units: a width of 1.5 under a view of scale 2 is 3 pixels wide.
    stroke.width(lineWidth);
    stroke.line_join(agg::round_join);
    stroke.line_cap(agg::round_cap);
    Render(stroke, colour);
}

// Draws the path once for each canvas row, clipped to that row and in that row's colour. The
// gradient spans the whole canvas and not the path: with 5 rows t is 0, 0.25, 0.5, 0.75 and 1, so
// a path on rows 1 to 3 only runs from 0.25 to 0.75. The cost grows with the canvas height, even
// for a small path.
void SkinCanvas::FillGradient(agg::path_storage& path, const agg::rgba8& top,
                              const agg::rgba8& bottom)
{
    agg::rendering_buffer buffer(pixels_.data(), unsigned(width_), unsigned(height_), width_ * 4);
    CanvasPixels format(buffer);
    CanvasRenderer renderer(format);
    for (int y = 0; y < height_; ++y) {
        // A canvas of one row takes the top colour; the test avoids dividing by zero.
        const double t = height_ > 1 ? double(y) / (height_ - 1) : 0.0;
        // The bounds are inclusive, so y to y is exactly one row.
        renderer.clip_box(0, y, width_ - 1, y);
        path.rewind(0);
        agg::conv_curve<agg::path_storage> curves(path);
        agg::conv_transform<agg::conv_curve<agg::path_storage>> placed(curves, view_);
        agg::rasterizer_scanline_aa<> rasterizer;
        agg::scanline_p8 scanline;
        rasterizer.add_path(placed);
        agg::render_scanlines_aa_solid(rasterizer, scanline, renderer, top.gradient(bottom, t));
    }
}

agg::path_storage SkinCanvas::RoundRectPath(double x, double y, double w, double h, double radius)
{
    agg::rounded_rect shape(x, y, x + w, y + h, radius);
    // Shrinks a radius that does not fit: in a 10 x 20 rectangle a radius of 8 becomes 5, so that
    // opposite corners just meet.
    shape.normalize_radius();
    agg::path_storage path;
    path.concat_path(shape);
    return path;
}

agg::path_storage SkinCanvas::EllipsePath(double cx, double cy, double rx, double ry)
{
    // A fixed 64 segments at any size. With a radius of 100 the polygon strays about 0.12 from the
    // true circle.
    agg::ellipse shape(cx, cy, rx, ry, 64);
    agg::path_storage path;
    path.concat_path(shape);
    return path;
}

void SkinCanvas::FillRect(double x, double y, double w, double h, const agg::rgba8& colour)
{
    FillPolygon({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}, colour);
}

// Closes its path, which StrokePolyline does not do, so the start corner gets a join like the
// others. The line is centred on the edge, and half its width lies outside the rectangle.
void SkinCanvas::StrokeRect(double x, double y, double w, double h, double lineWidth,
                            const agg::rgba8& colour)
{
    agg::path_storage path;
    path.move_to(x, y);
    path.line_to(x + w, y);
    path.line_to(x + w, y + h);
    path.line_to(x, y + h);
    path.close_polygon();
    Stroke(path, lineWidth, colour);
}

void SkinCanvas::FillRoundRect(double x, double y, double w, double h, double radius,
                               const agg::rgba8& colour)
{
    agg::path_storage path = RoundRectPath(x, y, w, h, radius);
    Fill(path, colour);
}

void SkinCanvas::StrokeRoundRect(double x, double y, double w, double h, double radius,
                                 double lineWidth, const agg::rgba8& colour)
{
    agg::path_storage path = RoundRectPath(x, y, w, h, radius);
    Stroke(path, lineWidth, colour);
}

void SkinCanvas::FillEllipse(double cx, double cy, double rx, double ry, const agg::rgba8& colour)
{
    agg::path_storage path = EllipsePath(cx, cy, rx, ry);
    Fill(path, colour);
}

void SkinCanvas::StrokeEllipse(double cx, double cy, double rx, double ry, double lineWidth,
                               const agg::rgba8& colour)
{
    agg::path_storage path = EllipsePath(cx, cy, rx, ry);
    Stroke(path, lineWidth, colour);
}

void SkinCanvas::Line(double x1, double y1, double x2, double y2, double lineWidth,
                      const agg::rgba8& colour)
{
    StrokePolyline({{x1, y1}, {x2, y2}}, lineWidth, colour);
}

// Joins the last point to the first by itself, so the start need not be repeated. An empty list
// draws nothing.
void SkinCanvas::FillPolygon(std::initializer_list<Point> points, const agg::rgba8& colour)
{
    agg::path_storage path;
    bool first = true;
    for (const Point& p : points) {
        if (first)
            path.move_to(p.x, p.y);
        else
            path.line_to(p.x, p.y);
        first = false;
    }
    path.close_polygon();
    Fill(path, colour);
}

// Leaves the path open; its round caps reach half the line width beyond both end points.
void SkinCanvas::StrokePolyline(std::initializer_list<Point> points, double lineWidth,
                                const agg::rgba8& colour)
{
    agg::path_storage path;
    bool first = true;
    for (const Point& p : points) {
        if (first)
            path.move_to(p.x, p.y);
        else
            path.line_to(p.x, p.y);
        first = false;
    }
    Stroke(path, lineWidth, colour);
}

// Both files are loaded into new faces before either shared face is replaced, so a failure leaves
// the earlier pair in use.
bool SkinCanvas::LoadFaces(const wxString& regularFile, const wxString& boldFile)
{
    auto regular = std::make_unique<FontFace>();
    auto bold = std::make_unique<FontFace>();
    if (!regular->Load(regularFile) || !bold->Load(boldFile))
        return false;
    RegularFace() = std::move(regular);
    BoldFace() = std::move(bold);
    return true;
}

bool SkinCanvas::HasFaces()
{
    return RegularFace() && BoldFace();
}

// Gives the advance width in design units, before the view. The glyph advances are added at height
// 64 and then scaled: a sum of 640 at size 16 gives 160. Without loaded faces the result is 0. The
// lean of italic text is not included.
double SkinCanvas::MeasureText(const wxString& text, const Font& font)
{
    FontFace* face = FaceFor(font);
    if (face == nullptr)
        return 0;
    FontFace::Cache& cache = face->GetCache();
    // Forgets the last glyph of the previous text, which would otherwise be kerned against the
    // first one here.
    cache.reset_last_glyph();
    double x = 0;
    double y = 0;
    for (const wxUniChar c : text) {
        const agg::glyph_cache* glyph = cache.glyph(c.GetValue());
        if (glyph == nullptr)
            continue;
        // Must follow the glyph call, as the kerning is taken between the previous glyph and the
        // one just fetched.
        cache.add_kerning(&x, &y);
        x += glyph->advance_x;
    }
    return x * font.size / kGlyphHeight;
}

// Here y is the base line, and x is the left end, centre or right end of the text depending on
// font.align. Characters are skipped and kerned just as in MeasureText; both loops have to stay
// alike, or aligned text shifts. False means that the faces are not loaded.
bool SkinCanvas::Text(const wxString& text, double x, double y, const Font& font,
                      const agg::rgba8& colour)
{
    FontFace* face = FaceFor(font);
    if (face == nullptr)
        return false;
    const double width = MeasureText(text, font);
    if (font.align == kCentre)
        x -= width / 2;
    else if (font.align == kRight)
        x -= width;

    // Glyph units -> slant -> text size at (x, y) -> the view.
    agg::trans_affine place(1, 0, font.italic ? -kSlant : 0, 1, 0, 0);
    // The slant comes first, while the base line is still at y = 0 and so stays in place. A point
    // 64 above it has y = -64 and moves right by 64 * 0.21 = 13.44 glyph units.
    place *= agg::trans_affine_scaling(font.size / kGlyphHeight);
    place *= agg::trans_affine_translation(x, y);
    place *= view_;

    agg::rendering_buffer buffer(pixels_.data(), unsigned(width_), unsigned(height_), width_ * 4);
    CanvasPixels format(buffer);
    CanvasRenderer renderer(format);
    agg::rasterizer_scanline_aa<> rasterizer;
    agg::scanline_p8 scanline;
    FontFace::Cache& cache = face->GetCache();
    cache.reset_last_glyph();
    double penX = 0;
    double penY = 0;
    for (const wxUniChar c : text) {
        const agg::glyph_cache* glyph = cache.glyph(c.GetValue());
        if (glyph == nullptr)
            continue;
        cache.add_kerning(&penX, &penY);
        cache.init_embedded_adaptors(glyph, penX, penY);
        if (glyph->data_type == agg::glyph_data_outline) {
            agg::conv_curve<FontFace::Cache::path_adaptor_type> curves(cache.path_adaptor());
            agg::conv_transform<decltype(curves)> placed(curves, place);
            // Collects all glyphs in one rasterizer that is rendered once after the loop, so a
            // translucent colour is not blended twice where glyphs overlap.
            rasterizer.add_path(placed);
        }
        penX += glyph->advance_x;
    }
    agg::render_scanlines_aa_solid(rasterizer, scanline, renderer, colour);
    return true;
}

// Writes a small label into the bottom right corner, 2 pixels from the edges.
void SkinCanvas::CornerKey(const wxString& label, const agg::rgba8& colour)
{
    const std::string ascii = ToAscii(label);
    agg::glyph_raster_bin<agg::rgba8> glyphs(agg::gse4x6);
    const double textWidth = glyphs.width(ascii.c_str());
    // Leaves the label out when, with its margins, it takes more than half the canvas in either
    // direction. A text 20 pixels wide needs a canvas at least 48 wide.
    if (textWidth + 4 > width_ / 2.0 || glyphs.height() + 4 > height_ / 2.0)
        return;
    agg::rendering_buffer buffer(pixels_.data(), unsigned(width_), unsigned(height_), width_ * 4);
    CanvasPixels format(buffer);
    CanvasRenderer renderer(format);
    agg::renderer_raster_htext_solid<CanvasRenderer, agg::glyph_raster_bin<agg::rgba8>> text(
        renderer, glyphs);
    const double x = width_ - 2 - textWidth;
    const double top = height_ - 2 - glyphs.height();
    // flip: the buffer runs top-down; y is then the glyphs' base line.
    text.color(colour);
    text.render_text(x, top + glyphs.height() - glyphs.base_line(), ascii.c_str(), true);
}

// Covers the canvas with opaque, grained colour. The same seed and size give the same pattern,
// because the numbers come from a fixed recurrence that relies on unsigned 32-bit wrap-around.
void SkinCanvas::Noise(const agg::rgba8& colour, uint32_t seed)
{
    uint32_t state = seed * 2654435761u + 1;
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            state = state * 1664525u + 1013904223u;
            // Uses the top five bits, since the low bits of such a generator repeat after short
            // periods.
            const int grain = int(state >> 27) - 16; // -16..15
            // A faint weave: threads every 4 pixels in both directions.
            const int weave = (x % 4 == 0 ? -10 : 0) + (y % 4 == 0 ? -8 : 0);
            // Adds the same offset to red, green and blue, so mainly the brightness varies. On a
            // thread crossing a value of 200 with grain -16 becomes 200 - 16 - 18 = 166; sums
            // outside 0..255 are clamped instead of wrapping.
            auto channel = [&](int value) {
                return agg::int8u(std::clamp(value + grain + weave, 0, 255));
            };
            agg::int8u* p = &pixels_[(size_t(y) * width_ + x) * 4];
            p[0] = channel(colour.r);
            p[1] = channel(colour.g);
            p[2] = channel(colour.b);
            p[3] = 255;
        }
    }
}

// Fills the canvas with a diagonal gradient from the colour to its complement. A white triangle
// marks the top left corner and a dark one the bottom right, so a half turn of the picture can be
// seen.
void SkinCanvas::Photo(const agg::rgba8& colour, bool fadeOut)
{
    const agg::rgba8 other(255 - colour.r, 255 - colour.g, 255 - colour.b);
    const double span = double(width_) + height_;
    // The leg of the corner triangles: 10 pixels on a 120 x 60 canvas, and never below 8.
    const int corner = std::max(8, std::min(width_, height_) / 6);
    for (int y = 0; y < height_; ++y) {
        agg::int8u* p = &pixels_[size_t(y) * width_ * 4];
        for (int x = 0; x < width_; ++x, p += 4) {
            const double t = (x + y) / span;
            agg::rgba8 c = colour.gradient(other, t);
            if (x + y < corner)
                c = agg::rgba8(255, 255, 255);
            else if ((width_ - 1 - x) + (height_ - 1 - y) < corner)
                c = agg::rgba8(30, 30, 30);
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = 255;
            if (fadeOut) {
                // The distance from the centre is measured in half widths and half heights, so the
                // fade is an ellipse that touches the edges. Halfway to the right edge d is 0.5
                // and alpha 127; the corners lie beyond 1 and are capped, which keeps alpha from
                // going negative.
                const double dx = (x - width_ / 2.0) / (width_ / 2.0);
                const double dy = (y - height_ / 2.0) / (height_ / 2.0);
                const double d = std::min(1.0, std::sqrt(dx * dx + dy * dy));
                p[3] = agg::int8u(255 * (1.0 - d));
            }
        }
    }
}

// Draws the label at its natural size on a small canvas and uses that as a stencil, whose pixels
// are enlarged to square blocks in the wanted colour.
void SkinCanvas::LargeLabel(const wxString& label, const agg::rgba8& colour)
{
    const std::string ascii = ToAscii(label);
    agg::glyph_raster_bin<agg::rgba8> glyphs(agg::verdana14_bold);
    // The 2 extra pixels leave a border of one pixel around the text, which is drawn from x = 1.
    const int textWidth = int(glyphs.width(ascii.c_str())) + 2;
    const int textHeight = int(glyphs.height()) + 2;
    SkinCanvas small(textWidth, textHeight);
    {
        agg::rendering_buffer buffer(small.pixels_.data(), unsigned(textWidth),
                                     unsigned(textHeight), textWidth * 4);
        CanvasPixels format(buffer);
        CanvasRenderer renderer(format);
        agg::renderer_raster_htext_solid<CanvasRenderer, agg::glyph_raster_bin<agg::rgba8>> text(
            renderer, glyphs);
        text.color(agg::rgba8(255, 255, 255));
        text.render_text(1, 1 + glyphs.height() - glyphs.base_line(), ascii.c_str(), true);
    }
    // The largest whole factor that keeps the label within a third of the height and the full
    // width. A 50 x 20 stencil on a 400 x 300 canvas gets min(5, 8) = 5, so it covers 250 x 100
    // pixels.
    const int scale = std::max(1, std::min(height_ / 3 / textHeight, width_ / textWidth));
    const int left = (width_ - textWidth * scale) / 2;
    const int top = (height_ - textHeight * scale) / 2;
    for (int y = 0; y < textHeight * scale; ++y) {
        for (int x = 0; x < textWidth * scale; ++x) {
            const agg::int8u* s = &small.pixels_[(size_t(y / scale) * textWidth + x / scale) * 4];
            const int tx = left + x;
            const int ty = top + y;
            // The range checks are needed because the factor is at least 1 even when the label
            // does not fit: a stencil 50 wide on a canvas 40 wide starts at -5.
            if (s[3] == 0 || tx < 0 || ty < 0 || tx >= width_ || ty >= height_)
                continue;
            agg::int8u* p = &pixels_[(size_t(ty) * width_ + tx) * 4];
            p[0] = colour.r;
            p[1] = colour.g;
            p[2] = colour.b;
            p[3] = 255;
        }
    }
}

// Splits the interleaved pixels into wxImage's separate colour and alpha planes. The values are
// copied unchanged, as both sides keep straight alpha.
wxImage SkinCanvas::ToImage() const
{
    wxImage image(width_, height_, false);
    // Creates the alpha plane; without it GetAlpha would return null.
    image.InitAlpha();
    unsigned char* rgb = image.GetData();
    unsigned char* alpha = image.GetAlpha();
    for (size_t i = 0; i < size_t(width_) * height_; ++i) {
        rgb[3 * i] = pixels_[4 * i];
        rgb[3 * i + 1] = pixels_[4 * i + 1];
        rgb[3 * i + 2] = pixels_[4 * i + 2];
        alpha[i] = pixels_[4 * i + 3];
    }
    return image;
}
