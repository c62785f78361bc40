// The one drawing interface: pages, previews, controls, calendars, barcodes and
// text blocks paint through it without knowing where the pixels go. The
// anti-aliased context paints into an RGB image, the device-context drawing
// through a wxDC.
//
// Conventions every implementation keeps:
// - Coordinates are integers in user space; the context's own 2x3 matrix maps
//   them to device pixels (the identity maps one unit to one pixel). Measuring
//   results (GetSize, GetTextExtent, GetPartialTextExtents) are device pixels.
// - Matrix operations act before the current mapping: after Translate(dx, dy)
//   a point p lands where p + (dx, dy) landed before. Translate, Rotate, Scale
//   in that order therefore scale user coordinates first.
// - Angles are radians; a positive angle turns counter-clockwise on the screen
//   (y grows downward): a rotation by a maps (1, 0) to (cos a, -sin a).
// - The pen colour and width draw lines, outlines and points; the brush colour
//   fills rectangles, polygons and shapes and colours text. An invalid
//   wxColour means none: no outline, or no fill.
// - Opacity is a percentage 0..100. A text position is its top-left corner.
// - Lists, images, shapes, graphics and proxies passed in stay the caller's.
//
// This header has no link dependency: code outside render/ (the barcode
// painter) may draw through it. An implementation that overrides one of an
// overloaded family (SetPen, SetBrush, SetFont) adds `using RenderContext::SetPen;`
// and so on, so the other overloads stay visible on it.
#pragma once

#include "render/PointLists.h"

#include <wx/brush.h>
#include <wx/colour.h>
#include <wx/dynarray.h>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/image.h>
#include <wx/pen.h>
#include <wx/string.h>

class Graphic;
class Shape;
class TransformedImageProxy;

class RenderContext {
public:
    virtual ~RenderContext() = default;

    // Width and height of the drawing area in device pixels.
    virtual wxSize GetSize() = 0;

    // Pen colour and width (user units); join and cap are hints the
    // implementation may ignore.
    virtual void SetPen(const wxColour& colour, unsigned width, wxPenJoin join, wxPenCap cap) = 0;
    // Fill colour, which is also the text colour.
    virtual void SetBrush(const wxColour& colour) = 0;
    // Master opacity of later drawing, in percent.
    virtual void SetOpacity(int percent) = 0;
    // Font by face name, point size, style (90 normal, 93 italic) and weight
    // (400 normal, 700 bold).
    virtual void SetFont(const wxString& face, int pointSize, int style, int weight,
                         bool underline) = 0;

    // Convenience forms taking the toolkit's objects. An invalid pen or brush
    // means none (invalid colour); an invalid font leaves the font unchanged.
    virtual void SetPen(const wxPen& pen)
    {
        if (!pen.IsOk()) {
            SetPen(wxColour(), 0, wxJOIN_MITER, wxCAP_BUTT);
            return;
        }
        const int width = pen.GetWidth();
        SetPen(pen.GetColour(), width > 0 ? unsigned(width) : 0u, pen.GetJoin(), pen.GetCap());
    }
    virtual void SetBrush(const wxBrush& brush)
    {
        SetBrush(brush.IsOk() ? brush.GetColour() : wxColour());
    }
    virtual void SetFont(const wxFont& font)
    {
        if (!font.IsOk())
            return;
        SetFont(font.GetFaceName(), font.GetPointSize(), int(font.GetStyle()),
                int(font.GetWeight()), font.GetUnderlined());
    }

    // The matrix stack: PushMatrix saves a copy, PopMatrix restores the most
    // recently saved one (nothing happens when none is saved).
    virtual void PushMatrix() = 0;
    virtual void PopMatrix() = 0;
    // Rotation by angle about centre (user coordinates).
    virtual void Rotate(double angle, const wxPoint& centre) = 0;
    // Angle in [0, 2*pi) by which the current matrix turns the x axis at the
    // user point at, counter-clockwise on screen.
    virtual double GetRotation(const wxPoint& at) = 0;
    virtual void Translate(int dx, int dy) = 0;
    virtual void Scale(double sx, double sy) = 0;
    // Identity matrix; the stack is kept.
    virtual void ResetMatrix() = 0;

    // Limits later drawing to rect (user coordinates) until ResetClipping.
    virtual void SetClippingRect(const wxRect& rect) = 0;
    virtual void ResetClipping() = 0;

    // Size of text in the current font.
    virtual void GetTextExtent(const wxString& text, int* width, int* height) = 0;
    // Appends one entry per character: the width of the text up to and
    // including it. Callers pass an empty array.
    virtual void GetPartialTextExtents(const wxString& text, wxArrayInt& widths) = 0;

    // Fills the whole area, regardless of matrix and clipping.
    virtual void Clear(const wxColour& colour) = 0;

    virtual void DrawPoint(const wxPoint& p) = 0;
    virtual void DrawPoints(const wxPoint* points, int count) = 0;
    virtual void DrawPoints(const PointList& points) = 0;
    virtual void DrawPoints(const RealPointList& points) = 0;
    // Fill inside, pen outline.
    virtual void DrawRectangle(const wxRect& rect) = 0;
    virtual void DrawLine(const wxPoint& from, const wxPoint& to) = 0;
    // Open polyline, not filled.
    virtual void DrawLines(const wxPoint* points, int count) = 0;
    virtual void DrawLines(const PointList& points) = 0;
    virtual void DrawLines(const RealPointList& points) = 0;
    // Text in the fill colour and current font, top-left corner at at.
    virtual void DrawText(const wxPoint& at, const wxString& text) = 0;
    // Closed polygon: fill inside, pen outline.
    virtual void DrawPolygon(const wxPoint* points, int count) = 0;
    virtual void DrawPolygon(const PointList& points) = 0;
    virtual void DrawPolygon(const RealPointList& points) = 0;

    // The inside, or the border, of a frame shape laid into rect. Shapes take
    // the pen colour and width.
    virtual void FillShape(Shape* shape, const wxRect& rect) = 0;
    virtual void DrawShapeBorder(Shape* shape, const wxRect& rect) = 0;
    // A clip-art graphic scaled into rect, in its own colours or in the pen
    // colour.
    virtual void DrawGraphic(Graphic* graphic, const wxRect& rect) = 0;
    virtual void DrawGraphicTinted(Graphic* graphic, const wxRect& rect) = 0;
    virtual void DrawImage(const wxPoint& at, const wxImage& image) = 0;
    // The part source of the proxy's picture scaled into destination, cut by
    // the proxy's frame shape.
    virtual void DrawImageProxy(TransformedImageProxy* proxy, const wxRect& source,
                                const wxRect& destination) = 0;
};
