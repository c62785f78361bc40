/*
 * Draws a graphic by handing the image's RGB plane, its dimensions and the target rectangle to the
 * shared SVG document. Both drawing calls do nothing when the document is null or no plane is
 * returned.
 */
#include "render/AGGSVGGraphic.h"

#include "render/SVGImageTarget.h"

wxIMPLEMENT_ABSTRACT_CLASS(AGGSVGGraphic, Graphic);

AGGSVGGraphic::AGGSVGGraphic(const wxString& name, RefPtr<SVGDocument> document)
    : Graphic(name), document_(std::move(document))
{
}

void AGGSVGGraphic::Draw(wxImage& image, const wxRect& rect, int alpha, ShapeMatrix matrix)
{
    unsigned char* rgb = document_ ? WritableRGB(image) : nullptr;
    // The division is by 255.0 to stay in floating point; an integer division would give 0 for
    // every alpha below 255.
    if (rgb != nullptr)
        document_->Render(rgb, image.GetWidth(), image.GetHeight(), rect, alpha / 255.0,
                          ToAffine(matrix));
}

void AGGSVGGraphic::DrawTinted(wxImage& image, const wxRect& rect, double penWidth,
                               const wxColour& colour, int alpha, ShapeMatrix matrix)
{
    unsigned char* rgb = document_ ? WritableRGB(image) : nullptr;
    if (rgb != nullptr)
        document_->RenderColoured(rgb, image.GetWidth(), image.GetHeight(), rect, penWidth,
                                  WithAlpha(colour, alpha), ToAffine(matrix));
}
