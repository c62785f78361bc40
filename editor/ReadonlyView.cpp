#include "editor/ReadonlyView.h"

#include "editor/NavigationStrategy.h"
#include "model/DecoratorStack.h"
#include "model/PrintableArea.h"

#include <wx/dc.h>

wxIMPLEMENT_CLASS(ReadonlyView, BookView);

ReadonlyView::ReadonlyView(DecoratorStack* stack) : stack_(stack) {}

// The members go in reverse order: the strategy, then the stack with its
// decorators (a caption decorator's legend borrowed the strategy but reads
// nothing while it goes), then the picture.
ReadonlyView::~ReadonlyView() = default;

void ReadonlyView::SetNavigation(NavigationStrategy* navigation)
{
    navigation_.reset(navigation);
}

PrintableArea* ReadonlyView::GetCurrentNode()
{
    return navigation_ ? navigation_->GetCurrentNode() : nullptr;
}

void ReadonlyView::DrawPage(wxDC* dc, const wxRect& area)
{
    PrintableArea* node = NodeToPaint(dc, navigation_.get(), buffer_);
    if (!node)
        return;
    PrintableArea* outermost = node;
    if (stack_ && stack_->GetOutermost()) {
        stack_->SetTarget(node);
        outermost = stack_->GetOutermost();
    }
    PaintNode(dc, area, outermost, RenderPass::kPreview, buffer_);
}

Navigation* ReadonlyView::GetNavigationTarget()
{
    return navigation_.get();
}

void ReadonlyView::AfterNavigation()
{
    PostViewUpdated();
}
