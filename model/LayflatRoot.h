// The root of layflat photo books: every spread holds two pages from the
// first page on, and the cover spread holds back cover, spine and front
// cover. The spine's variant follows the page count.
#pragma once

#include "model/BookRoot.h"

class FacingCoverPages;

class LayflatRoot : public BookRoot {
public:
    LayflatRoot(const PageLayout* layout, const LayoutVariant* variant, const Cover* cover);
    ~LayflatRoot() override;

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
    FacingCoverPages& CoverSpread();

    wxDECLARE_CLASS(LayflatRoot);
};
