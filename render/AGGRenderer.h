// The pixel engine behind AGGContext: all drawing state (matrix, colours,
// pen width, clip box, master alpha) and the AGG machinery that rasterises
// paths, glyphs and images into a rectangle of an RGB wxImage.
//
// The target area is clamped to the image, so nothing outside the image is
// ever written, whatever area a caller passes. The rasterizer, scanline,
// stroke generator and span buffer are kept between calls and only grow, so
// drawing the same things again allocates nothing.
//
// Colour arithmetic: fills and strokes blend with the plain RGB rule
// a = alpha * (coverage + 1) >> 8, channel += (colour - channel) * a >> 8
// (a = 255 copies), after the master alpha scaled every coverage c to
// (c * master + 255) >> 8. Text is blended the same way but never faded by
// the master alpha. Points are written without blending.
#pragma once

#include "render/AGGFontManager.h"
#include "render/Shape.h"

#include <agg_basics.h>
#include <agg_conv_curve.h>
#include <agg_conv_stroke.h>
#include <agg_path_storage.h>
#include <agg_pixfmt_amask_adaptor.h>
#include <agg_pixfmt_rgb.h>
#include <agg_rasterizer_scanline_aa.h>
#include <agg_rasterizer_sl_clip.h>
#include <agg_rendering_buffer.h>
#include <agg_scanline_u.h>
#include <agg_span_allocator.h>
#include <agg_trans_affine.h>

#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/image.h>
#include <wx/string.h>

#include <cstdint>
#include <cstring>

class Gradient;

// The shared edge-fade table: entry i = trunc((1 - cos(i * pi / 255)) * 127.5),
// a half cosine from 0 to 255. Built once, on first use.
const uint8_t* GetFadeTable();

class AGGRenderer {
public:
    // Plain (not premultiplied) RGB blending with AGG's classic integer
    // arithmetic, which the context's colours are defined by.
    struct PlainRGBBlender {
        using color_type = agg::rgba8;
        using order_type = agg::order_rgb;
        using value_type = agg::int8u;

        static AGG_INLINE void blend_pix(value_type* p, value_type r, value_type g, value_type b,
                                         value_type alpha, agg::cover_type cover)
        {
            blend_pix(p, r, g, b, value_type((unsigned(alpha) * (unsigned(cover) + 1)) >> 8));
        }
        static AGG_INLINE void blend_pix(value_type* p, value_type r, value_type g, value_type b,
                                         value_type alpha)
        {
            if (alpha == 255) {
                p[0] = r;
                p[1] = g;
                p[2] = b;
                return;
            }
            p[0] = Mix(p[0], r, alpha);
            p[1] = Mix(p[1], g, alpha);
            p[2] = Mix(p[2], b, alpha);
        }
        // channel + (colour - channel) * a >> 8, kept non-negative before the
        // shift so that it floors on every compiler.
        static AGG_INLINE value_type Mix(int channel, int colour, int a)
        {
            return value_type(((colour - channel) * a + (channel << 8)) >> 8);
        }
    };

    // An alpha mask that holds the master alpha at every pixel, without
    // storing a plane: coverage c becomes (c * alpha + 255) >> 8.
    struct MasterAlphaMask {
        using cover_type = agg::int8u;
        enum { cover_shift = 8, cover_none = 0, cover_full = 255 };

        unsigned alpha = 255;

        cover_type pixel(int, int) const { return cover_type(alpha); }
        cover_type combine_pixel(int, int, cover_type c) const { return Combine(c); }
        void fill_hspan(int, int, cover_type* dst, int count) const
        {
            std::memset(dst, int(alpha), size_t(count));
        }
        void fill_vspan(int x, int y, cover_type* dst, int count) const
        {
            fill_hspan(x, y, dst, count);
        }
        void combine_hspan(int, int, cover_type* dst, int count) const
        {
            for (int i = 0; i < count; ++i)
                dst[i] = Combine(dst[i]);
        }
        void combine_vspan(int x, int y, cover_type* dst, int count) const
        {
            combine_hspan(x, y, dst, count);
        }
        cover_type Combine(cover_type c) const
        {
            return cover_type((unsigned(c) * alpha + 255) >> 8);
        }
    };

    using PixFmt = agg::pixfmt_alpha_blend_rgb<PlainRGBBlender, agg::rendering_buffer, 3>;
    using MaskedPixFmt = agg::pixfmt_amask_adaptor<PixFmt, MasterAlphaMask>;

    // Draws into `area` of `image` (clamped to the image). The image is not
    // owned and must outlive the renderer; an invalid image gives an empty
    // area on which everything draws nothing.
    AGGRenderer(wxImage* image, const wxRect& area);
    AGGRenderer(const AGGRenderer&) = delete;
    AGGRenderer& operator=(const AGGRenderer&) = delete;

    int GetWidth() const { return width_; }
    int GetHeight() const { return height_; }
    wxImage* GetImage() const { return image_; }

    agg::trans_affine& Matrix() { return matrix_; }
    const agg::trans_affine& Matrix() const { return matrix_; }
    // The matrix in the order shapes and graphics take it.
    ShapeMatrix GetShapeMatrix() const;

    void SetFillColour(const wxColour& colour) { fillColour_ = colour; }
    const wxColour& GetFillColour() const { return fillColour_; }
    void SetPenColour(const wxColour& colour) { penColour_ = colour; }
    const wxColour& GetPenColour() const { return penColour_; }
    void SetPenWidth(double width) { penWidth_ = width; }
    double GetPenWidth() const { return penWidth_; }
    void SetMasterAlpha(unsigned alpha) { mask_.alpha = alpha & 0xFF; }
    unsigned GetMasterAlpha() const { return mask_.alpha; }
    // The clip box in device pixels of the target area; the corners may come
    // in any order.
    void SetClipBox(double x1, double y1, double x2, double y2);
    void ResetClipBox() { clip_ = false; }
    bool HasClipBox() const { return clip_; }
    void GetClipBox(double* x1, double* y1, double* x2, double* y2) const;

    // Every pixel of the area in the colour's red, green and blue; matrix,
    // clip box and master alpha do not apply. An invalid colour does nothing.
    void Clear(const wxColour& colour);

    // One pixel in the pen colour at the user point, rounded, without
    // blending; nothing outside the area or for an invalid pen colour.
    void Plot(double x, double y);

    // The path of the next DrawPath: MoveTo once, then LineTo, ClosePath for
    // closed paths. Coordinates are user coordinates.
    void BeginPath() { path_.remove_all(); }
    void MoveTo(double x, double y) { path_.move_to(x, y); }
    void LineTo(double x, double y) { path_.line_to(x, y); }
    void ClosePath() { path_.close_polygon(); }
    agg::path_storage& Path() { return path_; }
    // Fills the path (when `fill` and the fill colour is valid), then strokes
    // it (when the pen colour is valid). Fill before stroke.
    void DrawPath(bool fill);

    // The rectangle's outline path, filled and stroked as DrawPath does.
    // Where the matrix moves by whole pixels and the fill, or a stroke of an
    // even whole width, has all its edges on pixel edges, the pixels are
    // written row by row instead, with the same result: backgrounds and
    // picture frames are most of what a page fills.
    void DrawRectangle(const wxRect& rect);

    // Glyph text with the face the font manager has current: top-left at the
    // user point, in the fill colour, no master alpha. The caller holds the
    // font lock and has selected the face. Nothing for an invalid colour.
    void DrawGlyphs(AGGFontManager& fonts, double x, double y, const wxString& text);

    // An RGB image (its alpha plane, if any, ignored) with its top-left corner
    // at the user point (x, y), cut by an outline shape (a shape that draws
    // itself, or none, gives the image's rectangle) and faded by gradient.
    void DrawImage(const wxImage& image, int x, int y, Shape* shape, const Gradient* gradient);
    // An image with an alpha plane, blended by it, faded by gradient.
    void DrawImageWithAlpha(const wxImage& image, int x, int y, const Gradient* gradient);

    // The image at (x, y) copied row by row, blended by its alpha plane
    // (withAlpha and the image has one) and the master alpha, when that
    // gives exactly the pixels of the sampling path: the matrix moves by
    // whole pixels only and the clip box edges that cut the area lie on
    // pixel edges. Answers false, drawing nothing, otherwise. DrawImage
    // (without an outline shape or fade) and DrawImageWithAlpha (without
    // fade) try it first: upright pictures that their proxy delivered at the
    // size drawn are most of a page.
    bool CopyImage(const wxImage& image, int x, int y, bool withAlpha);
    // On by default; off sends every image and rectangle through the
    // sampling and rasterizing paths, so that tests can compare the two.
    void SetDirectRows(bool direct) { directRows_ = direct; }

private:
    // Resets the rasterizer and sets its clip box: the user's clip box, never
    // wider than the area (plus a pixel), so that far-off geometry costs no
    // work. False when nothing can be visible.
    bool StartRasterizer();
    void RenderSolid(const wxColour& colour, bool withMasterAlpha);
    // DrawPath's fill and stroke, each when asked for.
    void DrawPathParts(bool fill, bool stroke);
    template <class SpanGenerator>
    void RenderSpans(SpanGenerator& generator);
    void ImagePath(const wxImage& image, int x, int y, Shape* shape);
    template <bool kWithAlpha>
    void DrawImageSpans(const wxImage& image, int x, int y, const Gradient* gradient);
    template <bool kWithAlpha>
    void CopyImageRows(const wxImage& image, const wxRect& visible, int left, int top);
    // Whether the user rectangle (x1, y1)-(x2, y2) maps onto whole device
    // pixels, under a matrix that moves by whole pixels, with the clip box
    // cutting the area on pixel edges too; then *box is that device
    // rectangle and *visible the part of it the clip box and the area show
    // (possibly empty).
    bool MapsToWholePixels(double x1, double y1, double x2, double y2, wxRect* box,
                           wxRect* visible) const;
    // Every pixel of the device rectangle covered fully, in the colour, at
    // the master alpha.
    void FillRows(const wxRect& visible, const wxColour& colour);
    bool FillRectangleDirect(const wxRect& rect);
    bool StrokeRectangleDirect(const wxRect& rect);

    wxImage* image_;
    int width_ = 0;
    int height_ = 0;
    agg::rendering_buffer target_;
    PixFmt pixf_;
    MasterAlphaMask mask_;
    MaskedPixFmt maskedPixf_;

    agg::trans_affine matrix_;
    agg::rasterizer_scanline_aa<agg::rasterizer_sl_clip_dbl> rasterizer_;
    agg::scanline_u8 scanline_;
    agg::span_allocator<agg::rgba8> spans_;
    agg::path_storage path_;
    agg::conv_stroke<agg::path_storage> stroke_;
    // The font manager's outline reader, which it may replace; the curve
    // converter over it is kept so that its point buffers are reused.
    struct GlyphSource {
        AGGFontManager::PathAdaptor* adaptor = nullptr;
        void rewind(unsigned pathId) { adaptor->rewind(pathId); }
        unsigned vertex(double* x, double* y) { return adaptor->vertex(x, y); }
    };
    GlyphSource glyphSource_;
    agg::conv_curve<GlyphSource> glyphCurves_;

    wxColour fillColour_;
    wxColour penColour_;
    double penWidth_ = 0.0;
    bool clip_ = false;
    bool directRows_ = true;
    double clipX1_ = 0, clipY1_ = 0, clipX2_ = 0, clipY2_ = 0;
    const uint8_t* fadeTable_;
};
