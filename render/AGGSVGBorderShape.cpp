/*
 * Draws a frame border from SVG documents by passing the image's raw pixel planes to them. The
 * interior document serves only the mask, the border document both the fill and the outline, and
 * each may be null, in which case its calls leave the image as it was. The drawing calls turn the
 * matrix into an AGG transformation, while the mask uses the identity.
 */
#include "render/AGGSVGBorderShape.h"

#include "render/SVGImageTarget.h"

wxIMPLEMENT_ABSTRACT_CLASS(AGGSVGBorderShape, Shape);

AGGSVGBorderShape::AGGSVGBorderShape(const wxString& name, RefPtr<SVGDocument> borderDocument,
                                     RefPtr<SVGDocument> interiorDocument, bool colored,
                                     bool onTop)
    : Shape(name),
      borderDocument_(std::move(borderDocument)),
      interiorDocument_(std::move(interiorDocument)),
      colored_(colored),
      onTop_(onTop)
{
}

void AGGSVGBorderShape::RenderMask(wxImage& image, const wxRect& rect)
{
    // The document is tested first, so without an interior WritableAlpha is not called and no
    // alpha plane gets created.
    unsigned char* plane = interiorDocument_ ? WritableAlpha(image) : nullptr;
    if (plane != nullptr)
        interiorDocument_->RenderAlpha(plane, image.GetWidth(), image.GetHeight(), rect,
                                       agg::trans_affine());
}

void AGGSVGBorderShape::Fill(wxImage& image, const wxRect& rect, double /*penWidth*/,
                             const wxColour& colour, int alpha, ShapeMatrix matrix)
{
    unsigned char* rgb = borderDocument_ ? WritableRGB(image) : nullptr;
    if (rgb == nullptr)
        return;
    // Render takes opacity as a fraction, so alpha 51 becomes 0.2; RenderTinted instead gets it
    // inside the colour, through WithAlpha.
    if (colored_)
        borderDocument_->Render(rgb, image.GetWidth(), image.GetHeight(), rect, alpha / 255.0,
                                ToAffine(matrix));
    else
        borderDocument_->RenderTinted(rgb, image.GetWidth(), image.GetHeight(), rect,
                                      WithAlpha(colour, alpha), ToAffine(matrix));
}

void AGGSVGBorderShape::DrawBorder(wxImage& image, const wxRect& rect, double penWidth,
                                   const wxColour& colour, int alpha, ShapeMatrix matrix)
{
    unsigned char* rgb = borderDocument_ ? WritableRGB(image) : nullptr;
    // colored_ is not consulted here: even a coloured border gets its outlines in the given
    // colour.
    if (rgb != nullptr)
        borderDocument_->RenderColoured(rgb, image.GetWidth(), image.GetHeight(), rect, penWidth,
                                        WithAlpha(colour, alpha), ToAffine(matrix));
}

void AGGSVGBorderShape::GenerateOutline(VertexSink& /*sink*/, const wxRect& /*rect*/) const {}
