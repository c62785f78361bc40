/*
 * Builds the preview, editor and overview of a calendar. Whether the product is vertical decides
 * between spreads and single months; each method asks the book for this itself, so the three views
 * agree. Preview and editor join a cover part with a months part, and the overview shows
 * thumbnails whose offset skips the cover.
 */
#include "products/CalendarWorkMode.h"

#include "shell/Application.h"
#include "editor/FacingCalendarNavigation.h"
#include "editor/MetaEditorView.h"
#include "editor/MonthNameLegend.h"
#include "editor/MultiFacingCalendarView.h"
#include "editor/MultiSingleView.h"
#include "editor/PhysicalNavigation.h"
#include "editor/SingleCoverLegend.h"
#include "document/BookDocument.h"
#include "model/Book.h"
#include "products/EditorPart.h"
#include "products/ProductKind.h"
#include "products/ReadonlyPart.h"

namespace {

// Calendars whose pages stand one above the other go by spreads of months,
// the others by single month pages.
NavigationStrategy* MonthNavigation(Book* book, bool vertical)
{
    if (vertical)
        return new FacingCalendarNavigation(book);
    return new PhysicalNavigation(book, false, false, false);
}

} // namespace

wxIMPLEMENT_ABSTRACT_CLASS(CalendarWorkMode, WorkMode);

const ProductKind& CalendarWorkMode::Kind() const
{
    return ProductKind::kCalendar;
}

BookView* CalendarWorkMode::CreatePreviewView(BookDocument* document) const
{
    Book* book = document->GetBook();
    const bool vertical = IsVerticalProduct(book);
    auto* coverNavigation = new PhysicalNavigation(book, true, true, false);
    BookView* cover =
        BuildReadonlyPart(document, {coverNavigation, new SingleCoverLegend(coverNavigation)});
    // One navigation serves the months part and its legend, so that the month name belongs to the
    // page shown.
    NavigationStrategy* monthNavigation = MonthNavigation(book, vertical);
    BookView* months = BuildReadonlyPart(
        document, {monthNavigation, new MonthNameLegend(monthNavigation), vertical, true});
    return AttachView(document, new MetaEditorView(cover, months, true));
}

BookView* CalendarWorkMode::CreateEditorView(BookDocument* document) const
{
    Book* book = document->GetBook();
    const bool vertical = IsVerticalProduct(book);
    BookView* cover = BuildCoverPagesEditor(document, true);
    NavigationStrategy* monthNavigation = MonthNavigation(book, vertical);
    BookView* months = BuildEditorPart(
        document, {monthNavigation, new MonthNameLegend(monthNavigation), vertical, vertical, false, true});
    return BuildTwoPartEditor(document, cover, months);
}

// A double click opens the thumbnail's month in the editor, whose cover part
// counts the pages its navigation offers (the front only) before the first
// month.
BookView* CalendarWorkMode::CreateOverviewView(BookDocument* document) const
{
    Book* book = document->GetBook();
    GuiStyle* skin = GetApplication()->GetSkin();
    MultiPageView* view;
    // This choice has to match the one in MonthNavigation: a thumbnail must stand for the same
    // unit, spread or single page, as a step in the editor.
    if (IsVerticalProduct(book))
        view = new MultiFacingCalendarView(1, skin);
    else
        view = new MultiSingleView(1, skin);
    // The count comes from a short-lived navigation made with the same arguments as the preview's
    // cover. If it differed from the number of cover pages in the editor, a thumbnail would open
    // the wrong month.
    view->SetViewOffset(int(PhysicalNavigation(book, true, true, false).GetPageCount()));
    return AttachView(document, view);
}
