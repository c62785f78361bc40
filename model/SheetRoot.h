// The common base of the roots whose pages do not face each other: the wall
// and desk calendars and the single-sheet products. Their cover spread comes
// from CreateSpread and holds the front cover on the left and the back cover
// on the right; each product says what the back side shows. None of them has
// a spine. Pages fill the spread list two a spread and are read left before
// right; a product without such pages answers the page operations itself.
#pragma once

#include "model/BookRoot.h"

#include <memory>

class SimpleDecorator;

class SheetRoot : public BookRoot {
public:
    // The cover spread, then the spread list.
    void Accept(BookNodeVisitor& visitor) override;

    bool HasFacingPages() override;
    bool FirstPagesUseCoverPadding() override;
    bool HasFullPageMargins() override;
    bool HasFullCoverMargins() override;
    bool HasFacingCover() override;
    bool CoverInPageCount() override;
    // The page count.
    unsigned GetTotalPageCount() override;
    unsigned GetPageCount() override;
    BookPage* GetPage(unsigned index) override;
    unsigned RemoveLastPages(unsigned count) override;
    unsigned GetPageIndex(BookPage* page) override;
    // Front cover on the empty left side, else back cover on the empty right
    // side with the product's back side; false when both are taken.
    bool AddCoverPage(BookPage* page) override;
    unsigned GetCoverPageCount() override;
    // 0 the front (left), 1 the back (right), else null.
    BookPage* GetCoverPage(unsigned index) override;
    FacingPages* GetCoverSpread() override;
    // No spine: false and null.
    bool SetSpine(Spine* spine) override;
    Spine* GetSpine() override;

protected:
    // Makes the cover spread with CreateSpread.
    SheetRoot(const PageLayout* layout, const LayoutVariant* variant, const Cover* cover);

    // The fixed back side for the back cover page, which then is no longer
    // editable; null when the back stays free to design.
    virtual std::unique_ptr<SimpleDecorator> CreateBackSide(BookPage* page) = 0;
};
