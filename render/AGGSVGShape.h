// A frame shape drawn from one SVG document: photos are cut to the
// document's coverage (RenderMask), and the shape's fill and border are the
// document's outlines in the pen colour and width. Built by the resource
// store from the client's shape files; shares its document by reference.
#pragma once

#include "render/SVGDocument.h"
#include "render/Shape.h"

class AGGSVGShape : public Shape {
public:
    AGGSVGShape(const wxString& name, RefPtr<SVGDocument> document);

    bool DrawsItself() const override { return true; }
    bool IsOutlineShape() const override { return true; }
    bool IsColored() const override { return false; }
    bool IsOnTop() const override { return false; }

    // Blends the document's coverage into the alpha plane (created fully
    // transparent when missing), without a matrix.
    void RenderMask(wxImage& image, const wxRect& rect) override;
    // Both draw every outline of the document in colour at alpha, penWidth
    // target pixels wide, whatever the document's own stroke widths.
    void Fill(wxImage& image, const wxRect& rect, double penWidth, const wxColour& colour,
              int alpha, ShapeMatrix matrix) override;
    void DrawBorder(wxImage& image, const wxRect& rect, double penWidth, const wxColour& colour,
                    int alpha, ShapeMatrix matrix) override;
    // Sends nothing: the shape has no polygon outline.
    void GenerateOutline(VertexSink& sink, const wxRect& rect) const override;

    const RefPtr<SVGDocument>& GetDocument() const { return document_; }

private:
    RefPtr<SVGDocument> document_;

    wxDECLARE_ABSTRACT_CLASS(AGGSVGShape);
};
