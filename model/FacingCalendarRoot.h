// The root of duplex (standing desk) calendars: every spread holds a month
// page above and its fixed lower half below, which is not editable; only the
// upper pages move. Cover spread as with calendars.
#pragma once

#include "model/BookRoot.h"

class FacingCalendarRoot : public BookRoot {
public:
    FacingCalendarRoot(const PageLayout* layout, const LayoutVariant* variant, const Cover* cover);
    ~FacingCalendarRoot() override;

    void Accept(BookNodeVisitor& visitor) override;

    bool HasFacingPages() override;
    bool FirstPagesUseCoverPadding() override;
    bool HasFullPageMargins() override;
    bool HasFullCoverMargins() override;
    bool HasFacingCover() override;
    bool CoverInPageCount() override;
    unsigned GetTotalPageCount() override;
    // Moves the upper page of a spread; the lower pages stay.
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
    wxDECLARE_CLASS(FacingCalendarRoot);
};
