/*
 * Edits a node that is itself one page, so the questions a spread has to settle by position or by
 * asking have a fixed answer here. GetPage casts the node shown, and the methods that need the
 * page do nothing, or return null, when it is missing. Snap area and node size come from the box's
 * container instead.
 */
#include "editor/EditSingleView.h"

#include "document/BookEditor.h"
#include "model/Element.h"
#include "model/ElementContainer.h"

wxIMPLEMENT_DYNAMIC_CLASS(EditSingleView, EditorView);

EditSingleView::EditSingleView(EditorDecoratorStack* stack) : EditorView(stack) {}

ElementContainer* EditSingleView::GetPage()
{
    return dynamic_cast<ElementContainer*>(GetCurrentNode());
}

ElementContainer* EditSingleView::FindPageAt(const wxPoint&)
{
    return GetPage();
}

wxPoint EditSingleView::CollectPageElements(ElementContainer* page, ElementSelection& boxes)
{
    // A null page adds nothing, so SelectAll may pass GetPage() unchecked and end with an empty
    // selection.
    if (page)
        for (const auto& box : page->GetElements())
            boxes.push_back(box.get());
    return wxPoint(0, 0);
}

void EditSingleView::SelectAll()
{
    if (!GetEditor())
        return;
    ElementSelection& selection = GetEditor()->GetSelection();
    selection.clear();
    CollectPageElements(GetPage(), selection);
    Refresh();
}

void EditSingleView::AddLayoutGuides(GuidelineDecorator* guides, int distance, const wxRect& bounds)
{
    // Both offsets are zero because the page starts at the node's own corner.
    if (ElementContainer* page = GetPage())
        AddPageGuides(guides, distance, bounds, page->GetSize(), wxPoint(0, 0), wxPoint(0, 0));
}

wxRect EditSingleView::GetSnapArea(Element* box)
{
    return wxRect(wxPoint(0, 0), GetNodeSize(box));
}

wxSize EditSingleView::GetNodeSize(Element* box)
{
    // Without a box or container the size is 0 by 0, and GetSnapArea, built on it, is empty too.
    PrintableArea* container = box ? box->GetContainer() : nullptr;
    return container ? container->GetSize() : wxSize(0, 0);
}

void EditSingleView::NewTextBox()
{
    if (ElementContainer* page = GetPage())
        NewTextBoxAt(DefaultNewBoxPoint(page->GetDrawnRect()));
}

void EditSingleView::NewImageBox()
{
    if (ElementContainer* page = GetPage())
        NewImageBoxAt(DefaultNewBoxPoint(page->GetDrawnRect()));
}

ElementContainer* EditSingleView::ChooseActionPage(int)
{
    return GetPage();
}
