// The root of calendars: one page per month, two a spread, every page a
// left page; the cover spread holds the title page (left) and the back
// cover (right), which shows the fixed back side and is not editable.
#pragma once

#include "model/BookRoot.h"

class CalendarRoot : public BookRoot {
public:
    CalendarRoot(const PageLayout* layout, const LayoutVariant* variant, const Cover* cover);
    ~CalendarRoot() override;

    void Accept(BookNodeVisitor& visitor) override;

    bool HasFacingPages() override;
    bool FirstPagesUseCoverPadding() override;
    bool HasFullPageMargins() override;
    bool HasFullCoverMargins() override;
    bool HasFacingCover() override;
    bool CoverInPageCount() override;
    unsigned GetTotalPageCount() override;
    // Moves one page; the pages between close the gap.
    bool MovePage(unsigned from, unsigned to) override;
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
    wxDECLARE_CLASS(CalendarRoot);
};
