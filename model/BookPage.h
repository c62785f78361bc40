// One page of a product: the element container that knows its page kind
// (1 first, 2 last, 3 left, 4 right, 5 front cover, 6 back cover) and takes
// from it, the page layout and the book's cover its size, bleed and snap
// margins and paddings. It applies content layouts, and draws the editing
// aids (snap grid, padding guides with the barcode notch), the page number
// and the EAN-13 barcode that identifies the printed product at the lab.
//
// Kinds 2, 3 and 6 lie on the left of a spread (or above, when the cover
// arranges the pages one above the other), kinds 1, 4 and 5 on the right
// (or below). A page starts with kind 0 (not yet placed): it then has no
// paddings, and its margins are those of a right-hand content page.
//
// Created by the book; the roots set the kind whenever they put the page
// into a spread, and give back sides their decorator.
#pragma once

#include "model/ElementContainer.h"

#include <memory>

class ContentLayout;
class SimpleDecorator;

class BookPage : public ElementContainer {
public:
    // Kind 0, no paddings, no back side, the right way up.
    explicit BookPage(BookRoot* root);
    ~BookPage() override;

    // Applies the layout's first frame set that serves this page's kind.
    // False for a null layout or one without such a frame set, and on a page
    // that is not editable.
    bool ApplyContentLayout(const ContentLayout* layout);

    // Stores the kind and computes the paddings from the cover; nothing when
    // the kind is unchanged.
    void SetPageKind(int kind);
    int GetPageKind() const { return pageKind_; }

    // The back side drawn before the page's own elements; the page owns it.
    void SetBackDecorator(std::unique_ptr<SimpleDecorator> decorator);
    SimpleDecorator* GetBackDecorator() const { return backDecorator_.get(); }

    // Set by the roots for the last page of products whose two pages of a
    // spread lie one above the other: it is drawn turned by half a turn.
    void SetUpsideDown(bool upsideDown) { upsideDown_ = upsideDown; }
    bool IsUpsideDown() const { return upsideDown_; }

    // The cover's page size for cover pages, the layout's otherwise.
    wxSize GetSize() override;
    Margins GetMargins() override;
    Margins GetSnapMargins() override;
    // The range bit of the kind; 0 for kind 0.
    int GetRangeMask() override;
    Margins GetPaddings() override { return paddings_; }
    // Content pages always; cover pages when the cover accepts backgrounds.
    bool AllowsBackground() override;
    void OnElementAdded(Element*) override {}
    // To the nearest grid line when it lies within the root's snap
    // tolerance; unchanged with the grid off. Left-hand pages measure x from
    // their right edge, so the grid runs from the fold.
    void SnapPoint(wxPoint& point) override;

    // The back side, the elements (unless the back side hides them), the
    // snap grid while it is on and, while editing, the padding guides.
    bool DrawContent(RenderContext& context, const wxRect& rect, RenderPass pass) override;
    // The outline, the barcode on the pages that carry it and the page
    // number; clipped to the trim in the screen passes.
    bool DrawForeground(RenderContext& context, const wxRect& rect, RenderPass pass) override;

    // VisitPageBegin, the elements in drawing order, the background,
    // VisitPageEnd; a page showing a back side is walked the same way.
    void Accept(BookNodeVisitor& visitor) override;

    // Whether the kind lies on the left (or upper) side of a spread.
    static bool IsLeftSideKind(int kind);

private:
    bool IsCoverKind() const;
    // The cover arranges the two pages of a spread one above the other.
    bool IsVertical() const;
    int GetDpi() const;
    // m on every side, or on every side but the fold.
    Margins SidesBesideFold(int32_t m, bool full) const;
    void DrawGrid(RenderContext& context);
    void DrawPaddingGuides(RenderContext& context);
    // part: the digit that tells the lab which part of the product this is.
    void DrawBarcode(RenderContext& context, const wxRect& rect, const Margins& margins,
                     const Margins& paddings, unsigned part, bool bars);
    void DrawPageNumber(RenderContext& context, const wxRect& rect, const Margins& margins,
                        const Margins& paddings);

    int pageKind_ = 0;
    Margins paddings_;
    std::unique_ptr<SimpleDecorator> backDecorator_;
    bool upsideDown_ = false;

    wxDECLARE_CLASS(BookPage);
};
