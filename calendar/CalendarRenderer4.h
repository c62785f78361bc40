// Calendar style "cal8": a month grid of seven columns (Monday to Sunday)
// and six rows covering the lower page of each spread of a calendar with two
// pages a month (photo page above, grid page below). The month name stands
// large in the grid's lower right corner; weekends and nationwide holidays
// are red, and nationwide holidays are named. Regional holidays are not
// marked in this style.
//
// The decorator covers exactly its inner page or spread. Over a spread it
// draws the first page as it is and the grid over the second; over a page
// it draws the grid when the page has an even page index (the lower page of
// a spread). Spread k of the book (pages 2k - 1 and 2k) shows the k-th
// month from the start month.
#pragma once

#include "calendar/CalendarDecorator.h"

class CalendarRenderer4 : public CalendarDecorator {
public:
    std::unique_ptr<CalendarDecorator> Clone() const override;

    // Places the inner area into target and takes its geometry.
    void Place(const wxRect& target) override;
    // The rectangle given is not used: the pages draw into their own.
    bool DrawContent(RenderContext& context, const wxRect& rect, RenderPass pass) override;

    static const wxColour kRed;
    static const wxColour kMonthBlue;

private:
    wxDECLARE_CLASS(CalendarRenderer4);
};
