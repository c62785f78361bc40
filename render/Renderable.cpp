#include "render/Renderable.h"

#include "render/RectHelpers.h"

void Renderable::Place(const wxRect& target)
{
    SetPlacement(target, 1.0);
}

void Renderable::FitInto(const wxRect& target, const wxSize& size)
{
    // The shortcut must also look at the size: a node whose size changed
    // (a new layout) in an unchanged target would otherwise keep a stale
    // scale and draw at the wrong size.
    if (size == fittedSize_ && target.width == drawnRect_.width &&
        target.height == drawnRect_.height) {
        drawnRect_.x = target.x;
        drawnRect_.y = target.y;
        return;
    }
    wxRect fitted;
    scale_ = FitRect(wxRect(0, 0, size.x, size.y), target, &fitted,
                     wxALIGN_CENTER_HORIZONTAL | wxALIGN_CENTER_VERTICAL);
    drawnRect_ = fitted;
    fittedSize_ = size;
}

void Renderable::SetPlacement(const wxRect& drawnRect, double scale)
{
    drawnRect_ = drawnRect;
    scale_ = scale;
    fittedSize_ = wxSize(-1, -1);
}
