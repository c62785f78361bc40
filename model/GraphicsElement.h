// A clip-art box: one SVG graphic of the client's resources drawn at the
// box's size and opacity. The graphic is shared, never owned: clones refer
// to the same object and the resources keep it for the run. A box without
// a graphic is empty. Border width and colour are kept and copied but not
// drawn.
#pragma once

#include "model/Element.h"

class Graphic;

class GraphicsElement : public Element {
public:
    GraphicsElement(BookRoot* root, int32_t x, int32_t y, int32_t width, int32_t height);
    GraphicsElement(BookRoot* root, const Frame& frame);

    // VisitGraphics.
    void Accept(BookNodeVisitor& visitor) override;
    bool IsComplete() override { return true; }
    void OnSizeChanged() override {}
    wxString GetWarningText() override { return wxString(); }
    bool IsEmpty() override { return graphic_ == nullptr; }
    std::unique_ptr<Element> Clone(const Frame* frame) override;
    // Angle, border, opacity and the graphic pointer; position and size when
    // withPosition.
    bool CopyFrom(Element& other, bool withPosition) override;
    bool CheckQuality() override { return true; }
    wxSize GetFittingSize() override { return wxSize(0, 0); }
    // The graphic at the box's opacity, then the base drawing.
    bool Render(RenderContext& context, RenderPass pass) override;

    Graphic* GetGraphic() const { return graphic_; }
    // Neither deletes the old graphic nor copies the new one.
    void SetGraphic(Graphic* graphic) { graphic_ = graphic; }

private:
    Graphic* graphic_ = nullptr;

    wxDECLARE_CLASS(GraphicsElement);
};
