// What every calendar style shares: the month of a page, the frame drawn by
// Render, the sizes from the page layout, clones, and the safe answers of a
// calendar that cannot draw. Runs in Europe/Berlin (BerlinTimeZone.cpp).
#include "calendar/CalendarDecorator.h"

#include "model/FacingPages.h"
#include "calendar/CalendarRenderer2.h"
#include "calendar/CalendarRenderers.h"
#include "tests/calendar/CalendarFixture.h"
#include "tests/support/TestArea.h"

#include <gtest/gtest.h>

namespace {

const wxRect kFullSize(0, 0, 1000, 1400); // scale 1 for the test layout

const char* const kListStyles[] = {"cal1", "cal2", "cal3", "cal4", "cal5", "cal6", "cal7"};

class CalendarDecoratorTest : public ::testing::Test {
protected:
    CalendarFonts fonts;
};

TEST_F(CalendarDecoratorTest, EachPageShowsItsMonth)
{
    // Month option 10 is November: the first month page shows November
    // 2024, the third January 2025; the cover page the month before.
    CalendarBook book(10, 2024);
    struct Case {
        BookPage* page;
        const wchar_t* month;
        const wchar_t* year;
    };
    const Case cases[] = {
        {book.Page(0), L"November", L"2024"},
        {book.Page(1), L"Dezember", L"2024"},
        {book.Page(2), L"Januar", L"2025"},
        {book.CoverPage(), L"Oktober", L"2024"},
    };
    // Over a whole spread (no page of its own) the index is 0 as well.
    FacingPages* spread = book.Root()->GetSpread(0);
    for (const char* style : kListStyles) {
        {
            SCOPED_TRACE(testing::Message() << style << " over a spread");
            auto calendar = MakeCalendar(style, spread, kFullSize);
            TextCapturingContext context;
            ASSERT_TRUE(calendar->Render(context, RenderPass::kOutput));
            // Scaled to the spread's size, a line may go out a character at
            // a time.
            wxString drawn;
            for (const DrawnText& text : context.texts)
                drawn += text.text;
            EXPECT_TRUE(drawn.Contains(wxS("Oktober")));
            EXPECT_FALSE(drawn.Contains(wxS("November")));
        }
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << style << " " << Utf8(c.month));
            auto calendar = MakeCalendar(style, c.page, kFullSize);
            TextCapturingContext context;
            ASSERT_TRUE(calendar->Render(context, RenderPass::kOutput));
            EXPECT_EQ(1u, context.Find(c.month).size());
            // The strip styles show no year.
            const bool withYear = wxString(style) == "cal1" || wxString(style) == "cal6";
            EXPECT_EQ(withYear ? 1u : 0u, context.Find(c.year).size());
        }
    }
}

TEST_F(CalendarDecoratorTest, RenderWithoutContentOrBackgroundDrawsAreaAndFrame)
{
    CalendarBook book(0, 2024);
    for (const char* style : kListStyles) {
        SCOPED_TRACE(style);
        auto calendar = MakeCalendar(style, book.Page(0), wxRect(5, 6, 1000, 1400));
        calendar->SetDrawContent(false);
        calendar->SetDrawBackground(false);
        TextCapturingContext context;
        EXPECT_TRUE(calendar->Render(context, RenderPass::kOutput));
        const std::vector<std::string> expected = {
            "SetPen(none,1,120,132)",         "SetBrush(#ffffff)",
            "DrawRectangle(5,6,1000,1400)",   "SetPen(#000000,1,120,132)",
            "SetBrush(none)",                 "DrawRectangle(5,6,1000,1400)",
        };
        EXPECT_EQ(expected, context.Log());
    }
}

TEST_F(CalendarDecoratorTest, SizesComeFromTheLayout)
{
    CalendarLayoutSizes sizes;
    sizes.pageWidth = 3508;
    sizes.pageHeight = 2480;
    sizes.outerWidth = 3508;
    sizes.outerHeight = 4961;
    sizes.dpi = 300;
    CalendarBook book(0, 2024, 2, false, sizes);
    for (const char* style : {"cal1", "cal2", "cal6", "cal8"}) {
        SCOPED_TRACE(style);
        auto calendar = MakeCalendar(style, book.Page(1), wxRect(0, 0, 700, 990));
        EXPECT_EQ(wxSize(3508, 4961), calendar->GetSize());
        EXPECT_EQ(Margins(10, 10, 10, 10), calendar->GetMargins());
        EXPECT_EQ(Margins(5, 5, 5, 5), calendar->GetSnapMargins());
    }
}

TEST_F(CalendarDecoratorTest, ClonesAreFreshCopiesOfTheirStyle)
{
    RegisterCalendarRenderers();
    CalendarDecorator* prototype = FindCalendarRenderer("cal4");
    ASSERT_NE(nullptr, prototype);
    std::unique_ptr<CalendarDecorator> clone = prototype->Clone();
    auto* strip = dynamic_cast<CalendarRenderer2*>(clone.get());
    ASSERT_NE(nullptr, strip);
    EXPECT_NE(prototype, clone.get());
    EXPECT_EQ(50, strip->GetBaseFontSize());
    EXPECT_EQ(1, clone->GetPreviewMode());
    EXPECT_EQ(nullptr, clone->GetInner());

    // A clone of a clone the work mode has set up starts afresh.
    clone->SetPreviewMode(0);
    EXPECT_EQ(1, clone->Clone()->GetPreviewMode());

    // It draws its day numbers at the base size 50.
    CalendarBook book(5, 2024);
    clone->SetInner(book.Page(0));
    clone->Place(kFullSize);
    TextCapturingContext context;
    clone->Render(context, RenderPass::kOutput);
    const std::vector<DrawnText> ninth = context.Find(wxS("9"));
    ASSERT_FALSE(ninth.empty());
    EXPECT_EQ(50, ninth.back().pointSize);
    EXPECT_EQ(wxS("verdana"), ninth.back().face);
}

// A calendar used before it is stacked, or over an area without root or
// layout, draws nothing and answers zeros instead of following null.
TEST_F(CalendarDecoratorTest, NothingToDrawWithoutAStackedPage)
{
    TestArea rootless(nullptr);
    CalendarBook book(0, 2024);
    for (const char* style : {"cal1", "cal2", "cal3", "cal4", "cal5", "cal6", "cal7", "cal8"}) {
        for (PrintableArea* inner : {static_cast<PrintableArea*>(nullptr),
                                     static_cast<PrintableArea*>(&rootless)}) {
            SCOPED_TRACE(testing::Message() << style << (inner ? " rootless" : " unstacked"));
            auto calendar = MakeCalendar(style, inner, kFullSize);
            TextCapturingContext context;
            EXPECT_FALSE(calendar->Render(context, RenderPass::kOutput));
            EXPECT_FALSE(calendar->DrawContent(context, kFullSize, RenderPass::kOutput));
            calendar->DrawForeground(context, kFullSize, RenderPass::kOutput);
            calendar->DrawBackgroundClipped(context, kFullSize, RenderPass::kOutput);
            EXPECT_TRUE(context.Calls().empty());
            EXPECT_EQ(wxSize(0, 0), calendar->GetSize());
            EXPECT_EQ(Margins(), calendar->GetMargins());
            EXPECT_EQ(Margins(), calendar->GetSnapMargins());
            EXPECT_EQ(wxRect(0, 0, 0, 0), calendar->GetDrawnRect());
        }
        // Placed into nothing: nothing drawn either.
        SCOPED_TRACE(style);
        auto calendar = MakeCalendar(style, book.Page(1), wxRect(10, 10, 0, 0));
        TextCapturingContext context;
        EXPECT_FALSE(calendar->Render(context, RenderPass::kOutput));
        EXPECT_TRUE(context.Calls().empty());
    }
}

// Options from a book file: a year the calendar cannot show draws the page
// and the white area but no month; any month number is safe.
TEST_F(CalendarDecoratorTest, OptionsOutsideTheCalendar)
{
    struct Case {
        unsigned month;
        unsigned year;
        bool drawsMonth;
    };
    const Case cases[] = {
        {0, 0, false},           // no year in the book
        {0, 10000, false},       // beyond the calendar years
        {4294967295u, 2024, true}, // month option -1 as 32 bits: November 2023
        {2147483647u, 2024, false}, // months far beyond year 9999
    };
    for (const Case& c : cases) {
        CalendarBook book(c.month, c.year);
        for (const char* style : {"cal1", "cal2", "cal6", "cal8"}) {
            SCOPED_TRACE(testing::Message() << style << " " << c.month << "/" << c.year);
            auto calendar = MakeCalendar(style, book.Page(1), kFullSize);
            TextCapturingContext context;
            EXPECT_TRUE(calendar->Render(context, RenderPass::kOutput));
            EXPECT_EQ(c.drawsMonth, !context.texts.empty());
        }
    }
}

} // namespace
