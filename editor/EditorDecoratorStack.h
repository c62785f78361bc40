// The decorator stack of an editor view. Besides the chain it remembers the
// caption decorator, so the view can ask whether its page is shown upside
// down and map points back, and an insertion point for overlays: decorators
// the view adds after the work mode built the stack (the guide lines) go
// above the overlays the work mode pushed (a calendar grid), so that the
// grid stays next to the page.
//
// Use: SetLegend (or a plain Push) first, Push the selection, PushOverlay
// what must stay next to the page; the view then InsertBelowOverlays its own.
#pragma once

#include "model/DecoratorStack.h"

#include <wx/gdicmn.h>

class LegendDecorator;

class EditorDecoratorStack : public DecoratorStack {
public:
    EditorDecoratorStack() = default;

    // Pushes the caption decorator and remembers it.
    void SetLegend(std::unique_ptr<LegendDecorator> legend);
    LegendDecorator* GetLegend() const { return legend_; }
    // The innermost decorator so far becomes the insertion point, then the
    // overlay is pushed.
    void PushOverlay(std::unique_ptr<RenderableDecorator> overlay);
    // Directly inside the insertion point, which it then becomes; a plain
    // push without one. The innermost decorator stays.
    void InsertBelowOverlays(std::unique_ptr<RenderableDecorator> decorator);
    RenderableDecorator* GetInsertionPoint() const { return insertionPoint_; }

    // The legend's answers; false and the point unchanged without legend.
    bool IsUpsideDown() const;
    wxPoint MapPoint(const wxPoint& point) const;

private:
    LegendDecorator* legend_ = nullptr;
    RenderableDecorator* insertionPoint_ = nullptr;
};
