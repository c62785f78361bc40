#include "model/DecoratorStack.h"

DecoratorStack::~DecoratorStack()
{
    for (auto& decorator : decorators_)
        decorator.reset();
}

SimpleDecorator* DecoratorStack::Push(std::unique_ptr<SimpleDecorator> decorator)
{
    SimpleDecorator* added = decorator.get();
    if (!added)
        return nullptr;
    if (!innermost_) {
        outermost_ = added;
    } else {
        added->SetInner(innermost_->GetInner());
        innermost_->SetInner(added);
    }
    innermost_ = added;
    decorators_.push_back(std::move(decorator));
    return added;
}

void DecoratorStack::SetTarget(PrintableArea* area)
{
    if (innermost_)
        innermost_->SetInner(area);
}
