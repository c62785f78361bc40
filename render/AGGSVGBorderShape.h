// A frame border drawn from two SVG documents: the border picture, and the
// interior document that photos are cut to. A coloured border is painted in
// its own colours, any other in the pen colour; onTop puts it over the photo.
// Built by the resource store from the client's shape files; shares its
// documents by reference.
#pragma once

#include "render/SVGDocument.h"
#include "render/Shape.h"

class AGGSVGBorderShape : public Shape {
public:
    AGGSVGBorderShape(const wxString& name, RefPtr<SVGDocument> borderDocument,
                      RefPtr<SVGDocument> interiorDocument, bool colored, bool onTop);

    bool DrawsItself() const override { return true; }
    bool IsOutlineShape() const override { return false; }
    bool IsColored() const override { return colored_; }
    bool IsOnTop() const override { return onTop_; }

    // Blends the interior document's coverage into the alpha plane (created
    // fully transparent when missing), without a matrix.
    void RenderMask(wxImage& image, const wxRect& rect) override;
    // The border picture: in its own colours at alpha / 255 when coloured,
    // else in colour at alpha times each path's own alpha. penWidth is unused.
    void Fill(wxImage& image, const wxRect& rect, double penWidth, const wxColour& colour,
              int alpha, ShapeMatrix matrix) override;
    // The border picture's outlines in colour, penWidth target pixels wide.
    void DrawBorder(wxImage& image, const wxRect& rect, double penWidth, const wxColour& colour,
                    int alpha, ShapeMatrix matrix) override;
    // Sends nothing: the shape has no polygon outline.
    void GenerateOutline(VertexSink& sink, const wxRect& rect) const override;

    const RefPtr<SVGDocument>& GetBorderDocument() const { return borderDocument_; }
    const RefPtr<SVGDocument>& GetInteriorDocument() const { return interiorDocument_; }

private:
    RefPtr<SVGDocument> borderDocument_;
    RefPtr<SVGDocument> interiorDocument_;
    bool colored_;
    bool onTop_;

    wxDECLARE_ABSTRACT_CLASS(AGGSVGBorderShape);
};
