// A spread: what the user sees and edits as one unit, two pages facing each
// other. FacingHorizontalPages puts a left and a right page side by side,
// FacingVerticalPages one above the other (the left page is the upper one),
// FacingCoverPages is the cover spread of a bound product with the back
// cover page on the left, the spine in the middle and the front cover page
// on the right.
//
// A spread owns its pages (and the cover spread its spine). The setters hand
// the part they replace back to the caller, who then owns it. Place fits the
// spread into the target and the pages into their halves; Render draws the
// pages' backgrounds, then their contents and foregrounds, and in the screen
// passes marks missing pages and the fold.
//
// The geometry of the two-page spreads lives here, along the spread's axis;
// the cover spread replaces all of it.
#pragma once

#include "model/PrintableArea.h"

#include <memory>

class ElementContainer;

class FacingPages : public PrintableArea {
public:
    ~FacingPages() override;

    ElementContainer* GetLeftPage() const { return left_.get(); }
    ElementContainer* GetRightPage() const { return right_.get(); }
    // Each puts `page` (may be null) in its place, makes this spread its
    // spread and answers the page that was there, no longer in any spread.
    std::unique_ptr<ElementContainer> SetLeftPage(std::unique_ptr<ElementContainer> page);
    std::unique_ptr<ElementContainer> SetRightPage(std::unique_ptr<ElementContainer> page);
    // 0, 1 or 2.
    int GetPageCount() const;

    // Whether the cover spread draws one background of its own across all
    // its parts; other spreads keep the flag for the book file only.
    bool GetSpreadBackground() const { return spreadBackground_; }
    void SetSpreadBackground(bool spreadBackground) { spreadBackground_ = spreadBackground; }

    // Two pages of the format's page size along the axis.
    wxSize GetSize() override;
    // The format's margin and snap distance on every side.
    Margins GetMargins() override;
    Margins GetSnapMargins() override;
    int GetRangeMask() override { return 15; }
    // Where the right (lower) page's origin lies in the spread, layout pixels.
    virtual wxPoint GetSecondPageOffset();
    // (0, 0) without a left page, else GetSecondPageOffset.
    virtual wxPoint GetRightPageOffset();
    // The part (page or spine) whose hit test reports the point, or null.
    virtual ElementContainer* FindPageAt(const wxPoint& point);
    // Fits the spread, then each page into its half of the drawn rectangle.
    void Place(const wxRect& target) override;
    // Background, content into the trim rectangle, foreground; true.
    bool Render(RenderContext& context, RenderPass pass) override;

    // Prefers an element over a page, and the right page over the left one,
    // so a box of the right page wins over one reaching across the fold.
    VisibleBookNode* HitTest(const wxPoint& point) override;

    // VisitSpreadBegin, left page, right page, VisitSpreadEnd.
    void Accept(BookNodeVisitor& visitor) override;
    // True when the spread holds a page.
    bool IsComplete() override;
    ElementContainer* GetContainer() override;
    wxPoint GetContainerOffset() override;
    wxSize GetContainerExtent() override;
    void SetDrawContent(bool draw) override;
    void SetDrawBackground(bool draw) override;

    bool DrawBackground(RenderContext& context, const wxRect& rect, RenderPass pass) override;
    bool DrawContent(RenderContext& context, const wxRect& rect, RenderPass pass) override;
    bool DrawForeground(RenderContext& context, const wxRect& rect, RenderPass pass) override;
    bool DrawBackgroundClipped(RenderContext& context, const wxRect& rect,
                               RenderPass pass) override;

    // The outline colour of the placeholder of a missing page.
    static const wxColour kPlaceholderColour;

protected:
    // Whether the pages of a two-page spread lie side by side or one above
    // the other.
    enum class Axis { Horizontal, Vertical };
    // A spread of two pages along `axis`.
    FacingPages(BookRoot* root, Axis axis);
    // For spreads that size and place their parts themselves.
    explicit FacingPages(BookRoot* root);

    // The halves of rect for the left (upper) and the right (lower) page.
    virtual void SplitRect(const wxRect& rect, wxRect* first, wxRect* second);
    // The white fold line between the halves of rect.
    virtual void DrawFold(RenderContext& context, const wxRect& rect);
    // The half filled white, outlined, with both diagonals.
    static void DrawPlaceholder(RenderContext& context, const wxRect& half);
    static void DrawWhiteLine(RenderContext& context, const wxPoint& from, const wxPoint& to);
    // Renders part with its content switched off (so only its background is
    // drawn), its own background on or off, and both flags on afterwards.
    static void RenderBackgroundOf(PrintableArea* part, RenderContext& context, RenderPass pass,
                                   bool ownBackground);
    // Makes this spread the part's spread (or none) and resizes the
    // spread's background.
    void Adopt(ElementContainer* part);
    void Release(ElementContainer* part);

private:
    std::unique_ptr<ElementContainer> left_;
    std::unique_ptr<ElementContainer> right_;
    bool spreadBackground_ = false;
    Axis axis_ = Axis::Horizontal;

    wxDECLARE_ABSTRACT_CLASS(FacingPages);
};
