// The formats the calendar demonstration shows the styles on give every
// month the room it needs: for each style and each month of one year, every
// day number lies inside the sheet (for the month grid, inside its page)
// and clear of the month name. Measured through the recording context with
// metrics a little above a sans face's (digits are about 0.85 px per point
// wide, spaces 0.42, lines 1.55 high), so that a real face fits as well.
// Runs in Europe/Berlin (BerlinTimeZone.cpp).

#include "model/ElementContainer.h"
#include "model/FacingPages.h"
#include "render/CalendarDates.h"
#include "calendar/CalendarDecorator.h"
#include "tests/calendar/CalendarFixture.h"
#include "tools/CalendarDemoBook.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

struct Style {
    const char* name;
    int dayPoints; // the size the day numbers are drawn in at scale 1
};

const Style kStyles[] = {
    {"cal1", 50}, {"cal2", 30}, {"cal3", 46}, {"cal4", 50},
    {"cal5", 64}, {"cal6", 60}, {"cal7", 33}, {"cal8", 72},
};

class MeasuringContext : public TextCapturingContext {
public:
    MeasuringContext()
    {
        charWidthPerPoint = 0.95;
        spaceWidthPerPoint = 0.45;
        lineHeightPerPoint = 1.55;
    }

    // Where a drawn text stands, in the metrics it was measured with.
    wxRect BoxOf(const DrawnText& text) const
    {
        int width = 0;
        for (const wxUniChar c : text.text) {
            const double perPoint = c == ' ' ? spaceWidthPerPoint : charWidthPerPoint;
            width += int(std::lround(perPoint * text.pointSize));
        }
        return wxRect(text.x, text.y, width, int(std::lround(lineHeightPerPoint * text.pointSize)));
    }
};

bool Inside(const wxRect& outer, const wxRect& inner)
{
    return outer.Contains(inner.GetTopLeft()) && outer.Contains(inner.GetBottomRight());
}

std::string Describe(const wxRect& r)
{
    return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) +
           "x" + std::to_string(r.height);
}

// For each month of one year, every day number of `style` drawn on `format`
// lies inside the sheet (for the month grid, inside its page) and clear of
// the month name.
void ExpectEveryDayOnTheSheet(const Style& style, const CalendarDemoFormat& format)
{
    const unsigned year = 2024;
    // The month grid's area is a spread of two pages, one above the other.
    const wxSize outer(int(format.pageWidth),
                       int(format.monthGrid ? 2 * format.pageHeight : format.outerHeight));
    for (unsigned month = 0; month < 12; ++month) {
        SCOPED_TRACE(std::string(style.name) + ", month " + std::to_string(month + 1));
        CalendarDemoBook book(format, month, year);
        // Scale 1: the sheet at its layout size.
        std::unique_ptr<CalendarDecorator> calendar =
            MakeCalendar(style.name, book.CalendarArea(0), wxRect(wxPoint(0, 0), outer));
        ASSERT_NE(nullptr, calendar);
        MeasuringContext context;
        ASSERT_TRUE(calendar->Render(context, RenderPass::kOutput));
        ASSERT_EQ(1.0, calendar->GetScale());

        // The month grid stands on the spread's lower page.
        const wxRect sheet = format.monthGrid
            ? static_cast<FacingPages*>(book.CalendarArea(0))->GetRightPage()->GetDrawnRect()
            : calendar->GetDrawnRect();
        const std::vector<DrawnText> names = context.Find(GetMonthName(int32_t(month)));
        ASSERT_EQ(1u, names.size());
        const wxRect name = context.BoxOf(names[0]);

        int days = 0;
        for (const DrawnText& text : context.texts) {
            long number = 0;
            if (text.pointSize != style.dayPoints || !text.text.ToLong(&number) || number < 1 ||
                number > 31)
                continue;
            ++days;
            const wxRect box = context.BoxOf(text);
            EXPECT_TRUE(Inside(sheet, box))
                << "day " << number << " at " << Describe(box) << ", sheet " << Describe(sheet);
            EXPECT_FALSE(box.Intersects(name))
                << "day " << number << " at " << Describe(box) << ", month name at "
                << Describe(name);
        }
        EXPECT_EQ(wxDateTime::GetNumberOfDays(wxDateTime::Month(month), int(year)), days);
    }
}

} // namespace

TEST(CalendarDemoFormatsTest, EveryDayOfEveryMonthFitsItsStylesFormat)
{
    CalendarFonts fonts;
    for (const Style& style : kStyles)
        ExpectEveryDayOnTheSheet(style, CalendarDemoFormatFor(style.name));
}
