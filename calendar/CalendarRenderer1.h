// Calendar style "cal1": the page at the top, below it the month name and
// the year, then one row per day: the day, its weekday, on Mondays and on
// the 1st the week number, on holidays the holiday's name at the right.
// Weekends and nationwide holidays are red, regional holidays magenta.
#pragma once

#include "calendar/CalendarDecorator.h"

class CalendarRenderer1 : public CalendarDecorator {
public:
    std::unique_ptr<CalendarDecorator> Clone() const override;

    // The preview fits the layout's outer size into target; the editor
    // (preview mode 0) gives it a box the page's width wide and 1.4 pages
    // high, widened to the target. The page hangs 1.2 cm below the top.
    void Place(const wxRect& target) override;
    bool DrawContent(RenderContext& context, const wxRect& rect, RenderPass pass) override;

    static const wxColour kHeading;
    static const wxColour kRed;
    static const wxColour kMagenta;
    static const wxColour kWeekText;
    static const wxColour kRowLine;

private:
    wxDECLARE_CLASS(CalendarRenderer1);
};
