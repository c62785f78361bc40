/*
 * Expresses a half turn through the HalfTurn helpers, both for the pixels and for finding which
 * source rectangle a turned one came from.
 */
#include "render/Rotate180Effect.h"

#include "render/HalfTurn.h"

wxIMPLEMENT_CLASS(Rotate180Effect, ImageRotation);

Rotate180Effect::Rotate180Effect() : ImageRotation("180") {}

void Rotate180Effect::MapRectToSource(const wxRect& rect, const wxSize& filteredSize,
                                      wxRect* out) const
{
    if (out)
        *out = HalfTurnSourceRect(rect, filteredSize);
}

wxImage Rotate180Effect::Apply(const wxImage& image) const
{
    return TurnHalf(image);
}
