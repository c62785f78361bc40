// The root of calendars: one page per month, two a spread, every page a
// left page; the cover spread holds the title page (left) and the back
// cover (right), which shows the fixed back side and is not editable.
#pragma once

#include "model/SheetRoot.h"

class CalendarRoot : public SheetRoot {
public:
    CalendarRoot(const PageLayout* layout, const LayoutVariant* variant, const Cover* cover);

    // Moves one page; the pages between close the gap.
    bool MovePage(unsigned from, unsigned to) override;
    bool AddPage(BookPage* page) override;

protected:
    std::unique_ptr<SimpleDecorator> CreateBackSide(BookPage* page) override;

private:
    wxDECLARE_CLASS(CalendarRoot);
};
