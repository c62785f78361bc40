// The drawable side of every visible book node (pages, spreads, elements,
// decorators): where the node is drawn and at which scale, and how it draws.
// A second interface base beside the node classes.
//
// Use: a view, preview or parent node calls Place with the device rectangle
// to fill, then Render with a drawing context and a render pass. Place keeps
// the drawn rectangle and the scale (device pixels per layout unit) that
// Render then uses; both change only through Place.
//
// The pass (RenderPass) tells a node which view it is drawn for.
#pragma once

#include "render/RenderPass.h"

#include <wx/gdicmn.h>

class RenderContext;

class Renderable {
public:
    Renderable() = default;
    virtual ~Renderable() = default;
    Renderable(const Renderable&) = default;
    Renderable& operator=(const Renderable&) = default;

    // Places the node into target (device pixels). The default draws the node
    // at scale 1 exactly into target.
    virtual void Place(const wxRect& target);
    // Draws the node at its drawn rectangle, handing the pass down to the
    // parts it draws. True when something was drawn.
    virtual bool Render(RenderContext& context, RenderPass pass) = 0;

    // Fits a node of `size` layout units into target: the largest rectangle
    // of the size's aspect ratio, centred on both axes, becomes the drawn
    // rectangle and the scale the fit's factor (0 for a zero extent). When
    // neither the size nor the target's width and height differ from the
    // last fit (the target being the drawn rectangle it gave), only the
    // position moves and the scale is kept.
    void FitInto(const wxRect& target, const wxSize& size);

    const wxRect& GetDrawnRect() const { return drawnRect_; }
    double GetScale() const { return scale_; }

protected:
    // For nodes that take their geometry from another node (decorators).
    void SetPlacement(const wxRect& drawnRect, double scale);

private:
    wxRect drawnRect_{0, 0, 0, 0};
    double scale_ = 1.0;
    // The size of the last FitInto; (-1, -1) when the geometry did not come
    // from a fit, so the next fit computes afresh.
    wxSize fittedSize_{-1, -1};
};
