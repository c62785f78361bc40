// A clip-art graphic drawn from one SVG document. Built by the resource store
// (one per use, with a freshly loaded document); it shares the document by
// reference, so the last holder frees it.
#pragma once

#include "render/Graphic.h"
#include "render/SVGDocument.h"

class AGGSVGGraphic : public Graphic {
public:
    AGGSVGGraphic(const wxString& name, RefPtr<SVGDocument> document);

    // The document in its own colours at alpha / 255.
    void Draw(wxImage& image, const wxRect& rect, int alpha, ShapeMatrix matrix) override;
    // The document's outlines in colour at alpha, penWidth target pixels wide.
    void DrawTinted(wxImage& image, const wxRect& rect, double penWidth, const wxColour& colour,
                    int alpha, ShapeMatrix matrix) override;

    const RefPtr<SVGDocument>& GetDocument() const { return document_; }

private:
    RefPtr<SVGDocument> document_;

    wxDECLARE_ABSTRACT_CLASS(AGGSVGGraphic);
};
