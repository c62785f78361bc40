// Calendar books for the calendar demonstration tool and the calendar
// benchmark: a wall calendar (pages 3508 x 2480 with room for the calendar
// below, 3508 x 4961 in all, at 300 dpi) for the styles "cal1" to "cal7",
// and a desk calendar of spreads (photo page above, grid page below, each
// 3508 x 2480) for "cal8". The photo pages can carry a generated photo.
//
// Use: RegisterCalendarDemoFonts() once on the GUI thread, make a book, take
// CalendarArea(style) as the area to stack the style over.
#pragma once

#include "model/BookRoot.h"
#include "resources/Cover.h"
#include "resources/PageLayout.h"

#include <wx/string.h>

#include <memory>

class PrintableArea;

// DejaVu Sans (regular and bold) as the only template face, with the faces
// the styles name ("Verdana", "montaukproreg", "Trebuchet MS", "Georgia")
// as aliases of it. False when the DejaVu fonts are not installed
// (package fonts-dejavu-core).
bool RegisterCalendarDemoFonts();

class CalendarDemoBook {
public:
    // Twelve months from month index `month` of `year`. With `photoFolder`
    // (ending in '/') a generated photo is written there and fills every
    // photo page; without one the pages are empty.
    CalendarDemoBook(bool monthGrid, unsigned month, unsigned year,
                     const wxString& photoFolder = wxString());
    ~CalendarDemoBook();

    // What the style of this book is stacked over to show month `index`
    // (0 the start month): a month page of the wall calendar, or a spread
    // of the desk calendar.
    PrintableArea* CalendarArea(unsigned index) const;
    BookRoot* Root() const { return root_.get(); }

private:
    std::unique_ptr<PageLayout> layout_;
    std::unique_ptr<Cover> cover_;
    std::unique_ptr<BookRoot> root_;
};
