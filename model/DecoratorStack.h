// The chain of decorators through which a view draws a page or a spread:
// plain decorators and overlays such as a calendar grid alike.
// The first decorator pushed stays outermost; each later one is inserted
// directly above the decorated area. The view places and renders the
// outermost decorator.
//
// Use: Push the decorators, SetTarget the area to decorate (again whenever
// the view shows another one), then Place and Render GetOutermost().
// The stack owns its decorators, never the target.
#pragma once

#include "model/RenderableDecorator.h"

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

    // Takes the decorator over; answers it (null for null).
    template <class Decorator>
    Decorator* Push(std::unique_ptr<Decorator> decorator)
    {
        Decorator* added = decorator.get();
        PushDecorator(std::move(decorator));
        return added;
    }
    // The innermost decorator's inner area; nothing on an empty stack.
    void SetTarget(PrintableArea* area);

    RenderableDecorator* GetOutermost() const { return outermost_; }
    RenderableDecorator* GetInnermost() const { return innermost_; }

protected:
    // Takes over a decorator that the caller has linked into the chain
    // itself (somewhere other than next to the area).
    void Keep(std::unique_ptr<RenderableDecorator> decorator);

private:
    void PushDecorator(std::unique_ptr<RenderableDecorator> decorator);

    // In push order, which is the order from the outermost inwards.
    std::vector<std::unique_ptr<RenderableDecorator>> decorators_;
    RenderableDecorator* outermost_ = nullptr;
    RenderableDecorator* innermost_ = nullptr;
};
