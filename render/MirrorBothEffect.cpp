/*
 * Hands image and rectangle to the half-turn helpers, because mirroring along both axes equals a
 * turn by 180 degrees.
 */
#include "render/MirrorBothEffect.h"

#include "render/HalfTurn.h"

wxIMPLEMENT_CLASS(MirrorBothEffect, ImageMirror);

MirrorBothEffect::MirrorBothEffect() : ImageMirror("beides") {}

void MirrorBothEffect::MapRectToSource(const wxRect& rect, const wxSize& filteredSize,
                                       wxRect* out) const
{
    // A null out is allowed.
    if (out)
        *out = HalfTurnSourceRect(rect, filteredSize);
}

wxImage MirrorBothEffect::Apply(const wxImage& image) const
{
    return TurnHalf(image);
}
