// Runs in Europe/Berlin (BerlinTimeZone.cpp).
#include "calendar/CalendarGeometry.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {


TEST(CalendarGeometryTest, CentimetreInPixels)
{
    EXPECT_EQ(CentimetrePixels(300, 1.0), 118);  // 118.11
    EXPECT_EQ(CentimetrePixels(300, 0.5), 59);   // 59.06
    EXPECT_EQ(CentimetrePixels(254, 0.01), 1);
    EXPECT_EQ(CentimetrePixels(300, 0.004), 0);  // a tiny preview
    EXPECT_EQ(CentimetrePixels(0, 1.0), 0);
}

TEST(CalendarGeometryTest, MonthOfAPage)
{
    struct Case {
        int32_t option;
        int32_t offset;
        int32_t year;
        int monthIndex;
        int expectedYear;
    };
    const Case kCases[] = {
        {10, 1, 2024, 10, 2024}, // month option 10: the first page shows November
        {10, 3, 2024, 0, 2025},  // the third page January of the next year
        {10, 0, 2024, 9, 2024},  // a cover page: the month before the start
        {0, 2 / 2, 2025, 0, 2025}, // spread pages 2 and 4 of the month grid
        {0, 4 / 2, 2025, 1, 2025},
        {INT32_MIN, INT32_MAX, 2024, 10, 2023}, // sums to -1
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.option << "+" << c.offset << "/" << c.year);
        const wxDateTime month = GetCalendarMonth(c.option, c.offset, c.year);
        ASSERT_TRUE(month.IsValid());
        EXPECT_EQ(month.GetDay(), 1);
        EXPECT_EQ(int(month.GetMonth()), c.monthIndex);
        EXPECT_EQ(month.GetYear(), c.expectedYear);
    }
    // Options from a book file: sums beyond the 32-bit range, and years the
    // calendar cannot show, give no month.
    EXPECT_FALSE(GetCalendarMonth(INT32_MAX, INT32_MAX, 2024).IsValid());
    EXPECT_FALSE(GetCalendarMonth(INT32_MIN, -1, 2024).IsValid());
    EXPECT_FALSE(GetCalendarMonth(0, 1, INT32_MAX).IsValid());
    EXPECT_FALSE(GetCalendarMonth(0, 1, -3).IsValid());
}

TEST(CalendarGeometryTest, EditorBoxAndPageRectangle)
{
    // The tall page 2000 x 4200 fitted into 800 x 600 is 286 x 600; the
    // height follows the outer aspect 1.5 (429), the width the offered 800.
    EXPECT_EQ(CalendarEditorBox({10, 20, 800, 600}, {2000, 3000}, {2400, 3600}),
              wxRect(10, 20, 800, 429));
    // A narrow offer: 200 x 420, then height 200 x 2800 / 2000.
    EXPECT_EQ(CalendarEditorBox({0, 0, 200, 1000}, {2000, 3000}, {2000, 2800}),
              wxRect(0, 0, 200, 280));
    // Layout values of 0 give empty boxes, not a division by zero.
    EXPECT_EQ(CalendarEditorBox({0, 0, 200, 1000}, {2000, 3000}, {0, 2800}).height, 0);
    EXPECT_TRUE(CalendarEditorBox({0, 0, 200, 1000}, {0, 0}, {2000, 2800}).IsEmpty());

    // 200 x 250 fitted top-left into 300 x 450 is 300 x 375, moved down 1.2 cm.
    EXPECT_EQ(CalendarPageRect({5, 7, 300, 450}, {200, 250}, 10), wxRect(5, 19, 300, 375));
    EXPECT_EQ(CalendarPageRect({5, 7, 300, 450}, {200, 250}, 0), wxRect(5, 7, 300, 375));
    EXPECT_TRUE(CalendarPageRect({5, 7, 0, 0}, {200, 250}, 0).IsEmpty());
}

TEST(CalendarGeometryTest, MonthGridCells)
{
    struct Case {
        int32_t day;
        int32_t firstWeekday;
        wxPoint cell;
    };
    const Case kCases[] = {
        // March 2020 begins on a Sunday: six rows.
        {1, 0, {6, 0}}, {2, 0, {0, 1}}, {30, 0, {0, 5}}, {31, 0, {1, 5}},
        // February 2021 begins on a Monday: four full rows.
        {1, 1, {0, 0}}, {28, 1, {6, 3}},
        // A Saturday first.
        {1, 6, {5, 0}}, {3, 6, {0, 1}},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(MonthGridCell(c.day, c.firstWeekday), c.cell) << c.day << "/" << c.firstWeekday;
}

} // namespace
