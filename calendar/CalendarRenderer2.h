// Calendar styles "cal2", "cal3", "cal4", "cal5" and "cal7": the page at the
// top and below it one line, the month name at the left and every day of
// the month as a strip of numbers ending half a centimetre from the page's
// right edge. A separator with the week number stands before the 1st and
// before each Monday; weekends and holidays are bold grey. The styles
// differ only in their base font size (in layout units of the page).
#pragma once

#include "calendar/CalendarDecorator.h"

#include <wx/string.h>

#include <vector>

// One day of the drawn month, built and dropped within one drawing.
struct DayInfo {
    int32_t day = 0;     // 1..31
    wxString weekText;   // ISO week number
    int32_t weekday = 0; // 0 Sunday .. 6 Saturday
    wxString dayText;
    wxString holidayName; // lower case; empty on ordinary days
    int32_t textWidth = 0; // of dayText in the day's font, as the context measures
};

using DayInfoList = std::vector<DayInfo>;

class CalendarRenderer2 : public CalendarDecorator {
public:
    explicit CalendarRenderer2(int32_t baseFontSize);

    // A fresh decorator with the same base font size.
    std::unique_ptr<CalendarDecorator> Clone() const override;

    int32_t GetBaseFontSize() const { return baseFontSize_; }

    // The layout's outer size fitted into target whatever the preview mode;
    // the page hangs 1.2 cm below the top.
    void Place(const wxRect& target) override;
    bool DrawContent(RenderContext& context, const wxRect& rect, RenderPass pass) override;

    static const wxColour kGrey;

private:
    int32_t baseFontSize_;

    wxDECLARE_CLASS(CalendarRenderer2);
};
