// The decorator stack of an editor view. It owns the view's book editor,
// which goes before the decorators that show its selection. Besides the
// chain it remembers the caption decorator, so the view can ask whether its
// page is shown upside down and map points back, and an insertion point for
// overlays: decorators the view adds after the work mode built the stack
// (the guide lines) go above the overlays the work mode pushed (a calendar
// grid), so that the grid stays next to the page.
//
// Use: SetLegend (or a plain Push) first, Push the selection, PushOverlay
// what must stay next to the page; the view then InsertBelowOverlays its own.
#pragma once

#include "model/DecoratorStack.h"

#include <wx/gdicmn.h>

#include <memory>

class BookEditor;
class LegendDecorator;

class EditorDecoratorStack : public DecoratorStack {
public:
    // The editor may be null: a stack of a view that does not edit.
    explicit EditorDecoratorStack(std::unique_ptr<BookEditor> editor);
    // Deletes the editor, then the decorators from the outermost inwards.
    ~EditorDecoratorStack() override;

    BookEditor* GetEditor() const { return editor_.get(); }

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
    std::unique_ptr<BookEditor> editor_;
    LegendDecorator* legend_ = nullptr;
    RenderableDecorator* insertionPoint_ = nullptr;
};
