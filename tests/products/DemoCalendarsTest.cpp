// The demo lab's calendars as the staged layout file offers them: every
// calendar format, with every style (layout variant) and cover it offers,
// in a year that starts in any month. Each month view of the editor and of
// the preview ("Vorschau") names its month, and shows every day of that
// month on the month's sheet, clear of the name. One case a format, style,
// type of cover and view, so that a failure names it; a test of its own
// holds the table against what the staged layout file offers.
//
// Each month view draws as the page canvas has it draw (OnDraw into a
// bitmap: the navigation picks the page or spread, the view's stack is
// placed and rendered); the stack so placed is then rendered once more into
// a recording context for each start month, to see which texts it drew
// where. The recording's text metrics are a little above a sans face's
// (digits are about 0.85 px per point wide, bold letters 0.87, spaces
// 0.42, lines 1.55 high), so that a real face fits as well.

#include "shell/Application.h"
#include "shell/WorkMode.h"
#include "editor/BookView.h"
#include "editor/EditorDecoratorStack.h"
#include "editor/EditorView.h"
#include "editor/MetaView.h"
#include "editor/ReadonlyView.h"
#include "document/BookDocument.h"
#include "model/Book.h"
#include "model/BookFactory.h"
#include "model/BookRoot.h"
#include "model/DecoratorStack.h"
#include "model/FacingPages.h"
#include "model/RenderableDecorator.h"
#include "render/CalendarDates.h"
#include "calendar/CalendarDecorator.h"
#include "resources/Cover.h"
#include "resources/LayoutVariant.h"
#include "resources/PageLayout.h"
#include "resources/PageLayoutMap.h"

#include "tests/products/DemoProduct.h"
#include "tests/support/RecordingRenderContext.h"
#include "tests/support/RegisteredWorkMode.h"

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/datetime.h>
#include <wx/dcmemory.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

constexpr unsigned kYear = 2027;
// About the page canvas of the designer's window.
const wxSize kCanvas(1000, 700);

std::string Utf8(const wxString& text)
{
    return std::string(text.utf8_str());
}

std::string Describe(const wxRect& r)
{
    return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) +
           "x" + std::to_string(r.height);
}

// Keeps each drawn text with the box it takes in the metrics it was measured
// with, in the coordinates of the view. A text drawn at another size than
// its layout's comes glyph by glyph, each in the matrix its text block
// pushed: the glyphs of one line of one block join into one text again.
class TextRecorder : public RecordingRenderContext {
public:
    struct Text {
        wxString text;
        wxRect box;
        int pointSize;
    };

    TextRecorder() : RecordingRenderContext(kCanvas)
    {
        charWidthPerPoint = 0.9;
        spaceWidthPerPoint = 0.45;
        lineHeightPerPoint = 1.55;
    }

    void PushMatrix() override
    {
        RecordingRenderContext::PushMatrix();
        joining_ = false;
    }

    void PopMatrix() override
    {
        RecordingRenderContext::PopMatrix();
        joining_ = false;
    }

    void DrawText(const wxPoint& at, const wxString& text) override
    {
        RecordingRenderContext::DrawText(at, text);
        const wxRealPoint mapped = matrix.Map(at.x, at.y);
        int width = 0;
        for (const wxUniChar c : text)
            width += CharWidth(c);
        const wxRect box(int(std::lround(mapped.x)), int(std::lround(mapped.y)), width,
                         LineHeight());
        if (joining_ && texts.back().box.y == box.y &&
            texts.back().pointSize == fontPointSize && box.x > texts.back().box.x) {
            Text& last = texts.back();
            last.text += text;
            last.box.width = std::max(last.box.width, box.GetRight() + 1 - last.box.x);
            return;
        }
        texts.push_back({text, box, fontPointSize});
        joining_ = true;
    }

    std::vector<Text> texts;

private:
    bool joining_ = false;
};

// The whole number a text is, or -1.
long NumberIn(const wxString& text)
{
    long number = 0;
    if (text.empty() || !text.ToLong(&number) || number < 0 ||
        wxString::Format("%ld", number) != text)
        return -1;
    return number;
}

CalendarDecorator* FindCalendar(const DecoratorStack& stack)
{
    for (PrintableArea* area = stack.GetOutermost(); area != nullptr;) {
        auto* decorator = dynamic_cast<RenderableDecorator*>(area);
        if (decorator == nullptr)
            break;
        if (auto* calendar = dynamic_cast<CalendarDecorator*>(decorator))
            return calendar;
        area = decorator->GetInner();
    }
    return nullptr;
}

const DecoratorStack* StackOf(BookView* view)
{
    if (auto* editor = dynamic_cast<EditorView*>(view))
        return editor->GetDecoratorStack();
    if (auto* readonly = dynamic_cast<ReadonlyView*>(view))
        return readonly->GetDecoratorStack();
    return nullptr;
}

// The month's sheet: the lower page of a spread (photo above, month
// below), else the whole area the style placed, the page with the room for
// the month around it.
wxRect SheetOf(CalendarDecorator& calendar)
{
    if (auto* spread = dynamic_cast<FacingPages*>(calendar.GetInner())) {
        if (spread->GetRightPage() != nullptr)
            return spread->GetRightPage()->GetDrawnRect();
    }
    return calendar.GetDrawnRect();
}

bool Inside(const wxRect& outer, const wxRect& inner)
{
    return outer.Contains(inner.GetTopLeft()) && outer.Contains(inner.GetBottomRight());
}

// Draws month view `index` of `view` (the months part of an editor or a
// preview tree) as the canvas draws it; keeps the picture when `picture`
// names a file.
void DrawMonth(BookView* view, unsigned index, const wxString& picture)
{
    view->SetView(index);
    wxBitmap bitmap(kCanvas, 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        view->OnDraw(&dc);
    }
    if (!picture.empty())
        bitmap.SaveFile(picture, wxBITMAP_TYPE_PNG);
}

// What is wrong with the month view `index` that `view` last drew, for a
// calendar starting in `startMonth` of kYear: each problem one line.
std::vector<std::string> CheckMonth(BookView* view, RenderPass pass, unsigned startMonth,
                                    unsigned index)
{
    std::vector<std::string> problems;
    const wxDateTime first(1, wxDateTime::Month((startMonth + index) % 12),
                           int(kYear + (startMonth + index) / 12));
    const wxString monthName = GetMonthName(int32_t(first.GetMonth()));
    const std::string where = "month " + std::to_string(index + 1) + " (" + Utf8(monthName) +
                              " " + std::to_string(first.GetYear()) + "): ";

    const DecoratorStack* stack = StackOf(view);
    CalendarDecorator* calendar = stack ? FindCalendar(*stack) : nullptr;
    if (calendar == nullptr)
        return {where + "no calendar drawn"};
    TextRecorder recorder;
    stack->GetOutermost()->Render(recorder, pass);
    const wxRect sheet = SheetOf(*calendar);

    // The month's name: on the sheet, and no other month's anywhere.
    std::vector<wxRect> nameBoxes;
    for (const TextRecorder::Text& text : recorder.texts) {
        for (int month = 0; month < 12; ++month) {
            if (text.text != GetMonthName(month))
                continue;
            if (text.text != monthName)
                problems.push_back(where + "shows the name \"" + Utf8(text.text) + "\"");
            else if (Inside(sheet, text.box))
                nameBoxes.push_back(text.box);
        }
        const long number = NumberIn(text.text);
        if (number >= 1000 && number != first.GetYear())
            problems.push_back(where + "shows the year " + Utf8(text.text));
    }
    if (nameBoxes.empty())
        problems.push_back(where + "its name is not on the sheet " + Describe(sheet));

    // The days: the whole numbers up to 31 in the largest size drawn (week
    // numbers, where a style shows them as bare numbers, are smaller).
    int daySize = 0;
    for (const TextRecorder::Text& text : recorder.texts) {
        const long number = NumberIn(text.text);
        if (number >= 1 && number <= 31)
            daySize = std::max(daySize, text.pointSize);
    }
    std::map<long, int> days;
    for (const TextRecorder::Text& text : recorder.texts) {
        const long number = NumberIn(text.text);
        if (number < 1 || number > 31 || text.pointSize != daySize)
            continue;
        ++days[number];
        if (!Inside(sheet, text.box))
            problems.push_back(where + "day " + Utf8(text.text) + " at " + Describe(text.box) +
                               " is off the sheet " + Describe(sheet));
        for (const wxRect& name : nameBoxes) {
            if (text.box.Intersects(name))
                problems.push_back(where + "day " + Utf8(text.text) + " at " +
                                   Describe(text.box) + " covers the month's name at " +
                                   Describe(name));
        }
    }
    const long length = wxDateTime::GetNumberOfDays(first.GetMonth(), first.GetYear());
    std::map<long, int> expected;
    for (long day = 1; day <= length; ++day)
        expected[day] = 1;
    if (days != expected) {
        std::string shown;
        for (const auto& [day, count] : days)
            shown += " " + std::to_string(day) + (count > 1 ? "x" + std::to_string(count) : "");
        problems.push_back(where + "shows the days" + (shown.empty() ? " none" : shown));
    }
    return problems;
}

// A file name for the review picture of a format, style and view.
wxString PictureName(const PageLayout& format, const LayoutVariant& variant, const char* view)
{
    wxString name = "calendar-" + format.GetName() + "-" + variant.GetName() + "-" + view + ".png";
    name.Replace(" ", "-");
    return wxString::FromUTF8(VELLORA_TEST_OUTPUT_DIR) + "/" + name;
}

// The calendars the lab offers: format, style (layout variant) and cover,
// twelve months. The month pages differ by the type of cover only (which
// root holds them, whether cover pages come first), so each format names
// the first cover of each type it has.
const DemoProduct kOffers[] = {
    {"Wandkalender A3", "Standard", "Spiralbindung", 12},
    {"Wandkalender A3", "Standard", "Ohne Deckblatt", 12},
    {"Tischkalender", "Standard", "Spiralbindung", 12},
};

// The two views a month is looked at in, with the pass each draws in.
enum class MonthView { kEditor, kVorschau };

const char* NameOf(MonthView view)
{
    return view == MonthView::kEditor ? "editor" : "vorschau";
}

RenderPass PassOf(MonthView view)
{
    return view == MonthView::kEditor ? RenderPass::kEditor : RenderPass::kPreview;
}

BookView* BuildView(MonthView view, const WorkMode& mode, BookDocument* document)
{
    return view == MonthView::kEditor ? mode.CreateEditorView(document)
                                      : mode.CreatePreviewView(document);
}

std::string CaseName(const testing::TestParamInfo<std::tuple<DemoProduct, MonthView>>& info)
{
    const DemoProduct& offer = std::get<0>(info.param);
    std::string name = std::string(offer.layout) + "_" + offer.variant + "_" + offer.cover + "_" +
                       NameOf(std::get<1>(info.param));
    for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    }
    return name;
}

class DemoCalendarsTest
    : public testing::TestWithParam<std::tuple<DemoProduct, MonthView>> {};

} // namespace

TEST_P(DemoCalendarsTest, EveryMonthShowsEveryDayUnderItsName)
{
    const DemoProduct& offer = std::get<0>(GetParam());
    const MonthView view = std::get<1>(GetParam());
    const WorkMode* mode = RegisteredWorkMode(kProductCalendar);
    ASSERT_NE(mode, nullptr);
    const PageLayout* format =
        GetApplication()->GetBookFactory()->GetLayouts().Find(wxString::FromUTF8(offer.layout));
    ASSERT_NE(format, nullptr);
    const LayoutVariant* variant = format->FindLayoutVariant(wxString::FromUTF8(offer.variant));
    ASSERT_NE(variant, nullptr);

    BookDocument* document = OpenDemoProduct(offer);
    Book* book = document->GetBook();
    ASSERT_NE(book, nullptr);
    ASSERT_EQ(book->GetRoot()->GetLayoutVariant(), variant);
    BookView* tree = BuildView(view, *mode, document);
    ASSERT_NE(tree, nullptr);
    auto* parts = dynamic_cast<MetaView*>(tree);
    ASSERT_NE(parts, nullptr);
    BookView* months = parts->GetSecondChild();
    ASSERT_EQ(months->GetViewCount(), 12u);
    std::vector<std::string> problems;
    book->GetRoot()->SetYear(kYear);
    for (unsigned index = 0; index < 12; ++index) {
        // January of a year from January is kept for review, for each
        // format and style.
        book->GetRoot()->SetMonth(0);
        const bool keep = index == 0 && format->GetCovers()[0].GetName() == offer.cover;
        DrawMonth(months, index, keep ? PictureName(*format, *variant, NameOf(view)) : wxString());
        for (unsigned start = 0; start < 12; ++start) {
            book->GetRoot()->SetMonth(start);
            for (const std::string& problem : CheckMonth(months, PassOf(view), start, index))
                problems.push_back("from " + Utf8(GetMonthName(int32_t(start))) + ", " + problem);
        }
    }
    std::string shown;
    for (size_t i = 0; i < problems.size() && i < 6; ++i)
        shown += "\n  " + problems[i];
    EXPECT_TRUE(problems.empty()) << problems.size() << " problems:" << shown;
    if (view == MonthView::kEditor)
        DeleteEditorTree(tree);
    else
        delete tree;
}

INSTANTIATE_TEST_SUITE_P(EveryOffer, DemoCalendarsTest,
                         testing::Combine(testing::ValuesIn(kOffers),
                                          testing::Values(MonthView::kEditor,
                                                          MonthView::kVorschau)),
                         CaseName);

// The table above is what the staged layout file offers: every calendar
// format with every style, each with the first cover of each type it has.
TEST(DemoCalendarsTableTest, TheTableHoldsEveryCalendarTheLabOffers)
{
    std::set<std::string> offered;
    for (const PageLayout& format : GetApplication()->GetBookFactory()->GetLayouts()) {
        if (format.GetType() != kProductCalendar)
            continue;
        EXPECT_GT(format.GetLayoutVariants().GetCount(), 0u) << Utf8(format.GetName());
        for (const LayoutVariant& variant : format.GetLayoutVariants()) {
            std::set<int> coverTypes;
            for (const Cover& cover : format.GetCovers()) {
                if (coverTypes.insert(cover.GetType()).second)
                    offered.insert(Utf8(format.GetName() + ", " + variant.GetName() + ", " +
                                        cover.GetName()));
            }
        }
    }
    std::set<std::string> listed;
    std::set<std::string> formats;
    for (const DemoProduct& offer : kOffers) {
        listed.insert(std::string(offer.layout) + ", " + offer.variant + ", " + offer.cover);
        formats.insert(offer.layout);
    }
    EXPECT_EQ(listed, offered);
    EXPECT_EQ(formats.size(), 2u) << "the wall and the desk calendar";
}
