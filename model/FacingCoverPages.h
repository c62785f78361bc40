// The cover spread of a bound product (hard cover, layflat): the back cover
// page on the left, the spine in the middle, the front cover page on the
// right, optionally with one background across all three (the spread
// background flag). Size 2Wc + S x Hc: the cover's page size and the
// spine's width.
//
// The spine's width in device pixels is fixed by Place; the drawing uses
// the value of the last placement.
#pragma once

#include "model/FacingPages.h"

class Spine;

class FacingCoverPages : public FacingPages {
public:
    explicit FacingCoverPages(BookRoot* root);
    ~FacingCoverPages() override;

    Spine* GetSpine() const { return spine_.get(); }
    // Puts `spine` (may be null) in place and answers the one that was there.
    std::unique_ptr<Spine> SetSpine(std::unique_ptr<Spine> spine);
    // The spine's width in layout pixels, 0 without a spine.
    int GetSpineSize();
    // The spine strip's width in device pixels at the last placement.
    int GetSpineDeviceWidth() const { return spineWidth_; }

    wxSize GetSize() override;
    Margins GetMargins() override;
    Margins GetSnapMargins() override;
    int GetRangeMask() override { return 48; }
    wxPoint GetSecondPageOffset() override;
    // Back page, spine one device pixel wider than its share (no gap on
    // screen), front page. A cover of size 0 places everything at width 0.
    void Place(const wxRect& target) override;
    // Right page, then the spine, then the left page.
    ElementContainer* FindPageAt(const wxPoint& point) override;
    VisibleBookNode* HitTest(const wxPoint& point) override;

    // VisitCoverSpreadBegin, front page, back page, spine, the spread's own
    // background when the spread background flag is set, VisitCoverSpreadEnd.
    void Accept(BookNodeVisitor& visitor) override;
    void SetDrawContent(bool draw) override;
    void SetDrawBackground(bool draw) override;

    bool DrawBackground(RenderContext& context, const wxRect& rect, RenderPass pass) override;
    bool DrawContent(RenderContext& context, const wxRect& rect, RenderPass pass) override;
    bool DrawForeground(RenderContext& context, const wxRect& rect, RenderPass pass) override;
    bool DrawBackgroundClipped(RenderContext& context, const wxRect& rect,
                               RenderPass pass) override;

protected:
    // The back and front halves of rect around the spine strip.
    void SplitRect(const wxRect& rect, wxRect* first, wxRect* second) override;
    void DrawFold(RenderContext&, const wxRect&) override {}

private:
    // The spine strip between the halves of rect.
    wxRect SpineStrip(const wxRect& rect) const;

    std::unique_ptr<Spine> spine_;
    int spineWidth_ = 0;

    wxDECLARE_CLASS(FacingCoverPages);
};
