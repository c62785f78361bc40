// A printable area that wraps another one (its inner area, not owned) to
// draw something over or instead of it. The questions about the editable
// region are forwarded down the chain of decorators to the first area that
// is no decorator; without an inner area they answer false, null or 0.
// Size, margins and drawing are left to the derived decorators.
#pragma once

#include "model/PrintableArea.h"

class RenderableDecorator : public PrintableArea {
public:
    explicit RenderableDecorator(BookRoot* root);

    void SetInner(PrintableArea* inner) { inner_ = inner; }
    PrintableArea* GetInner() const { return inner_; }

    bool IsComplete() override;
    ElementContainer* GetContainer() override;
    wxPoint GetContainerOffset() override;
    wxSize GetContainerExtent() override;
    int GetRangeMask() override;

private:
    PrintableArea* inner_ = nullptr;

    wxDECLARE_ABSTRACT_CLASS(RenderableDecorator);
};
