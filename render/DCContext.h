// The RenderContext that draws through a wxDC: the paint and memory DCs of
// the skinned controls, measuring DCs, and image boxes drawn onto device
// contexts. It keeps its own matrix and maps every point itself, rounding to
// whole pixels, before handing it to the DC; the DC's own mapping stays
// untouched. Lines, polygons, text and bitmaps come out as the DC draws them.
//
// Use: construct on a DC that outlives the context; set pen, brush and font,
// then draw. Pens, brushes and fonts made here are selected into the DC,
// which keeps its own reference; the destructor deselects pen and brush.
//
// Text follows the matrix's rotation (not its scale: the DC's font size
// holds). DrawImage and DrawImageProxy place bitmaps without the matrix.
// SetOpacity, DrawGraphic and DrawGraphicTinted do nothing here.
//
// GUI thread only, like the DC.
#pragma once

#include "render/AffineTransformation.h"
#include "render/RenderContext.h"

#include <vector>

class wxDC;

class DCContext : public RenderContext {
public:
    // Identity matrix; the DC's background mode becomes transparent so text
    // draws without a background box.
    explicit DCContext(wxDC* dc);
    ~DCContext() override;
    DCContext(const DCContext&) = delete;
    DCContext& operator=(const DCContext&) = delete;

    using RenderContext::SetBrush;
    using RenderContext::SetFont;
    using RenderContext::SetPen;

    // p through the matrix, rounded to whole pixels (halves away from zero).
    wxPoint TransformPoint(const wxPoint& p) const;
    const AffineTransformation& GetMatrix() const { return matrix_; }

    // The corners DrawRectangle fills before the matrix: a drawn outline
    // (any pen but a transparent one) lies inside the rectangle, so the
    // right and bottom edges move in by one pixel.
    static void GetRectangleCorners(const wxRect& rect, bool transparentPen, wxPoint corners[4]);

    // --- RenderContext
    wxSize GetSize() override;
    // An invalid colour selects the transparent stock pen.
    void SetPen(const wxColour& colour, unsigned width, wxPenJoin join, wxPenCap cap) override;
    // An invalid colour selects the transparent stock brush and keeps the
    // text colour; a valid one also becomes the text colour.
    void SetBrush(const wxColour& colour) override;
    void SetOpacity(int percent) override;
    void SetFont(const wxString& face, int pointSize, int style, int weight,
                 bool underline) override;
    // Selected unchanged.
    void SetPen(const wxPen& pen) override;
    // Selected; a valid brush's colour becomes the text colour.
    void SetBrush(const wxBrush& brush) override;
    // Selected unchanged.
    void SetFont(const wxFont& font) override;
    void PushMatrix() override;
    void PopMatrix() override;
    void Rotate(double angle, const wxPoint& centre) override;
    double GetRotation(const wxPoint& at) override;
    void Translate(int dx, int dy) override;
    void Scale(double sx, double sy) override;
    void ResetMatrix() override;
    // The mapped rectangle as a polygon region in device coordinates,
    // combined with the clipping in force (their intersection).
    void SetClippingRect(const wxRect& rect) override;
    void ResetClipping() override;
    void GetTextExtent(const wxString& text, int* width, int* height) override;
    void GetPartialTextExtents(const wxString& text, wxArrayInt& widths) override;
    // The background becomes a solid brush of colour (and stays so); an
    // invalid colour clears nothing.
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
    // Turned by the matrix's rotation at `at`, top-left corner at the mapped
    // point.
    void DrawText(const wxPoint& at, const wxString& text) override;
    // Odd-even rule.
    void DrawPolygon(const wxPoint* points, int count) override;
    void DrawPolygon(const PointList& points) override;
    void DrawPolygon(const RealPointList& points) override;
    // The shape's integer outline as a polygon.
    void FillShape(Shape* shape, const wxRect& rect) override;
    void DrawShapeBorder(Shape* shape, const wxRect& rect) override;
    void DrawGraphic(Graphic* graphic, const wxRect& rect) override;
    void DrawGraphicTinted(Graphic* graphic, const wxRect& rect) override;
    // At the DC's `at`, without the matrix, with the image's mask.
    void DrawImage(const wxPoint& at, const wxImage& image) override;
    // The proxy's turned, shaped cut-out of `source` at the destination's
    // size, placed at the destination's top-left plus the proxy's rotation
    // offset, without the matrix. The proxy takes the matrix's rotation at
    // the destination's origin (whole degrees) about the destination's
    // centre. Nothing when there is no bitmap.
    void DrawImageProxy(TransformedImageProxy* proxy, const wxRect& source,
                        const wxRect& destination) override;

private:
    // Maps points into mapped_ (reused between calls).
    void MapPoints(const wxPoint* points, int count);
    void MapPoints(const PointList& points);
    void MapPoints(const RealPointList& points);
    void DrawMappedPolygon();
    void DrawMappedLines();

    wxDC* const dc_;
    AffineTransformation matrix_;
    std::vector<AffineTransformation> stack_;
    std::vector<wxPoint> mapped_;
};
