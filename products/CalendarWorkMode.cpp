#include "products/CalendarWorkMode.h"

#include "editor/FacingCalendarNavigation.h"
#include "editor/MetaEditorView.h"
#include "editor/MonthNameLegend.h"
#include "editor/PhysicalNavigation.h"
#include "editor/SingleCoverLegend.h"
#include "editor/document/BookDocument.h"
#include "model/Book.h"
#include "products/ProductKind.h"
#include "products/ReadonlyPart.h"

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
    NavigationStrategy* monthNavigation;
    if (vertical)
        monthNavigation = new FacingCalendarNavigation(book);
    else
        monthNavigation = new PhysicalNavigation(book, false, false, false);
    BookView* months = BuildReadonlyPart(
        document, {monthNavigation, new MonthNameLegend(monthNavigation), vertical, true});
    return AttachView(document, new MetaEditorView(cover, months, true));
}
