/*
 * Draws a frame shape whose mask and visible lines come from the same SVG document. The mask goes
 * to the alpha plane without a transformation; fill and border share one path into the RGB plane
 * and do follow the matrix. With a null document the image is left alone.
 */
#include "render/AGGSVGShape.h"

#include "render/SVGImageTarget.h"

wxIMPLEMENT_ABSTRACT_CLASS(AGGSVGShape, Shape);

AGGSVGShape::AGGSVGShape(const wxString& name, RefPtr<SVGDocument> document)
    : Shape(name), document_(std::move(document))
{
}

void AGGSVGShape::RenderMask(wxImage& image, const wxRect& rect)
{
    unsigned char* plane = document_ ? WritableAlpha(image) : nullptr;
    if (plane != nullptr)
        document_->RenderAlpha(plane, image.GetWidth(), image.GetHeight(), rect,
                               agg::trans_affine());
}

void AGGSVGShape::Fill(wxImage& image, const wxRect& rect, double penWidth,
                       const wxColour& colour, int alpha, ShapeMatrix matrix)
{
    unsigned char* rgb = document_ ? WritableRGB(image) : nullptr;
    if (rgb != nullptr)
        document_->RenderColoured(rgb, image.GetWidth(), image.GetHeight(), rect, penWidth,
                                  WithAlpha(colour, alpha), ToAffine(matrix));
}

void AGGSVGShape::DrawBorder(wxImage& image, const wxRect& rect, double penWidth,
                             const wxColour& colour, int alpha, ShapeMatrix matrix)
{
    // Border and fill are the same drawing, so a change to Fill changes the border too, and
    // calling both draws the outlines twice.
    Fill(image, rect, penWidth, colour, alpha, matrix);
}

void AGGSVGShape::GenerateOutline(VertexSink& /*sink*/, const wxRect& /*rect*/) const {}
