// The chain of decorators through which a view draws a page or a spread.
// The first decorator pushed stays outermost; each later one is inserted
// directly above the decorated area. The view places and renders the
// outermost decorator.
//
// Use: Push the decorators, SetTarget the area to decorate (again whenever
// the view shows another one), then Place and Render GetOutermost().
// The stack owns its decorators, never the target.
#pragma once

#include "model/SimpleDecorator.h"

#include <memory>
#include <vector>

class PrintableArea;

class DecoratorStack {
public:
    DecoratorStack() = default;
    // Deletes the decorators from the outermost down to the innermost.
    virtual ~DecoratorStack();
    DecoratorStack(const DecoratorStack&) = delete;
    DecoratorStack& operator=(const DecoratorStack&) = delete;

    // Takes the decorator over; answers it.
    SimpleDecorator* Push(std::unique_ptr<SimpleDecorator> decorator);
    // The innermost decorator's inner area; nothing on an empty stack.
    void SetTarget(PrintableArea* area);

    SimpleDecorator* GetOutermost() const { return outermost_; }
    SimpleDecorator* GetInnermost() const { return innermost_; }

private:
    // In push order, which is the order from the outermost inwards.
    std::vector<std::unique_ptr<SimpleDecorator>> decorators_;
    SimpleDecorator* outermost_ = nullptr;
    SimpleDecorator* innermost_ = nullptr;
};
