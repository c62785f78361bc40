// The root of hard-cover photo books (and soft and uncovered ones, which are
// bound the same way): the first page lies alone on the right of the first
// spread, the last page alone on the left of the last one, and the cover
// spread holds back cover, spine and front cover. The spine's variant
// follows the page count.
#pragma once

#include "model/BoundRoot.h"

class HardcoverRoot : public BoundRoot {
public:
    HardcoverRoot(const PageLayout* layout, const LayoutVariant* variant, const Cover* cover);

    bool FirstPagesUseCoverPadding() override;
    bool HasFullPageMargins() override;
    // Only between the first and the last spread, which stay in place.
    bool MoveSpread(unsigned from, unsigned to) override;
    bool AddPage(BookPage* page) override;
    unsigned GetPageCount() override;
    BookPage* GetPage(unsigned index) override;
    unsigned RemoveLastPages(unsigned count) override;
    unsigned GetPageIndex(BookPage* page) override;

private:
    wxDECLARE_CLASS(HardcoverRoot);
};
