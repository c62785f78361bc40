/*
 * Draws a calendar sheet around one inner page, taking sizes, margins and resolution from the
 * layout of the book that page belongs to, looked up afresh at each call. Placing comes before
 * drawing: PlaceWithEditorBox or PlaceFitted fits the sheet into a target, and HangPage then sets
 * the page inside it. Render paints the sheet from back to front within that rectangle, and
 * DrawMonthPage draws the page and reports which month it stands for. Without a layout, sizes are
 * zero and placing and rendering do nothing.
 */
#include "calendar/CalendarDecorator.h"

#include "foundation/Arithmetic.h"
#include "model/BookPage.h"
#include "model/BookRoot.h"
#include "render/FontRegistry.h"
#include "render/RenderContext.h"
#include "calendar/CalendarGeometry.h"
#include "resources/PageLayout.h"

#include <algorithm>
#include <limits>

wxIMPLEMENT_ABSTRACT_CLASS(CalendarDecorator, RenderableDecorator);

const wxColour CalendarDecorator::kWhite(255, 255, 255);
const wxColour CalendarDecorator::kBlack(0, 0, 0);
// A default-constructed wxColour is not valid, which tells "no colour" apart from every real one,
// black included. Render passes it for a fill without outline and for an outline without fill.
const wxColour CalendarDecorator::kNone;

namespace {

// Caps instead of wrapping: 3,000,000,000 becomes 2,147,483,647, where a plain cast would give a
// negative size.
int32_t ToInt32(uint32_t value)
{
    return int32_t(std::min<uint32_t>(value, uint32_t(std::numeric_limits<int32_t>::max())));
}

wxSize PageSizeOf(const PageLayout& layout)
{
    return wxSize(ToInt32(layout.GetPageWidth()), ToInt32(layout.GetPageHeight()));
}

wxSize OuterSizeOf(const PageLayout& layout)
{
    return wxSize(ToInt32(layout.GetOuterWidth()), ToInt32(layout.GetOuterHeight()));
}

} // namespace

// Starts without an inner area, so the getters have to cope with a null one.
CalendarDecorator::CalendarDecorator() : RenderableDecorator(nullptr) {}

CalendarDecorator::~CalendarDecorator() = default;

// A layout that is not null also proves that the inner area and its root exist. Methods here rely
// on that and use GetInner() unchecked after testing only the layout.
const PageLayout* CalendarDecorator::GetLayout() const
{
    const PrintableArea* inner = GetInner();
    const BookRoot* root = inner ? inner->GetRoot() : nullptr;
    return root ? root->GetPageLayout() : nullptr;
}

int32_t CalendarDecorator::Centimetre() const
{
    return CentimetrePixels(Dpi(), GetScale());
}

int32_t CalendarDecorator::Dpi() const
{
    const PageLayout* layout = GetLayout();
    return layout ? ToInt32(layout->GetDpi()) : 0;
}

bool CalendarDecorator::CanDraw() const
{
    const wxRect& drawn = GetDrawnRect();
    if (!GetLayout() || drawn.width <= 0 || drawn.height <= 0)
        return false;
    // A centimetre of a million pixels or more comes only from a broken
    // layout; the styles' sums of centimetres must stay in range.
    const int32_t centimetre = Centimetre();
    // The limit is 1,048,576, so a sum of up to 2,047 centimetres still fits in 32 bits.
    return centimetre >= 0 && centimetre < (1 << 20);
}

// Gives an invalid date when there is no root, so callers must test IsValid() before reading month
// or year.
wxDateTime CalendarDecorator::GetMonthOf(int32_t monthOffset) const
{
    const BookRoot* root = GetInner() ? GetInner()->GetRoot() : nullptr;
    if (!root)
        return wxDateTime();
    // The options are read unsigned; as month and year numbers they are
    // taken as the 32-bit values a book file can hold, any of which is safe.
    return GetCalendarMonth(int32_t(root->GetMonth()), monthOffset, int32_t(root->GetYear()));
}

// An area that is null, no BookPage or without a root also gives 0, the same answer as for the
// first page.
unsigned CalendarDecorator::GetPageIndexOf(PrintableArea* area) const
{
    BookPage* page = dynamic_cast<BookPage*>(area);
    BookRoot* root = page ? page->GetRoot() : nullptr;
    return root ? root->GetPageIndex(page) : 0;
}

wxSize CalendarDecorator::GetSize()
{
    const PageLayout* layout = GetLayout();
    return layout ? OuterSizeOf(*layout) : wxSize(0, 0);
}

Margins CalendarDecorator::GetMargins()
{
    const PageLayout* layout = GetLayout();
    const int32_t m = layout ? ToInt32(layout->GetMargin()) : 0;
    return Margins(m, m, m, m);
}

Margins CalendarDecorator::GetSnapMargins()
{
    const PageLayout* layout = GetLayout();
    const int32_t s = layout ? ToInt32(layout->GetSnap()) : 0;
    return Margins(s, s, s, s);
}

namespace {

// The inner area's drawn rectangle grown by the layout's margin (layout
// units, as the page's own drawing expects at output scale).
wxRect GrownByMargin(const wxRect& rect, int32_t margin)
{
    // With a margin of 10, a rectangle at (100, 100) of 200 × 300 becomes one at (90, 90) of 220 ×
    // 320.
    return wxRect(rect.x - margin, rect.y - margin, rect.width + 2 * margin,
                  rect.height + 2 * margin);
}

} // namespace

// The caller's rectangle is ignored; the inner area is drawn where it was placed.
bool CalendarDecorator::DrawForeground(RenderContext& context, const wxRect&, RenderPass pass)
{
    const PageLayout* layout = GetLayout();
    if (!layout)
        return false;
    PrintableArea* inner = GetInner();
    return inner->DrawForeground(
        context, GrownByMargin(inner->GetDrawnRect(), ToInt32(layout->GetMargin())), pass);
}

// Needs no layout, as the rectangle is passed on without the margin, so the inner area is tested
// directly.
bool CalendarDecorator::DrawBackground(RenderContext& context, const wxRect&, RenderPass pass)
{
    PrintableArea* inner = GetInner();
    if (!inner)
        return false;
    return inner->DrawBackground(context, inner->GetDrawnRect(), pass);
}

bool CalendarDecorator::DrawBackgroundClipped(RenderContext& context, const wxRect&,
                                              RenderPass pass)
{
    const PageLayout* layout = GetLayout();
    if (!layout)
        return false;
    PrintableArea* inner = GetInner();
    return inner->DrawBackgroundClipped(
        context, GrownByMargin(inner->GetDrawnRect(), ToInt32(layout->GetMargin())), pass);
}

bool CalendarDecorator::Render(RenderContext& context, RenderPass pass)
{
    if (!CanDraw())
        return false;
    const wxRect drawn = GetDrawnRect();
    SetThinPen(context, kNone);
    context.SetBrush(kWhite);
    context.DrawRectangle(drawn);
    if (GetDrawBackground())
        DrawBackground(context, drawn, pass);
    if (GetDrawContent())
        DrawContent(context, drawn, pass);
    // The frame comes last so that content cannot cover it, and without a brush so that it does
    // not paint over the content.
    SetThinPen(context, kBlack);
    context.SetBrush(kNone);
    context.DrawRectangle(drawn);
    return true;
}

void CalendarDecorator::PlaceWithEditorBox(const wxRect& target)
{
    const PageLayout* layout = GetLayout();
    if (!layout)
        return;
    // Only mode 0 leaves room for the editor's box; the other modes use the whole target.
    if (previewMode_ == 0)
        FitInto(CalendarEditorBox(target, PageSizeOf(*layout), OuterSizeOf(*layout)),
                OuterSizeOf(*layout));
    else
        FitInto(target, OuterSizeOf(*layout));
    HangPage();
}

void CalendarDecorator::PlaceFitted(const wxRect& target)
{
    const PageLayout* layout = GetLayout();
    if (!layout)
        return;
    FitInto(target, OuterSizeOf(*layout));
    HangPage();
}

// Callers must have found a layout and called FitInto first, as the page is positioned within the
// sheet's drawn rectangle.
void CalendarDecorator::HangPage()
{
    GetInner()->Place(CalendarPageRect(GetDrawnRect(), PageSizeOf(*GetLayout()), Centimetre()));
}

bool CalendarDecorator::DrawMonthPage(RenderContext& context, const wxRect& area, RenderPass pass,
                                      MonthPage* out)
{
    PrintableArea* inner = GetInner();
    const wxRect page = inner->GetDrawnRect();
    inner->DrawContent(context, page, pass);
    SetThinPen(context, kNone);
    context.SetBrush(kWhite);
    // White strips over the full width hide what the page drew above and below itself. For an area
    // from 0 to 1000 and a page from 200 to 700 they cover 0–200 and 700–1000. Anything the caller
    // adds there has to be drawn afterwards.
    context.DrawRectangle(wxRect(area.x, area.y, area.width, page.y - area.y));
    const int pageBottom = page.y + page.height;
    context.DrawRectangle(wxRect(area.x, pageBottom, area.width, area.y + area.height - pageBottom));

    // The page's index is its distance in months from the book's start, so index 2 lies two months
    // on. If the date is invalid, `out` stays untouched although the page is already drawn.
    const wxDateTime first = GetMonthOf(int32_t(GetPageIndexOf(inner)));
    if (!first.IsValid())
        return false;
    out->month = first.GetMonth();
    out->year = first.GetYear();
    out->page = page;
    out->layoutPage = inner->GetSize();
    return true;
}

int CalendarDecorator::Round(double value)
{
    return MulDivRound(value, 1.0, 1.0);
}

wxFont CalendarDecorator::MakeFont(int pointSize, int weight, const wxString& face)
{
    return CreateFontOrDefault(pointSize, 70, 90, weight, false, face);
}

void CalendarDecorator::SetThinPen(RenderContext& context, const wxColour& colour)
{
    context.SetPen(colour, 1, wxJOIN_BEVEL, wxCAP_BUTT);
}

// Weeks start on Monday, and early January can belong to the old year: a 1 January on a Friday is
// in week 53.
int CalendarDecorator::WeekNumber(const wxDateTime& day)
{
    return int(day.GetWeekOfYear(wxDateTime::Monday_First));
}
