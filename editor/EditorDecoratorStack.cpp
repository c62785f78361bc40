/*
 * Keeps the order of an editor view's decorator chain, slipping the view's late additions in just
 * outside the overlays, and lets the caption decorator answer for turned pages.
 */
#include "editor/EditorDecoratorStack.h"

#include "editor/LegendDecorator.h"
#include "document/BookEditor.h"

EditorDecoratorStack::EditorDecoratorStack(std::unique_ptr<BookEditor> editor)
    : editor_(std::move(editor))
{
}

EditorDecoratorStack::~EditorDecoratorStack()
{
    editor_.reset();
}

void EditorDecoratorStack::SetLegend(std::unique_ptr<LegendDecorator> legend)
{
    legend_ = Push(std::move(legend));
}

void EditorDecoratorStack::PushOverlay(std::unique_ptr<RenderableDecorator> overlay)
{
    // Read before the push, since afterwards the innermost decorator would be the overlay itself.
    insertionPoint_ = GetInnermost();
    Push(std::move(overlay));
}

void EditorDecoratorStack::InsertBelowOverlays(std::unique_ptr<RenderableDecorator> decorator)
{
    if (!decorator)
        return;
    if (!insertionPoint_) {
        Push(std::move(decorator));
        return;
    }
    RenderableDecorator* added = decorator.get();
    added->SetInner(insertionPoint_->GetInner());
    insertionPoint_->SetInner(added);
    // A second call lands inside the first: outer, A, B, overlay.
    insertionPoint_ = added;
    Keep(std::move(decorator));
}

bool EditorDecoratorStack::IsUpsideDown() const
{
    return legend_ && legend_->IsUpsideDown();
}

wxPoint EditorDecoratorStack::MapPoint(const wxPoint& point) const
{
    return legend_ ? legend_->MapPoint(point) : point;
}
