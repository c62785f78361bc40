// Base of the outline shapes whose geometry is computed from the target
// rectangle (ellipse, flower, heart, rounded rectangle, star). Drawing
// contexts ask for the outline (GetOutline, GetRealOutline, or through an
// AGGSink) and fill or stroke it themselves; image proxies cut photos with
// RenderMask.
//
// RenderMask flattens the outline once, for the first rectangle it is asked
// for, and rescales that cached outline for every later rectangle: a mask
// first made for a thumbnail keeps the thumbnail's flattening at print size.
// The cache is filled exactly once even when several threads make their first
// mask at the same time; afterwards it is only read.
#pragma once

#include "render/CubicBezier.h"
#include "render/Shape.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

class AGGPolygonShape : public Shape {
public:
    explicit AGGPolygonShape(const wxString& name);
    ~AGGPolygonShape() override;

    bool DrawsItself() const override { return false; }
    bool IsOutlineShape() const override { return true; }
    bool IsColored() const override { return false; }
    bool IsOnTop() const override { return false; }

    // Raises the alpha plane (created all 0 when missing) to 255 inside the
    // outline, blended by coverage; pixels outside keep their alpha. A
    // rectangle of zero width or height leaves the image unchanged.
    void RenderMask(wxImage& image, const wxRect& rect) override;

    // Bounds of the cached outline (minX, minY, maxX, maxY); all 0 while no
    // mask has been made.
    struct Bounds {
        double minX = 0;
        double minY = 0;
        double maxX = 0;
        double maxY = 0;
    };
    Bounds GetOutlineBounds() const;
    bool IsOutlineReady() const { return outlineReady_.load(std::memory_order_acquire); }

protected:
    // True when rect has an area; outlines generate nothing otherwise.
    static bool HasArea(const wxRect& rect) { return rect.width > 0 && rect.height > 0; }
    // Feeds the segments in order, the first starting with a move-to.
    static void FeedCurves(VertexSink& sink, const std::vector<CubicBezier>& curves);

private:
    struct CachedOutline;

    // Fills the cache from the outline for rect unless it is filled already.
    // Returns false when the outline for rect has no extent on an axis; the
    // cache then stays empty for a later, usable rectangle.
    bool EnsureOutline(const wxRect& rect);

    std::unique_ptr<CachedOutline> outline_;
    Bounds outlineBounds_;
    std::atomic<bool> outlineReady_{false};
    std::mutex outlineMutex_;

    wxDECLARE_ABSTRACT_CLASS(AGGPolygonShape);
};
