/*
 * Assembles the editor for one document from two views, cover and inside, and joins them in a
 * composite. CreateEditorView chooses the navigation, view class and legend for the product kind;
 * EditorPart then builds the view around the decorator stack that EditorStack makes. Each
 * navigation is created before its legend, because the legend and the view must share the same
 * object for captions to follow the pages shown.
 */
#include "tests/support/EditorViews.h"

#include "editor/CoverNavigation.h"
#include "editor/EditLayoutView.h"
#include "editor/EditSingleView.h"
#include "editor/EditorDecoratorStack.h"
#include "editor/FacingCoverLegend.h"
#include "editor/FacingCalendarNavigation.h"
#include "editor/FacingCoverNavigation.h"
#include "editor/FacingInnerLegend.h"
#include "editor/FacingNavigation.h"
#include "editor/FacingPageNumberLegend.h"
#include "editor/HorizontalLegendDecorator.h"
#include "editor/MetaEditorView.h"
#include "editor/MonthNameLegend.h"
#include "editor/PhysicalNavigation.h"
#include "editor/SelectionDecorator.h"
#include "editor/SingleCoverLegend.h"
#include "editor/SinglePageNumberLegend.h"
#include "editor/VerticalLegendDecorator.h"
#include "editor/document/BookDocument.h"
#include "editor/document/BookEditor.h"
#include "model/Book.h"
#include "model/BookRoot.h"
#include "resources/Cover.h"

#include <memory>

namespace {

// Calendars with a standing or duplex cover show their pages one above the
// other.
bool PagesStacked(Book* book)
{
    const Cover* cover = book->GetRoot()->GetCover();
    // A book without a cover counts as kCoverNone, so its pages are not stacked.
    const CoverType type = cover ? cover->GetType() : kCoverNone;
    return type == kCoverVertical || type == kCoverDuplex;
}

// An editor stack with the caption band of `legend` (vertical where the
// pages are stacked; remembered by the stack when it may turn pages) and
// the selection.
EditorDecoratorStack* EditorStack(BookDocument* document, LegendStrategy* legend, bool remember)
{
    auto* stack = new EditorDecoratorStack(std::make_unique<BookEditor>(document));
    std::unique_ptr<LegendDecorator> band;
    // The direction depends on the book, not on the part being built: a calendar with a
    // kCoverDuplex cover gets a vertical band on its single-page cover view as well as on its
    // inside.
    if (PagesStacked(document->GetBook()))
        band = std::make_unique<VerticalLegendDecorator>(legend);
    else
        band = std::make_unique<HorizontalLegendDecorator>(legend);
    // A band given to SetLegend is the one the stack remembers; a pushed band is just another
    // decorator. Either way it goes on before the selection.
    if (remember)
        stack->SetLegend(std::move(band));
    else
        stack->Push(std::move(band));
    stack->Push(std::make_unique<SelectionDecorator>(stack->GetEditor()));
    return stack;
}

// Builds one part: decorator stack, view, navigation, document. The navigation is set before the
// document is attached, so the view already has it when it joins the document.
template <class View>
BookView* EditorPart(BookDocument* document, NavigationStrategy* nav, LegendStrategy* legend,
                     bool remember = false)
{
    auto* view = new View(EditorStack(document, legend, remember));
    view->SetNavigation(nav);
    view->SetDocument(document);
    return view;
}

} // namespace

BookView* CreateEditorView(BookDocument* document, EditorKind kind)
{
    Book* book = document->GetBook();
    // Both stay null until a case assigns them, and the switch has no default, so a new EditorKind
    // needs a case that sets both.
    BookView* cover = nullptr;
    BookView* inside = nullptr;
    switch (kind) {
    case EditorKind::PhotoBook: {
        auto* coverNav = new CoverNavigation(book);
        cover = EditorPart<EditLayoutView>(document, coverNav, new FacingCoverLegend(coverNav));
        NavigationStrategy* innerNav;
        // The legend below takes either navigation through the base pointer, so only the paging
        // differs between the two branches.
        if (book->GetRoot()->FirstPagesUseCoverPadding())
            innerNav = new FacingNavigation(book);
        else
            innerNav = new FacingCoverNavigation(book);
        inside = EditorPart<EditLayoutView>(document, innerNav, new FacingPageNumberLegend(innerNav));
        break;
    }
    case EditorKind::Calendar: {
        auto* coverNav = new PhysicalNavigation(book, true, true, false);
        cover = EditorPart<EditSingleView>(document, coverNav, new SingleCoverLegend(coverNav));
        // The same test picks the band direction in EditorStack, so a stacked calendar gets a
        // two-page layout view with a vertical band, any other a single-page view with a
        // horizontal one.
        if (PagesStacked(book)) {
            auto* monthNav = new FacingCalendarNavigation(book);
            inside = EditorPart<EditLayoutView>(document, monthNav, new MonthNameLegend(monthNav));
        } else {
            auto* monthNav = new PhysicalNavigation(book, false, false, false);
            inside = EditorPart<EditSingleView>(document, monthNav, new MonthNameLegend(monthNav));
        }
        break;
    }
    case EditorKind::FoldingCard: {
        // The outside of a card folded at the top shows its back turned.
        const bool stacked = PagesStacked(book);
        if (stacked) {
            // The first flag is true for cover parts and false for inside pages throughout this
            // function; the third is true only here.
            auto* outsideNav = new PhysicalNavigation(book, true, false, true);
            cover = EditorPart<EditSingleView>(document, outsideNav, new SingleCoverLegend(outsideNav), true);
        } else {
            auto* outsideNav = new CoverNavigation(book);
            cover = EditorPart<EditLayoutView>(document, outsideNav, new FacingCoverLegend(outsideNav), true);
        }
        auto* insideNav = new FacingNavigation(book);
        // The outside's legend is remembered for both folds, the inside's only when the pages are
        // stacked.
        inside = EditorPart<EditLayoutView>(document, insideNav, new FacingInnerLegend(insideNav), stacked);
        break;
    }
    case EditorKind::Canvas: {
        auto* coverNav = new PhysicalNavigation(book, true, true, false);
        cover = EditorPart<EditSingleView>(document, coverNav, new SingleCoverLegend(coverNav));
        auto* pageNav = new PhysicalNavigation(book, false, false, false);
        inside = EditorPart<EditSingleView>(document, pageNav, new SinglePageNumberLegend(pageNav));
        break;
    }
    }
    // The parts are already attached to the document; the composite is attached last and is the
    // view the caller gets.
    BookView* composite = new MetaEditorView(cover, inside, false);
    composite->SetDocument(document);
    return composite;
}
