/*
 * Each query tests inner_ afresh and passes the same question on through a virtual call, so nested
 * decorators are walked one link per call and SetInner may swap or clear the inner area between
 * queries.
 */
#include "model/RenderableDecorator.h"

wxIMPLEMENT_ABSTRACT_CLASS(RenderableDecorator, PrintableArea);

RenderableDecorator::RenderableDecorator(BookRoot* root) : PrintableArea(root) {}

bool RenderableDecorator::IsComplete()
{
    return inner_ ? inner_->IsComplete() : false;
}

ElementContainer* RenderableDecorator::GetContainer()
{
    return inner_ ? inner_->GetContainer() : nullptr;
}

wxPoint RenderableDecorator::GetContainerOffset()
{
    return inner_ ? inner_->GetContainerOffset() : wxPoint(0, 0);
}

wxSize RenderableDecorator::GetContainerExtent()
{
    return inner_ ? inner_->GetContainerExtent() : wxSize(0, 0);
}

int RenderableDecorator::GetRangeMask()
{
    return inner_ ? inner_->GetRangeMask() : 0;
}
