// The root of layflat photo books: every spread holds two pages from the
// first page on, and the cover spread holds back cover, spine and front
// cover. The spine's variant follows the page count.
#pragma once

#include "model/BoundRoot.h"

class LayflatRoot : public BoundRoot {
public:
    LayflatRoot(const PageLayout* layout, const LayoutVariant* variant, const Cover* cover);

    bool FirstPagesUseCoverPadding() override;
    bool HasFullPageMargins() override;
    bool AddPage(BookPage* page) override;
    unsigned GetPageCount() override;
    BookPage* GetPage(unsigned index) override;
    unsigned RemoveLastPages(unsigned count) override;
    unsigned GetPageIndex(BookPage* page) override;

private:
    wxDECLARE_CLASS(LayflatRoot);
};
