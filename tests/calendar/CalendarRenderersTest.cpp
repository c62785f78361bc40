// The registry of the eight calendar styles, and every style drawn where a
// centimetre rounds to nothing. Runs in Europe/Berlin (BerlinTimeZone.cpp).
#include "calendar/CalendarRenderers.h"

#include "foundation/ObjectDirectory.h"
#include "calendar/CalendarDecorator.h"
#include "calendar/CalendarRenderer2.h"
#include "tests/calendar/CalendarFixture.h"

#include <gtest/gtest.h>

namespace {

const char* const kStyles[] = {"cal1", "cal2", "cal3", "cal4", "cal5", "cal6", "cal7", "cal8"};

TEST(CalendarRenderersTest, EightStylesByName)
{
    RegisterCalendarRenderers();
    struct Case {
        const char* name;
        const char* className;
        int baseFontSize; // 0: no strip style
    };
    const Case cases[] = {
        {"cal1", "CalendarRenderer1", 0},  {"cal2", "CalendarRenderer2", 30},
        {"cal3", "CalendarRenderer2", 46}, {"cal4", "CalendarRenderer2", 50},
        {"cal5", "CalendarRenderer2", 64}, {"cal6", "CalendarRenderer3", 0},
        {"cal7", "CalendarRenderer2", 33}, {"cal8", "CalendarRenderer4", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CalendarDecorator* style = FindCalendarRenderer(c.name);
        ASSERT_NE(nullptr, style);
        EXPECT_EQ(wxString(c.className), style->GetClassInfo()->GetClassName());
        EXPECT_TRUE(style->IsKindOf(wxCLASSINFO(RenderableDecorator)));
        EXPECT_EQ(wxString(c.name), GetObjectName(style));
        auto* strip = dynamic_cast<CalendarRenderer2*>(style);
        EXPECT_EQ(c.baseFontSize, strip ? strip->GetBaseFontSize() : 0);
    }
    EXPECT_EQ(wxS("CalendarDecorator"),
              wxString(wxCLASSINFO(CalendarDecorator)->GetClassName()));
    // Two distinct prototypes of one class.
    EXPECT_NE(FindCalendarRenderer("cal3"), FindCalendarRenderer("cal4"));
    EXPECT_EQ(FindCalendarRenderer("cal3")->GetClassInfo(),
              FindCalendarRenderer("cal4")->GetClassInfo());
}

TEST(CalendarRenderersTest, UnknownNamesAndOtherObjects)
{
    RegisterCalendarRenderers();
    for (const char* name : {"Cal1", "CAL8", "cal9", "cal", "", "calendar/cal1"})
        EXPECT_EQ(nullptr, FindCalendarRenderer(name)) << name;
    // Something else registered under the category is no style.
    static wxObject other;
    RegisterObject(kCalendarCategory, "other", &other);
    EXPECT_EQ(nullptr, FindCalendarRenderer("other"));
    RegisterObject(kCalendarCategory, "other", nullptr);
}

TEST(CalendarRenderersTest, SecondRegistrationCreatesNothing)
{
    RegisterCalendarRenderers();
    std::vector<CalendarDecorator*> before;
    for (const char* name : kStyles)
        before.push_back(FindCalendarRenderer(name));
    const size_t count = GetObjectsByType(wxCLASSINFO(CalendarDecorator)).size();
    RegisterCalendarRenderers();
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(before[i], FindCalendarRenderer(kStyles[i])) << kStyles[i];
    EXPECT_EQ(count, GetObjectsByType(wxCLASSINFO(CalendarDecorator)).size());
    EXPECT_EQ(8u, count);
}

// Tiny previews: where one centimetre rounds to 0 pixels the planner's
// wobbling lines would never advance. Every style must finish, drawing
// straight lines, and draw nothing into an empty rectangle.
TEST(CalendarRenderersTest, TinyPreviewsFinish)
{
    CalendarFonts fonts;
    CalendarLayoutSizes lowResolution;
    lowResolution.dpi = 1; // a centimetre of 0.39 pixels at scale 1
    CalendarBook book(0, 2021, 2, false, lowResolution);
    CalendarBook standard(0, 2021, 2);
    struct Case {
        CalendarBook* book;
        wxRect target;
        bool draws;
    };
    const Case cases[] = {
        {&book, wxRect(0, 0, 1000, 1400), true},     // scale 1, 0 px per cm
        {&standard, wxRect(0, 0, 4, 6), true},       // scale 0.004
        {&standard, wxRect(3, 3, 0, 0), false},      // nothing to draw into
        {&standard, wxRect(3, 3, 100, 0), false},
    };
    for (const char* style : kStyles) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << style << " " << c.target.width << "x"
                                            << c.target.height);
            auto calendar = MakeCalendar(style, c.book->Page(1), c.target);
            TextCapturingContext context;
            EXPECT_EQ(c.draws, calendar->Render(context, RenderPass::kOutput));
            if (!c.draws) {
                EXPECT_TRUE(context.Calls().empty());
            }
        }
    }
    // The planner at 0 px per cm: its 6 + 33 lines drawn straight.
    auto planner = MakeCalendar("cal6", book.Page(1), wxRect(0, 0, 1000, 1400));
    TextCapturingContext context;
    ASSERT_TRUE(planner->Render(context, RenderPass::kOutput));
    EXPECT_EQ(39u, context.CallsNamed("DrawLine").size());
}

// A layout whose resolution makes a centimetre larger than any page draws
// no calendar rather than overflowing its sums.
TEST(CalendarRenderersTest, AbsurdResolutionDrawsNothing)
{
    CalendarFonts fonts;
    CalendarLayoutSizes sizes;
    sizes.dpi = 2000000000;
    CalendarBook book(0, 2021, 2, false, sizes);
    for (const char* style : kStyles) {
        SCOPED_TRACE(style);
        auto calendar = MakeCalendar(style, book.Page(1), wxRect(0, 0, 1000, 1400));
        TextCapturingContext context;
        calendar->Render(context, RenderPass::kOutput);
        EXPECT_TRUE(context.texts.empty());
    }
}

} // namespace
