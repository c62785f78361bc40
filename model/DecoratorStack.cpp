/*
 * Links decorators through their inner pointers, while a separate list in push order owns them.
 */
#include "model/DecoratorStack.h"

DecoratorStack::~DecoratorStack()
{
    // Explicit because the standard leaves a vector's destruction order open.
    for (auto& decorator : decorators_)
        decorator.reset();
}

void DecoratorStack::PushDecorator(std::unique_ptr<RenderableDecorator> decorator)
{
    RenderableDecorator* added = decorator.get();
    if (!added)
        return;
    if (!innermost_) {
        outermost_ = added;
    } else {
        // Takes over the current target before the old innermost is redirected: A, B, area becomes
        // A, B, C, area.
        added->SetInner(innermost_->GetInner());
        innermost_->SetInner(added);
    }
    innermost_ = added;
    decorators_.push_back(std::move(decorator));
}

void DecoratorStack::Keep(std::unique_ptr<RenderableDecorator> decorator)
{
    if (decorator)
        decorators_.push_back(std::move(decorator));
}

void DecoratorStack::SetTarget(PrintableArea* area)
{
    if (innermost_)
        innermost_->SetInner(area);
}
