// A printable area for model tests: a fixed trim size and margins, holding
// elements the way a page does (placed into the area's target, drawn in
// order, each turned by its angle about its centre), with the background
// drawn by the area's shared rules. Link vellora_test_model_support.
#pragma once

#include "model/Element.h"
#include "model/PrintableArea.h"

#include <memory>
#include <vector>

class TestArea : public PrintableArea {
public:
    explicit TestArea(BookRoot* root, const wxSize& size = wxSize(1000, 800),
                      const Margins& margins = Margins(20, 20, 20, 20));

    // Takes the element over and makes this area its container.
    Element* AddElement(std::unique_ptr<Element> element);
    const std::vector<std::unique_ptr<Element>>& GetElements() const { return elements_; }

    // Counts calls, for the decorator tests.
    int renderCalls = 0;
    int placeCalls = 0;
    bool complete = true;
    int rangeMask = 4;

    wxSize GetSize() override { return size_; }
    Margins GetMargins() override { return margins_; }
    Margins GetSnapMargins() override { return Margins(10, 10, 10, 10); }
    ElementContainer* GetContainer() override;
    wxPoint GetContainerOffset() override { return wxPoint(3, 4); }
    wxSize GetContainerExtent() override { return size_; }
    int GetRangeMask() override { return rangeMask; }
    bool DrawContent(RenderContext& context, const wxRect& rect, RenderPass pass) override;
    bool DrawForeground(RenderContext& context, const wxRect& rect, RenderPass pass) override;
    bool DrawBackground(RenderContext& context, const wxRect& rect, RenderPass pass) override;
    bool DrawBackgroundClipped(RenderContext& context, const wxRect& rect,
                               RenderPass pass) override;

    void Accept(BookNodeVisitor& visitor) override;
    bool IsComplete() override { return complete && PrintableArea::IsComplete(); }
    void Place(const wxRect& target) override;
    bool Render(RenderContext& context, RenderPass pass) override;

    // A distinct non-null address that stands for the area's container.
    static ElementContainer* FakeContainer();

private:
    wxSize size_;
    Margins margins_;
    std::vector<std::unique_ptr<Element>> elements_;
};
