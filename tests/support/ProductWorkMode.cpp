/*
 * Answers the work mode's questions from the one product kind given at construction, passing view
 * building on to the free functions of PreviewViews and EditorViews. The navigator's class and its
 * layout number are chosen in separate methods, which must agree on the kinds. ScopedWorkMode
 * swaps the application's current mode, so an Application must exist first.
 */
#include "tests/support/ProductWorkMode.h"

#include "app/shell/Application.h"
#include "editor/LimitedNavigator.h"
#include "editor/UnlimitedNavigator.h"
#include "editor/document/BookDocument.h"
#include "tests/support/EditorViews.h"

BookView* ProductWorkMode::CreatePreviewView(BookDocument* document) const
{
    // Without the leading :: the member of the same name would hide the free function and the call
    // would not compile.
    return ::CreatePreviewView(document, kind_);
}

BookView* ProductWorkMode::CreateEditorView(BookDocument* document) const
{
    switch (kind_) {
    case PreviewKind::PhotoBook:
        return ::CreateEditorView(document, EditorKind::PhotoBook);
    case PreviewKind::Calendar:
        return ::CreateEditorView(document, EditorKind::Calendar);
    case PreviewKind::FoldingCard:
        return ::CreateEditorView(document, EditorKind::FoldingCard);
    case PreviewKind::Canvas:
        return ::CreateEditorView(document, EditorKind::Canvas);
    default:
        return nullptr;
    }
}

int ProductWorkMode::GetNavigatorLayout(BookDocument* document) const
{
    switch (kind_) {
    case PreviewKind::PhotoBook:
    case PreviewKind::Calendar:
        return 0;
    case PreviewKind::FoldingCard:
        // A null document counts as not stacked and gives 2.
        return document && PagesStacked(document->GetBook()) ? 4 : 2;
    case PreviewKind::GreetingCard:
        return 3;
    default:
        return 1;
    }
}

PageNavigator* ProductWorkMode::CreateNavigator(wxWindow* parent) const
{
    GuiStyle* skin = GetApplication()->GetSkin();
    // The same two kinds answer layout 0 above.
    if (kind_ == PreviewKind::PhotoBook || kind_ == PreviewKind::Calendar)
        return new UnlimitedNavigator(skin, parent);
    return new LimitedNavigator(skin, parent);
}

PageNavigator* ProductWorkMode::CreatePreviewNavigator(wxWindow* parent) const
{
    return CreateNavigator(parent);
}

// The previous mode is read before the body replaces it. Nested scopes must end in reverse order,
// or an outer mode is put back too early.
ScopedWorkMode::ScopedWorkMode(WorkMode* mode) : previous_(GetApplication()->GetWorkMode())
{
    GetApplication()->SetWorkMode(mode);
}

ScopedWorkMode::~ScopedWorkMode()
{
    GetApplication()->SetWorkMode(previous_);
}
