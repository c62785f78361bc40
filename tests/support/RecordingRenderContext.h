// A RenderContext for tests: draws nothing and records every call, getters
// included, with its arguments, so a test can check what a painter drew.
// It keeps the state the calls set (pen, brush, opacity, font, clipping and the
// matrix with its stack, composed exactly as the drawing contexts compose it)
// and answers measuring with fixed metrics: every character is charWidth wide
// and a text is lineHeight high; or, when charWidthPerPoint or
// lineHeightPerPoint is set, with metrics proportional to the selected font's
// point size, as a real font has them.
//
// Use: draw through it as through any RenderContext, then look at Log() (one
// text per call, e.g. "DrawRectangle(10,20,2,50)") or at CallsNamed(name) for
// the typed arguments.
#pragma once

#include "render/RenderContext.h"

#include <wx/gdicmn.h>

#include <array>
#include <string>
#include <vector>

class RecordingRenderContext : public RenderContext {
public:
    // One recorded call. Arguments appear in args as text (points "(x,y)",
    // rectangles "x,y,w,h", colours "#rrggbb" or "none", texts quoted, UTF-8)
    // and, typed, in the fields below in the order they were passed.
    struct Call {
        std::string name;
        std::string args;
        std::vector<wxRealPoint> points;
        std::vector<wxRect> rects;
        wxString text;
        wxColour colour;
        std::vector<double> numbers;
        const void* object = nullptr;

        std::string ToString() const { return name + "(" + args + ")"; }
    };

    // x' = sx*x + shx*y + tx, y' = shy*x + sy*y + ty.
    struct Matrix {
        double sx = 1, shy = 0, shx = 0, sy = 1, tx = 0, ty = 0;
        wxRealPoint Map(double x, double y) const
        {
            return wxRealPoint(sx * x + shx * y + tx, shy * x + sy * y + ty);
        }
    };

    explicit RecordingRenderContext(const wxSize& size = wxSize(1000, 1000));

    using RenderContext::SetBrush;
    using RenderContext::SetFont;
    using RenderContext::SetPen;

    // --- the log
    const std::vector<Call>& Calls() const { return calls_; }
    std::vector<Call> CallsNamed(const std::string& name) const;
    std::vector<std::string> Log() const;
    void ClearLog() { calls_.clear(); }

    // --- fixed metrics for GetTextExtent / GetPartialTextExtents
    int charWidth = 10;
    int lineHeight = 12;
    // When above 0: a character is round(charWidthPerPoint * point size)
    // wide, a text round(lineHeightPerPoint * point size) high, in the font
    // last selected; spaces may be given their own width per point.
    double charWidthPerPoint = 0;
    double spaceWidthPerPoint = 0; // 0: as charWidthPerPoint
    double lineHeightPerPoint = 0;
    int CharWidth(wxUniChar c) const;
    int LineHeight() const;

    // --- state as the calls left it
    wxSize size;
    wxColour penColour;
    unsigned penWidth = 0;
    wxColour brushColour;
    int opacity = 100;
    wxString fontFace;
    int fontPointSize = 0;
    int fontStyle = 0;
    int fontWeight = 0;
    bool fontUnderline = false;
    bool clipping = false;
    wxRect clipRect;
    Matrix matrix;
    std::vector<Matrix> matrixStack;

    // --- RenderContext
    wxSize GetSize() override;
    void SetPen(const wxColour& colour, unsigned width, wxPenJoin join, wxPenCap cap) override;
    void SetBrush(const wxColour& colour) override;
    void SetOpacity(int percent) override;
    void SetFont(const wxString& face, int pointSize, int style, int weight,
                 bool underline) override;
    void PushMatrix() override;
    void PopMatrix() override;
    void Rotate(double angle, const wxPoint& centre) override;
    double GetRotation(const wxPoint& at) override;
    void Translate(int dx, int dy) override;
    void Scale(double sx, double sy) override;
    void ResetMatrix() override;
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
    void FillShape(Shape* shape, const wxRect& rect) override;
    void DrawShapeBorder(Shape* shape, const wxRect& rect) override;
    void DrawGraphic(Graphic* graphic, const wxRect& rect) override;
    void DrawGraphicTinted(Graphic* graphic, const wxRect& rect) override;
    void DrawImage(const wxPoint& at, const wxImage& image) override;
    void DrawImageProxy(TransformedImageProxy* proxy, const wxRect& source,
                        const wxRect& destination) override;

private:
    Call& Record(const std::string& name);
    void RecordPoints(const std::string& name, std::vector<wxRealPoint> points);

    std::vector<Call> calls_;
};
