// The root of stapled photo books and folding cards: the first and the last
// page are the outside of the product and lie on the cover spread (first
// page right, last page left); the inner pages fill the spread list two a
// spread. There are no cover pages of their own and no spine.
#pragma once

#include "model/BookRoot.h"

class SoftcoverRoot : public BookRoot {
public:
    SoftcoverRoot(const PageLayout* layout, const LayoutVariant* variant, const Cover* cover);
    ~SoftcoverRoot() override;

    void Accept(BookNodeVisitor& visitor) override;

    bool HasFacingPages() override;
    bool FirstPagesUseCoverPadding() override;
    bool HasFullPageMargins() override;
    bool HasFullCoverMargins() override;
    bool HasFacingCover() override;
    bool CoverInPageCount() override;
    unsigned GetTotalPageCount() override;
    bool AddPage(BookPage* page) override;
    unsigned GetPageCount() override;
    BookPage* GetPage(unsigned index) override;
    unsigned RemoveLastPages(unsigned count) override;
    unsigned GetPageIndex(BookPage* page) override;
    bool AddCoverPage(BookPage* page) override;
    unsigned GetCoverPageCount() override;
    BookPage* GetCoverPage(unsigned index) override;
    FacingPages* GetCoverSpread() override;
    bool SetSpine(Spine* spine) override;
    Spine* GetSpine() override;

private:
    wxDECLARE_CLASS(SoftcoverRoot);
};
