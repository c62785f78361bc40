// Shows the inner spreads of a product whose first spread holds two pages:
// spread s holds pages 2s and 2s + 1.
#pragma once

#include "editor/NavigationStrategy.h"

class FacingNavigation : public NavigationStrategy {
public:
    explicit FacingNavigation(Book* book);

    unsigned GetViewCount() override;
    unsigned GetCurrentView() override { return index_; }
    void SetView(unsigned index) override;
    unsigned GetPageCount() override;
    unsigned GetCurrentPage() override { return 2 * index_; }
    void SetPage(unsigned index) override { SetView(index / 2); }
    bool IsUpsideDown() override { return false; }
    PrintableArea* GetCurrentNode() override;

private:
    unsigned index_ = 0;
};
