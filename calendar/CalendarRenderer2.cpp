/*
 * Draws the month as a single line of day numbers between the page and the bottom of the area. The
 * work takes two passes: the first collects each day's texts and measured width in a list, the
 * second draws from that list. The strip is aligned to the right, so its full width must be known
 * before the first day can be placed. Widths are summed in layout units and turned into pixels
 * only when a position is needed. The base font size given to the constructor sets every font used
 * here.
 */
#include "calendar/CalendarRenderer2.h"

#include "foundation/Arithmetic.h"
#include "render/CalendarDates.h"
#include "render/RenderContext.h"
#include "render/TextBlock.h"

#include <cmath>

wxIMPLEMENT_CLASS(CalendarRenderer2, CalendarDecorator);

const wxColour CalendarRenderer2::kGrey(128, 128, 128);

namespace {

const wchar_t kListFace[] = L"Verdana";

} // namespace

CalendarRenderer2::CalendarRenderer2(int32_t baseFontSize) : baseFontSize_(baseFontSize) {}

std::unique_ptr<CalendarDecorator> CalendarRenderer2::Clone() const
{
    return std::make_unique<CalendarRenderer2>(baseFontSize_);
}

void CalendarRenderer2::Place(const wxRect& target)
{
    PlaceFitted(target);
}

bool CalendarRenderer2::DrawContent(RenderContext& context, const wxRect& area, RenderPass pass)
{
    if (!CanDraw())
        return false;
    MonthPage shown;
    if (!DrawMonthPage(context, area, pass, &shown))
        return true;
    const auto [month, year, page, layoutPage] = shown;
    const double scale = GetScale();
    const int32_t u = Centimetre();
    const int32_t base = baseFontSize_;
    // Week numbers are two thirds of the base size: a base of 12 gives 8.
    const int32_t smallSize = MulDivRound(base, 2.0, 3.0);

    // Measured by the context and taken as layout units.
    int spaceWidth = 0, spaceHeight = 0, smallWidth = 0, smallHeight = 0;
    context.SetFont(MakeFont(base, 400, kListFace));
    context.GetTextExtent(wxS(" "), &spaceWidth, &spaceHeight);
    context.SetFont(MakeFont(smallSize, 400, kListFace));
    context.GetTextExtent(wxS(" "), &smallWidth, &smallHeight);
    // Left unscaled because it is summed with the measured widths: 24 units at 300 dpi.
    const int32_t weekGap = MulDivRound(Dpi(), 0.2, 2.54); // 0.2 cm

    DayInfoList days;
    const int dayCount = wxDateTime::GetNumberOfDays(month, year);
    days.reserve(size_t(dayCount));
    const wxFont plain = MakeFont(base, 400, kListFace);
    const wxFont bold = MakeFont(base, 700, kListFace);
    for (int dayOfMonth = 1; dayOfMonth <= dayCount; ++dayOfMonth) {
        const wxDateTime date(wxDateTime::wxDateTime_t(dayOfMonth), month, year);
        const HolidayInfo& holiday = GetHoliday(date);
        DayInfo info;
        info.day = dayOfMonth;
        info.weekday = int32_t(date.GetWeekDay());
        info.dayText = wxString::Format("%i", dayOfMonth);
        info.weekText = wxString::Format("%i", WeekNumber(date));
        info.holidayName = holiday.name.Lower();
        const bool marked = info.weekday == 0 || info.weekday == 6 || holiday.kind == 1 ||
                            holiday.kind == 2;
        // The width depends on the weight, and the strip's positions rest on these widths, so a
        // change to the font a day is drawn in must be made here too.
        context.SetFont(marked ? bold : plain);
        int height = 0;
        context.GetTextExtent(info.dayText, &info.textWidth, &height);
        days.push_back(info);
    }

    // The strip's width in layout units (64-bit: widths come from the context).
    int64_t total = 0;
    // A gap goes before the 1st and before each later Monday, a space before every day but the
    // 1st. A 30-day month starting on a Wednesday has gaps before days 1, 6, 13, 20 and 27 and 29
    // spaces.
    for (const DayInfo& info : days) {
        if (info.day == 1 || info.weekday == 1)
            total += weekGap;
        if (info.day > 1)
            total += spaceWidth;
        total += info.textWidth;
    }

    const int32_t half = u / 2;
    const int right = page.x + page.width - half;
    const int areaBottom = area.y + area.height;
    const int pageBottom = page.y + page.height;
    // Centres the line in the room below the page, less half a centimetre: with the page ending at
    // 800, the area at 1000 and half = 20, y is 890.
    const int y = (areaBottom - pageBottom - half) / 2 + pageBottom;
    const int textHeight = Round(spaceHeight * scale);
    const int smallHeightPx = Round(smallHeight * scale);
    const int weekGapPx = Round(weekGap * scale);

    TextBlock block;
    block.SetText(GetMonthName(int32_t(month)));
    block.SetColour(kBlack);
    block.SetFont(MakeFont(MulDivRound(base, 3.0, 2.0), 400, kListFace));
    block.DrawInRect(context, wxRect(page.x + half, y, page.width, page.height), layoutPage);

    const wxFont weekFont = MakeFont(smallSize, 400, kListFace);
    int64_t done = 0;
    for (const DayInfo& info : days) {
        // Each position is taken afresh from the width still to come, so rounding errors do not
        // add up along the strip. With total 500, scale 0.5 and right 1000 the strip starts at
        // 750; before the last day only its own width is left, so it ends at right.
        int x = right - Round(double(total - done) * scale);
        if (info.day == 1 || info.weekday == 1) {
            SetThinPen(context, kBlack);
            context.DrawLine(wxPoint(x, y), wxPoint(x, y + 2 * textHeight));
            SetThinPen(context, kNone);
            x += weekGapPx;
            block.SetText(info.weekText);
            block.SetColour(kBlack);
            block.SetFont(weekFont);
            // The small text is raised by its own height, so that it stands at the foot of the
            // separator line, which is two text lines high.
            block.DrawInRect(context,
                             wxRect(x, y + 2 * textHeight - smallHeightPx, page.width,
                                    page.height),
                             layoutPage);
            // x already includes this gap for the current day; adding it to done carries it over
            // to the days that follow.
            done += weekGap;
        }
        const bool marked = info.weekday == 0 || info.weekday == 6 || !info.holidayName.empty();
        block.SetColour(marked ? kGrey : kBlack);
        block.SetFont(marked ? bold : plain);
        block.SetText(info.dayText);
        block.DrawInRect(context, wxRect(x, y, page.width, page.height), layoutPage);
        // The space after the last day is not part of total, but done is not read again after it.
        done += spaceWidth + info.textWidth;
    }
    return true;
}
