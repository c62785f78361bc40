// Calendar style "cal6": a planner below the page. The year and the month
// name head a hand-drawn looking table of 32 rows between 33 wobbling lines,
// one row per day (the first row stays empty), with five columns: the day
// with its weekday, the week number on Mondays and the 1st, two columns for
// notes and the holiday's name. Weekends and every holiday are red, other
// days blue. The lines wobble differently at every drawing.
#pragma once

#include "calendar/CalendarDecorator.h"

class CalendarRenderer3 : public CalendarDecorator {
public:
    std::unique_ptr<CalendarDecorator> Clone() const override;

    // As "cal1": the editor (preview mode 0) gets a taller box.
    void Place(const wxRect& target) override;
    bool DrawContent(RenderContext& context, const wxRect& rect, RenderPass pass) override;

    static const wxColour kHeadingBlue;
    static const wxColour kLineBlue;
    static const wxColour kWeekdayBlue;
    static const wxColour kHolidayRed;
    static const wxColour kWeekdayRed;

private:
    wxDECLARE_CLASS(CalendarRenderer3);
};
