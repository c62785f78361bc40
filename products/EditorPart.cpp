/*
 * Assembles editing views as a stack of decorators around a fresh book editor, with a view on top
 * that is attached to the document. The two page builders only choose a navigation and a legend
 * and pass them to the general builder; the two-part builder joins two finished views.
 */
#include "products/EditorPart.h"

#include "editor/EditLayoutView.h"
#include "editor/EditSingleView.h"
#include "editor/EditorDecoratorStack.h"
#include "editor/HorizontalLegendDecorator.h"
#include "editor/MetaEditorView.h"
#include "editor/PhysicalNavigation.h"
#include "editor/SelectionDecorator.h"
#include "editor/SingleCoverLegend.h"
#include "editor/SinglePageNumberLegend.h"
#include "editor/VerticalLegendDecorator.h"
#include "document/BookDocument.h"
#include "document/BookEditor.h"
#include "products/ReadonlyPart.h"
#include "calendar/CalendarDecorator.h"

#include <memory>

BookView* BuildEditorPart(BookDocument* document, const EditorPart& part)
{
    // The layers go on in a fixed order: caption band, selection frames, then the optional
    // calendar overlay. The frames work on the stack's own editor, so the stack has to exist
    // first.
    auto* stack = new EditorDecoratorStack(std::make_unique<BookEditor>(document));
    std::unique_ptr<LegendDecorator> band;
    if (part.verticalBand)
        band = std::make_unique<VerticalLegendDecorator>(part.legend);
    else
        band = std::make_unique<HorizontalLegendDecorator>(part.legend);
    if (part.rememberLegend)
        stack->SetLegend(std::move(band));
    else
        stack->Push(std::move(band));
    stack->Push(std::make_unique<SelectionDecorator>(stack->GetEditor()));
    if (part.calendar) {
        // Without a calendar to clone the pointer is null and the view gets no overlay.
        if (std::unique_ptr<CalendarDecorator> calendar = CloneVariantCalendar(document->GetBook(), 0))
            stack->PushOverlay(std::move(calendar));
    }
    EditorView* view;
    if (part.spreads)
        view = new EditLayoutView(stack);
    else
        view = new EditSingleView(stack);
    view->SetNavigation(part.navigation);
    return AttachView(document, view);
}

BookView* BuildTwoPartEditor(BookDocument* document, BookView* cover, BookView* inside)
{
    return AttachView(document, new MetaEditorView(cover, inside, false));
}

BookView* BuildCoverPagesEditor(BookDocument* document, bool frontOnly)
{
    // The legend gets the same navigation object that the view takes over, so a second view needs
    // a navigation of its own.
    auto* navigation = new PhysicalNavigation(document->GetBook(), true, frontOnly, false);
    return BuildEditorPart(document, {navigation, new SingleCoverLegend(navigation)});
}

BookView* BuildContentPagesEditor(BookDocument* document)
{
    auto* navigation = new PhysicalNavigation(document->GetBook(), false, false, false);
    return BuildEditorPart(document, {navigation, new SinglePageNumberLegend(navigation)});
}
