// Shows one page per view: either the cover pages or the content pages of
// the root. With the single-cover-view flag two or more cover pages count as
// one view; with turned backs every cover page after the first is drawn
// upside down (the outside of a card folded at the top).
#pragma once

#include "editor/NavigationStrategy.h"

class PhysicalNavigation : public NavigationStrategy {
public:
    PhysicalNavigation(Book* book, bool coverPages, bool singleCoverView, bool turnBacks);

    unsigned GetViewCount() override { return GetPageCount(); }
    unsigned GetCurrentView() override { return index_; }
    void SetView(unsigned index) override { SetPage(index); }
    unsigned GetPageCount() override;
    unsigned GetCurrentPage() override { return index_; }
    void SetPage(unsigned index) override;
    bool IsUpsideDown() override { return coverPages_ && turnBacks_ && index_ != 0; }
    PrintableArea* GetCurrentNode() override;

private:
    bool coverPages_;
    bool singleCoverView_;
    bool turnBacks_;
    unsigned index_ = 0;
};
