// Calendar books for the calendar demonstration tool and the calendar
// benchmark, at 300 dpi: a wall calendar (pages 3508 x 2480 with room for
// the calendar below, 3508 x 4961 in all), a desk calendar of spreads
// (photo page above, grid page below, each 3508 x 2480) for "cal8", and for
// each style the format a lab would give it (CalendarDemoFormatFor), with
// the room its month needs. The photo pages can carry a generated photo.
//
// Use: RegisterCalendarDemoFonts() once on the GUI thread, make a book, take
// CalendarArea(month index) as the area to stack the style over.
#pragma once

#include "model/BookRoot.h"
#include "resources/Cover.h"
#include "resources/PageLayout.h"

#include <wx/string.h>

#include <cstdint>
#include <memory>

class PrintableArea;

// DejaVu Sans (regular and bold) as the only template face, with the faces
// the styles name ("Verdana", "montaukproreg", "Trebuchet MS", "Georgia")
// as aliases of it. False when the DejaVu fonts are not installed
// (package fonts-dejavu-core).
bool RegisterCalendarDemoFonts();

// The sizes of a demo calendar in layout pixels at 300 dpi.
struct CalendarDemoFormat {
    bool monthGrid = false; // a desk calendar of spreads, page above page
    uint32_t pageWidth = 3508;
    uint32_t pageHeight = 2480;
    // The sheet: the photo page with the room for the calendar below it
    // (for spreads, one page).
    uint32_t outerHeight = 4961;
};

// The wall calendar above, and the desk calendar of spreads.
CalendarDemoFormat WallCalendarFormat();
CalendarDemoFormat DeskCalendarFormat();
// The format for a style "cal1" ... "cal8": the list "cal1" on a tall
// narrow sheet with room for 31 rows, the strips "cal2" to "cal5" and
// "cal7" on pages wide enough for the month name and 31 days at their base
// size, with a band below for the strip, "cal6" on the wall calendar and
// "cal8" on the desk calendar. The wall calendar for unknown names.
CalendarDemoFormat CalendarDemoFormatFor(const wxString& style);

class CalendarDemoBook {
public:
    // Twelve months from month index `month` of `year`. With `photoFolder`
    // (ending in '/') a generated photo is written there and fills every
    // photo page; without one the pages are empty.
    CalendarDemoBook(const CalendarDemoFormat& format, unsigned month, unsigned year,
                     const wxString& photoFolder = wxString());
    // The desk calendar with `monthGrid`, else the wall calendar.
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
