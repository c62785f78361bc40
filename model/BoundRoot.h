// The common base of the bound photo books (hard cover, layflat): the cover
// spread is a FacingCoverPages with the front cover page on the right, the
// back cover page on the left and a spine between them, whose variant
// follows the page count. The spread list comes first when visiting.
#pragma once

#include "model/BookRoot.h"

class FacingCoverPages;

class BoundRoot : public BookRoot {
public:
    // The spread list, then the cover spread.
    void Accept(BookNodeVisitor& visitor) override;

    bool HasFacingPages() override;
    bool HasFullCoverMargins() override;
    bool HasFacingCover() override;
    bool CoverInPageCount() override;
    // The page count.
    unsigned GetTotalPageCount() override;
    // Front (kind 5) on the empty right side, else back (kind 6) on the
    // empty left side; false when both are taken.
    bool AddCoverPage(BookPage* page) override;
    unsigned GetCoverPageCount() override;
    // 0 the front page, 1 the back page, else null.
    BookPage* GetCoverPage(unsigned index) override;
    FacingPages* GetCoverSpread() override;
    // False for a null spine, one of another root or a spread with a spine;
    // otherwise the spread takes it over.
    bool SetSpine(Spine* spine) override;
    Spine* GetSpine() override;

protected:
    // Makes the cover spread.
    BoundRoot(const PageLayout* layout, const LayoutVariant* variant, const Cover* cover);

    // Gives the spine, when there is one, the variant for pageCount pages;
    // the product roots call it whenever their page count changes.
    void TrackSpine(unsigned pageCount);

private:
    FacingCoverPages& CoverSpread();
};
