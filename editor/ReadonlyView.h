// Shows one node of a product (a spread, the cover spread, a page or a cover
// page) exactly as it will be printed, under its caption band, and allows no
// editing: the building block of the preview.
//
// Use: construct with the decorator stack (the caption decorator pushed
// first, so it is outermost), SetNavigation, optionally SetPage to the node
// wanted, then attach to the document. The view owns stack, strategy and its
// offscreen picture. While the "book busy" flag is set a repaint shows the
// last picture again and leaves the book alone.
#pragma once

#include "editor/BookView.h"
#include "render/OffscreenBuffer.h"

#include <memory>

class DecoratorStack;
class NavigationStrategy;
class PrintableArea;

class ReadonlyView : public BookView {
public:
    // Takes the stack over; it may be empty (the node is drawn bare).
    explicit ReadonlyView(DecoratorStack* stack);
    ~ReadonlyView() override;

    // Takes the strategy over, replacing the one held.
    void SetNavigation(NavigationStrategy* navigation);
    NavigationStrategy* GetNavigation() const { return navigation_.get(); }
    DecoratorStack* GetDecoratorStack() const { return stack_.get(); }
    const OffscreenBuffer& GetBuffer() const { return buffer_; }
    // The strategy's node, or null.
    PrintableArea* GetCurrentNode();

    // Places and renders the node in the preview's pass into an offscreen
    // picture the size of the drawn rectangle, on the DC's background
    // colour, and draws that; nothing without a node.
    void DrawPage(wxDC* dc, const wxRect& area) override;

protected:
    // Navigation goes to the strategy; SetView and SetPage post an update
    // notice even when the strategy ignored the index.
    Navigation* GetNavigationTarget() override;
    void AfterNavigation() override;

private:
    OffscreenBuffer buffer_;
    std::unique_ptr<DecoratorStack> stack_;
    std::unique_ptr<NavigationStrategy> navigation_;

    wxDECLARE_CLASS(ReadonlyView);
};
