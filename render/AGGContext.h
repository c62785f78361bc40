// The anti-aliased RenderContext: paints into a rectangle (the target area)
// of a 24-bit RGB wxImage through AGG. Page views, the crop view, rendered
// previews and text elements draw through it, normally via an OffscreenBuffer
// that keeps one for the visible rectangle.
//
// Behaviour beyond the interface:
// - Shapes and tinted graphics take the pen colour and width; shapes that
//   draw themselves and graphics receive the whole image and the matrix, so
//   they match the area only when it starts at the image's top-left corner,
//   as every user attaches it.
// - The master alpha (SetOpacity) fades paths, shapes, graphics and images,
//   never text; Clear and DrawPoint ignore matrix, clip box and opacity.
// - Pen join and cap are not used: strokes have miter joins and butt caps.
// - Each context keeps its own font and selects it in the shared glyph
//   engine right before every measure or draw, so contexts that interleave
//   on one thread never draw in each other's font. A face that cannot be
//   selected falls back to the default face.
// - The area is clamped to the image; nothing outside the image is written.
//   An invalid fill colour draws no text, an invalid pen colour no points.
//
// One thread at a time per context.
#pragma once

#include "render/RenderContext.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class AGGRenderer;

class AGGContext : public RenderContext {
public:
    // Draws into `area` of `image`; the image is not owned and must outlive
    // the context.
    AGGContext(wxImage* image, const wxRect& area);
    ~AGGContext() override;
    AGGContext(const AGGContext&) = delete;
    AGGContext& operator=(const AGGContext&) = delete;

    using RenderContext::SetBrush;
    using RenderContext::SetFont;
    using RenderContext::SetPen;

    wxSize GetSize() override;
    void SetPen(const wxColour& colour, unsigned width, wxPenJoin join, wxPenCap cap) override;
    void SetBrush(const wxColour& colour) override;
    void SetOpacity(int percent) override;
    void SetFont(const wxString& face, int pointSize, int style, int weight,
                 bool underline) override;
    // The font's face mapped to the registry's name for it.
    void SetFont(const wxFont& font) override;

    void PushMatrix() override;
    void PopMatrix() override;
    void Rotate(double angle, const wxPoint& centre) override;
    double GetRotation(const wxPoint& at) override;
    void Translate(int dx, int dy) override;
    void Scale(double sx, double sy) override;
    void ResetMatrix() override;

    // The clip box is the axis-aligned box of the rectangle's two mapped
    // corners (x, y) and (x + width, y + height).
    void SetClippingRect(const wxRect& rect) override;
    void ResetClipping() override;

    void GetTextExtent(const wxString& text, int* width, int* height) override;
    void GetPartialTextExtents(const wxString& text, wxArrayInt& widths) override;

    void Clear(const wxColour& colour) override;
    void DrawPoint(const wxPoint& p) override;
    void DrawPoints(const wxPoint* points, int count) override;
    void DrawPoints(const PointList& points) override;
    void DrawPoints(const RealPointList& points) override;
    void DrawRectangle(const wxRect& rect) override;
    void DrawLine(const wxPoint& from, const wxPoint& to) override;
    void DrawLines(const wxPoint* points, int count) override;
    void DrawLines(const PointList& points) override;
    void DrawLines(const RealPointList& points) override;
    void DrawText(const wxPoint& at, const wxString& text) override;
    void DrawPolygon(const wxPoint* points, int count) override;
    void DrawPolygon(const PointList& points) override;
    void DrawPolygon(const RealPointList& points) override;

    // A shape that draws itself paints straight into the image; an outline
    // shape is filled, or stroked, as a polygon.
    void FillShape(Shape* shape, const wxRect& rect) override;
    void DrawShapeBorder(Shape* shape, const wxRect& rect) override;
    void DrawGraphic(Graphic* graphic, const wxRect& rect) override;
    void DrawGraphicTinted(Graphic* graphic, const wxRect& rect) override;
    // Blended by its alpha plane when it has one.
    void DrawImage(const wxPoint& at, const wxImage& image) override;
    // The proxy's shaped cut-out at destination's size: one with an alpha
    // plane is blended by it and faded by the proxy's gradient, one without
    // is cut by the proxy's outline shape and faded. Nothing without a
    // picture.
    void DrawImageProxy(TransformedImageProxy* proxy, const wxRect& source,
                        const wxRect& destination) override;

    // The image's pixels per unit the callers draw in, when the caller's
    // matrix enlarges the whole drawing for a display that counts more
    // pixels than the window's units (2 where the toolkit doubles them):
    // DrawImageProxy then fetches the picture at that resolution and draws
    // it 1:1, so photos stay as sharp as lines and text. 1 unless set.
    void SetDeviceScale(double scale) { deviceScale_ = scale; }
    double GetDeviceScale() const { return deviceScale_; }

private:
    // Selects this context's font in the glyph engine (the caller holds the
    // font lock); false when neither it nor the default face can be had.
    bool SelectFont();
    void DrawPolyline(const wxPoint* points, int count, bool closed);
    void DrawShapePolygon(Shape* shape, const wxRect& rect);

    std::unique_ptr<AGGRenderer> renderer_;
    // Saved matrices in the order sx, shy, shx, sy, tx, ty.
    std::vector<std::array<double, 6>> matrixStack_;
    // The font; no face until SetFont.
    wxString face_;
    int pointSize_ = 12;
    bool bold_ = false;
    bool italic_ = false;
    // The glyph engine's key and pixel height of the face this context last
    // selected, so that a face still current is not selected again.
    std::string selectedKey_;
    double selectedHeight_ = 0;
    double deviceScale_ = 1.0;
};
