/*
 * Edits a spread by working out, for a box or a command, which of its two pages is meant. The
 * methods start from the spread GetSpread finds in the node shown, so none keeps a page pointer
 * between calls. The one state held is dragSide_: PrepareSnapping sets it from the first selected
 * box, and GetSnapArea reads it, so it must be set before a drag asks for its area. SelectAll
 * builds on CollectPageElements, and ChooseActionPage on ChoosePage, which asks the user only when
 * the spread itself leaves the choice open.
 */
#include "editor/EditLayoutView.h"

#include "dialogs/SelectPageDialog.h"
#include "editor/GuidelineDecorator.h"
#include "document/BookEditor.h"
#include "document/EditorActions.h"
#include "model/BookPage.h"
#include "model/Element.h"
#include "model/ElementContainer.h"
#include "model/FacingCoverPages.h"
#include "model/FacingPages.h"
#include "model/Spine.h"

wxIMPLEMENT_CLASS(EditLayoutView, EditorView);

namespace {

// Page kinds that lie right of (below) the fold, and left of (above) it.
bool IsRightHandKind(int kind)
{
    return kind == 1 || kind == 4 || kind == 5;
}

// A page kind in neither list leaves dragSide_ at 0 in PrepareSnapping, which keeps the box within
// its own container.
bool IsLeftHandKind(int kind)
{
    return kind == 2 || kind == 3 || kind == 6;
}

bool IsEditablePage(ElementContainer* page)
{
    // A missing page counts as not editable, so callers can pass GetLeftPage() or GetRightPage()
    // without a check.
    return page && page->IsEditable();
}

} // namespace

EditLayoutView::EditLayoutView(EditorDecoratorStack* stack) : EditorView(stack) {}

FacingPages* EditLayoutView::GetSpread()
{
    // Null both when no node is shown and when the node is not a spread; the callers test for it.
    return dynamic_cast<FacingPages*>(GetCurrentNode());
}

ElementContainer* EditLayoutView::FindPageAt(const wxPoint& point)
{
    FacingPages* spread = GetSpread();
    return spread ? spread->FindPageAt(point) : nullptr;
}

// Appends to boxes without clearing it, which lets SelectAll call it once for each page.
wxPoint EditLayoutView::CollectPageElements(ElementContainer* page, ElementSelection& boxes)
{
    FacingPages* spread = GetSpread();
    ElementContainer* container = spread ? spread->GetContainer() : nullptr;
    if (!container)
        return wxPoint(0, 0);
    const wxPoint right = spread->GetRightPageOffset();
    const bool left = page == spread->GetLeftPage();
    for (const auto& owned : container->GetElements()) {
        const wxRect r = owned->GetRect();
        // Halves are rounded down: x 10 and width 5 give a centre of 12.
        const int cx = r.x + r.width / 2, cy = r.y + r.height / 2;
        // With the right page at (1000, 0), a centre at (999, 50) is left because 1000 > 999, and
        // one at (1000, 50) is right because neither comparison holds.
        const bool onLeft = right.x > cx || right.y > cy;
        if (onLeft == left)
            boxes.push_back(owned.get());
    }
    return left ? wxPoint(0, 0) : right;
}

void EditLayoutView::SelectAll()
{
    FacingPages* spread = GetSpread();
    if (!spread || !GetEditor())
        return;
    ElementSelection& selection = GetEditor()->GetSelection();
    // The left page's boxes go in first, so the front box, which PrepareSnapping goes by, is a
    // left one if there is any.
    selection.clear();
    if (spread->GetLeftPage())
        CollectPageElements(spread->GetLeftPage(), selection);
    if (spread->GetRightPage())
        CollectPageElements(spread->GetRightPage(), selection);
    Refresh();
}

void EditLayoutView::AddLayoutGuides(GuidelineDecorator* guides, int distance, const wxRect& bounds)
{
    FacingPages* spread = GetSpread();
    if (!spread)
        return;
    // Two origins of the same page: right places the positions that catch the selection, second
    // the lines drawn for them.
    const wxPoint second = spread->GetSecondPageOffset();
    const wxPoint right = spread->GetRightPageOffset();
    ElementContainer* leftPage = spread->GetLeftPage();
    ElementContainer* rightPage = spread->GetRightPage();
    // Pages one above the other have no x offset between them; the fold is then a horizontal line.
    const bool sideBySide = second.x != 0;
    if (leftPage) {
        const wxSize size = leftPage->GetSize();
        AddPageGuides(guides, distance, bounds, size, wxPoint(0, 0), wxPoint(0, 0));
        // The selection's far edge on the fold.
        if (rightPage && sideBySide)
            guides->AddVerticalGuide(size.x - bounds.width, distance, size.x, nullptr);
        else if (rightPage)
            guides->AddHorizontalGuide(size.y - bounds.height, distance, size.y, nullptr);
    }
    if (rightPage) {
        AddPageGuides(guides, distance, bounds, rightPage->GetSize(), right, second);
        // The selection's near edge on the fold.
        if (leftPage && sideBySide)
            guides->AddVerticalGuide(right.x, distance, second.x, nullptr);
        else if (leftPage)
            guides->AddHorizontalGuide(right.y, distance, second.y, nullptr);
    }
}

void EditLayoutView::PrepareSnapping()
{
    // Reset first, so that each early return below leaves no side from an earlier drag.
    dragSide_ = 0;
    if (!GetEditor() || GetEditor()->GetSelection().empty())
        return;
    // Only the first selected box decides the side, even when the selection holds boxes of both
    // pages.
    auto* page = dynamic_cast<BookPage*>(GetEditor()->GetSelection().front()->GetContainer());
    FacingPages* spread = page ? page->GetSpread() : nullptr;
    if (!spread)
        return;
    if (IsRightHandKind(page->GetPageKind()) && spread->GetLeftPage())
        dragSide_ = 2;
    else if (IsLeftHandKind(page->GetPageKind()) && spread->GetRightPage())
        dragSide_ = 1;
}

wxRect EditLayoutView::GetSnapArea(Element* box)
{
    FacingPages* spread = GetSpread();
    if (spread && dragSide_ == 1 && IsEditablePage(spread->GetRightPage()))
        return wxRect(wxPoint(0, 0), spread->GetSize());
    // Here the area is counted from the second page's corner, so it begins at a negative offset:
    // with second at (1000, 0) and a spread of 2000 by 800, x runs from -1000 to 1000.
    if (spread && dragSide_ == 2 && IsEditablePage(spread->GetLeftPage())) {
        const wxPoint second = spread->GetSecondPageOffset();
        return wxRect(-second, spread->GetSize());
    }
    // Reached without a side or when the page across is not editable; a null box gets an empty
    // area.
    PrintableArea* container = box ? box->GetContainer() : nullptr;
    return wxRect(wxPoint(0, 0), container ? container->GetSize() : wxSize(0, 0));
}

wxSize EditLayoutView::GetNodeSize(Element*)
{
    FacingPages* spread = GetSpread();
    return spread ? spread->GetSize() : wxSize(0, 0);
}

void EditLayoutView::NewTextBox()
{
    FacingPages* spread = GetSpread();
    if (ElementContainer* container = spread ? spread->GetContainer() : nullptr)
        NewTextBoxAt(DefaultNewBoxPoint(container->GetDrawnRect()));
}

void EditLayoutView::NewImageBox()
{
    FacingPages* spread = GetSpread();
    if (ElementContainer* container = spread ? spread->GetContainer() : nullptr)
        NewImageBoxAt(DefaultNewBoxPoint(container->GetDrawnRect()));
}

ElementContainer* EditLayoutView::ChooseActionPage(int code)
{
    FacingPages* spread = GetSpread();
    // A picture spanning the spread can be named by either page, so the left one is taken if
    // present. Every other code is asked for under the colour title.
    if (code == kEditorRemoveBackground) {
        if (spread && spread->GetSpreadBackground())
            return spread->GetLeftPage() ? spread->GetLeftPage() : spread->GetRightPage();
        return ChoosePage("Hintergrundbild entfernen", true);
    }
    return ChoosePage("Hintergrundfarbe", true);
}

ElementContainer* EditLayoutView::ChoosePage(const wxString& title, bool allowSpine)
{
    FacingPages* spread = GetSpread();
    if (!spread)
        return nullptr;
    ElementContainer* left = spread->GetLeftPage();
    ElementContainer* right = spread->GetRightPage();
    // With one page missing the other is the answer, and with both missing the answer is null.
    if (!left || !right)
        return left ? left : right;
    // True when exactly one page is editable; if both are, or neither is, the user has to choose.
    if (IsEditablePage(left) != IsEditablePage(right))
        return IsEditablePage(left) ? left : right;
    auto* cover = dynamic_cast<FacingCoverPages*>(spread);
    switch (AskForPage(allowSpine && cover, title)) {
    case 0:
        return left;
    case 1:
        return right;
    case 2:
        // Tested again because AskForPage is virtual and an override may answer 2 where no spine
        // was offered.
        return allowSpine && cover ? cover->GetSpine() : nullptr;
    default:
        return nullptr;
    }
}

int EditLayoutView::AskForPage(bool withSpine, const wxString& title)
{
    SelectPageDialog dialog(withSpine, GetDialogStyle(), GetDialogParent(), title);
    return dialog.ShowModal() == wxID_OK ? dialog.GetSelection() : -1;
}
