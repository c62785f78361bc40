// Shows the spreads of a calendar whose two pages lie one above the other;
// each spread counts as one page.
#pragma once

#include "editor/NavigationStrategy.h"

class FacingCalendarNavigation : public NavigationStrategy {
public:
    explicit FacingCalendarNavigation(Book* book);

    unsigned GetViewCount() override;
    unsigned GetCurrentView() override { return index_; }
    void SetView(unsigned index) override;
    unsigned GetPageCount() override { return GetViewCount(); }
    unsigned GetCurrentPage() override { return index_; }
    void SetPage(unsigned index) override { SetView(index); }
    bool IsUpsideDown() override { return false; }
    PrintableArea* GetCurrentNode() override;

private:
    unsigned index_ = 0;
};
