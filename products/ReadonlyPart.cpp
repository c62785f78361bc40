/*
 * Assembles read-only preview views: a decorator stack gets its caption band first and, on
 * request, a calendar decorator second, then a view takes the stack and the navigation.
 * BuildCoverPagePart is a preset for BuildReadonlyPart, which ends in AttachView, the step that
 * views built elsewhere can also use.
 */
#include "products/ReadonlyPart.h"

#include "editor/HorizontalLegendDecorator.h"
#include "editor/PhysicalNavigation.h"
#include "editor/ReadonlyView.h"
#include "editor/SingleCoverLegend.h"
#include "editor/VerticalLegendDecorator.h"
#include "document/BookDocument.h"
#include "model/Book.h"
#include "model/BookRoot.h"
#include "model/DecoratorStack.h"
#include "calendar/CalendarDecorator.h"
#include "calendar/CalendarRenderers.h"
#include "resources/LayoutVariant.h"

// The style found is the registered one, so the layout flag is set on a clone and the registered
// style keeps its own.
std::unique_ptr<CalendarDecorator> CloneVariantCalendar(Book* book, int layoutFlag)
{
    const LayoutVariant* variant = book->GetRoot()->GetLayoutVariant();
    CalendarDecorator* style = variant ? FindCalendarRenderer(variant->GetModule()) : nullptr;
    if (style == nullptr)
        return nullptr;
    std::unique_ptr<CalendarDecorator> calendar = style->Clone();
    calendar->SetPreviewMode(layoutFlag);
    return calendar;
}

BookView* BuildReadonlyPart(BookDocument* document, const ReadonlyPart& part)
{
    auto* stack = new DecoratorStack;
    if (part.verticalBand)
        stack->Push(std::make_unique<VerticalLegendDecorator>(part.legend));
    else
        stack->Push(std::make_unique<HorizontalLegendDecorator>(part.legend));
    if (part.calendar) {
        // The 1 asks for preview mode. A null clone is no failure: the stack then keeps just its
        // caption band.
        if (std::unique_ptr<CalendarDecorator> calendar = CloneVariantCalendar(document->GetBook(), 1))
            stack->Push(std::move(calendar));
    }
    auto* view = new ReadonlyView(stack);
    view->SetNavigation(part.navigation);
    return AttachView(document, view);
}

// The document is set before OnCreate, so that the view already has it while it is being created.
BookView* AttachView(BookDocument* document, BookView* view)
{
    view->SetDocument(document);
    view->OnCreate(document, 0);
    return view;
}

BookView* BuildCoverPagePart(BookDocument* document, unsigned page)
{
    // View and caption share this one navigation object, so both work from the page set here. The
    // view takes it over; the legend is only built on it.
    auto* navigation = new PhysicalNavigation(document->GetBook(), true, false, false);
    navigation->SetPage(page);
    return BuildReadonlyPart(document, {navigation, new SingleCoverLegend(navigation)});
}
