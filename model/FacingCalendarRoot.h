// The root of duplex (standing desk) calendars: every spread holds a month
// page above and its fixed lower half below, which is not editable; only the
// upper pages move. Cover spread as with calendars.
#pragma once

#include "model/SheetRoot.h"

class FacingCalendarRoot : public SheetRoot {
public:
    FacingCalendarRoot(const PageLayout* layout, const LayoutVariant* variant, const Cover* cover);

    // Moves the upper page of a spread; the lower pages stay.
    bool MovePage(unsigned from, unsigned to) override;
    bool AddPage(BookPage* page) override;

protected:
    std::unique_ptr<SimpleDecorator> CreateBackSide(BookPage* page) override;

private:
    wxDECLARE_CLASS(FacingCalendarRoot);
};
