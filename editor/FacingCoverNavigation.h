// Shows the inner spreads of a product whose first inner page stands alone
// on the right of the first spread: spread 0 holds page 0, spread s >= 1
// holds pages 2s - 1 and 2s.
#pragma once

#include "editor/NavigationStrategy.h"

class FacingCoverNavigation : public NavigationStrategy {
public:
    explicit FacingCoverNavigation(Book* book);

    unsigned GetViewCount() override;
    unsigned GetCurrentView() override { return index_; }
    void SetView(unsigned index) override;
    unsigned GetPageCount() override;
    unsigned GetCurrentPage() override { return index_ == 0 ? 0 : 2 * index_ - 1; }
    void SetPage(unsigned index) override { SetView((index + 1) / 2); }
    bool IsUpsideDown() override { return false; }
    PrintableArea* GetCurrentNode() override;

private:
    unsigned index_ = 0;
};
