#include "tests/support/EditorViews.h"

#include "editor/CoverNavigation.h"
#include "editor/EditLayoutView.h"
#include "editor/EditSingleView.h"
#include "editor/EditorDecoratorStack.h"
#include "editor/FacingCoverLegend.h"
#include "editor/FacingCoverNavigation.h"
#include "editor/FacingNavigation.h"
#include "editor/FacingPageNumberLegend.h"
#include "editor/HorizontalLegendDecorator.h"
#include "editor/MetaEditorView.h"
#include "editor/PhysicalNavigation.h"
#include "editor/SelectionDecorator.h"
#include "editor/SingleCoverLegend.h"
#include "editor/SinglePageNumberLegend.h"
#include "editor/document/BookDocument.h"
#include "editor/document/BookEditor.h"
#include "model/Book.h"
#include "model/BookRoot.h"

#include <memory>

namespace {

// An editor stack with the caption band of `legend` and the selection.
EditorDecoratorStack* EditorStack(BookDocument* document, LegendStrategy* legend)
{
    auto* stack = new EditorDecoratorStack(std::make_unique<BookEditor>(document));
    stack->Push(std::make_unique<HorizontalLegendDecorator>(legend));
    stack->Push(std::make_unique<SelectionDecorator>(stack->GetEditor()));
    return stack;
}

template <class View>
BookView* EditorPart(BookDocument* document, NavigationStrategy* nav, LegendStrategy* legend)
{
    auto* view = new View(EditorStack(document, legend));
    view->SetNavigation(nav);
    view->SetDocument(document);
    return view;
}

} // namespace

BookView* CreateEditorView(BookDocument* document, EditorKind kind)
{
    Book* book = document->GetBook();
    BookView* cover = nullptr;
    BookView* inside = nullptr;
    switch (kind) {
    case EditorKind::PhotoBook: {
        auto* coverNav = new CoverNavigation(book);
        cover = EditorPart<EditLayoutView>(document, coverNav, new FacingCoverLegend(coverNav));
        NavigationStrategy* innerNav;
        if (book->GetRoot()->FirstPagesUseCoverPadding())
            innerNav = new FacingNavigation(book);
        else
            innerNav = new FacingCoverNavigation(book);
        inside = EditorPart<EditLayoutView>(document, innerNav, new FacingPageNumberLegend(innerNav));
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
    BookView* composite = new MetaEditorView(cover, inside, false);
    composite->SetDocument(document);
    return composite;
}
