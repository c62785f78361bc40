// Shows the cover spread and nothing else: one view of two pages; SetPage
// does nothing.
#pragma once

#include "editor/NavigationStrategy.h"

class CoverNavigation : public NavigationStrategy {
public:
    explicit CoverNavigation(Book* book);

    unsigned GetViewCount() override { return 1; }
    unsigned GetCurrentView() override { return 0; }
    void SetView(unsigned) override {}
    unsigned GetPageCount() override { return 2; }
    unsigned GetCurrentPage() override { return 0; }
    void SetPage(unsigned) override {}
    bool IsUpsideDown() override { return false; }
    PrintableArea* GetCurrentNode() override;
};
