/*
 * Assembles preview view trees from the bottom up. Part makes one surface: a navigation, a legend
 * drawn by a decorator, and a read-only view over both, attached to the document.
 * CreatePreviewView picks navigation and legend by product kind and joins two such surfaces in a
 * composite, which is attached after its parts; kinds with a single surface return the part
 * itself. PagesStacked decides the direction of the caption band and, for some kinds, the
 * arrangement or the navigation too.
 */
#include "tests/support/PreviewViews.h"

#include "editor/CoverNavigation.h"
#include "editor/FacingCalendarNavigation.h"
#include "editor/FacingCoverLegend.h"
#include "editor/FacingCoverNavigation.h"
#include "editor/FacingInnerLegend.h"
#include "editor/FacingNavigation.h"
#include "editor/FacingPageNumberLegend.h"
#include "editor/HorizontalLegendDecorator.h"
#include "editor/MetaEditorView.h"
#include "editor/MetaFacingView.h"
#include "editor/MonthNameLegend.h"
#include "editor/PhysicalNavigation.h"
#include "editor/ReadonlyView.h"
#include "editor/SingleCoverLegend.h"
#include "editor/SinglePageNumberLegend.h"
#include "editor/VerticalLegendDecorator.h"
#include "editor/document/BookDocument.h"
#include "model/Book.h"
#include "model/BookRoot.h"
#include "model/DecoratorStack.h"
#include "resources/Cover.h"

// A book without a cover counts as kCoverNone and so as not stacked. The book must have a root.
bool PagesStacked(Book* book)
{
    const Cover* cover = book->GetRoot()->GetCover();
    const CoverType type = cover ? cover->GetType() : kCoverNone;
    return type == kCoverVertical || type == kCoverDuplex;
}

namespace {

// A read-only view of `nav` under the caption band of `legend`, attached.
BookView* Part(BookDocument* document, NavigationStrategy* nav, LegendStrategy* legend)
{
    // The legend and the view are given the same nav, so captions and pages come from one
    // navigation. The document is set last, when the view already has its decorators and its
    // navigation.
    auto* stack = new DecoratorStack;
    if (PagesStacked(document->GetBook()))
        stack->Push(std::make_unique<VerticalLegendDecorator>(legend));
    else
        stack->Push(std::make_unique<HorizontalLegendDecorator>(legend));
    auto* view = new ReadonlyView(stack);
    view->SetNavigation(nav);
    view->SetDocument(document);
    return view;
}

// Gives each call a navigation of its own, set to `page` before the view sees it, so two parts of
// one book can stand on different pages.
BookView* CoverPagePart(BookDocument* document, unsigned page)
{
    auto* nav = new PhysicalNavigation(document->GetBook(), true, false, false);
    nav->SetPage(page);
    return Part(document, nav, new SingleCoverLegend(nav));
}

// Attaches a composite; the views passed into it were already attached by Part.
BookView* Attached(BookDocument* document, BookView* view)
{
    view->SetDocument(document);
    return view;
}

} // namespace

BookView* CreatePreviewView(BookDocument* document, PreviewKind kind)
{
    Book* book = document->GetBook();
    BookRoot* root = book->GetRoot();
    switch (kind) {
    case PreviewKind::PhotoBook: {
        auto* coverNav = new CoverNavigation(book);
        BookView* cover = Part(document, coverNav, new FacingCoverLegend(coverNav));
        // Only the inner pages' navigation depends on the cover padding; the cover surface and the
        // captions are made the same way in both cases.
        NavigationStrategy* innerNav;
        if (root->FirstPagesUseCoverPadding())
            innerNav = new FacingNavigation(book);
        else
            innerNav = new FacingCoverNavigation(book);
        BookView* inner = Part(document, innerNav, new FacingPageNumberLegend(innerNav));
        return Attached(document, new MetaEditorView(cover, inner, true));
    }
    case PreviewKind::Calendar: {
        auto* coverNav = new PhysicalNavigation(book, true, true, false);
        BookView* cover = Part(document, coverNav, new SingleCoverLegend(coverNav));
        // Stacked calendars get the facing navigation for their months, others the physical one;
        // the month captions work on either.
        NavigationStrategy* monthNav;
        if (PagesStacked(book))
            monthNav = new FacingCalendarNavigation(book);
        else
            monthNav = new PhysicalNavigation(book, false, false, false);
        BookView* months = Part(document, monthNav, new MonthNameLegend(monthNav));
        return Attached(document, new MetaEditorView(cover, months, true));
    }
    case PreviewKind::FoldingCard: {
        auto* outsideNav = new CoverNavigation(book);
        BookView* outside = Part(document, outsideNav, new FacingCoverLegend(outsideNav));
        auto* insideNav = new FacingNavigation(book);
        BookView* inside = Part(document, insideNav, new FacingInnerLegend(insideNav));
        return Attached(document, new MetaFacingView(outside, inside, PagesStacked(book), true));
    }
    case PreviewKind::GreetingCard:
    case PreviewKind::Postcard:
        // The language leaves open which of the two parts is made first; neither relies on the
        // other.
        return Attached(document, new MetaFacingView(CoverPagePart(document, 0),
                                                     CoverPagePart(document, 1),
                                                     PagesStacked(book), true));
    case PreviewKind::Canvas:
    case PreviewKind::Flipchart:
        return CoverPagePart(document, 0);
    }
    // Reached only by a value outside the enumeration: the switch handles all its kinds and has no
    // default, so a compiler can warn when a new kind is left out.
    return nullptr;
}
