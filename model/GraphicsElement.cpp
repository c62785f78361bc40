/*
 * Draws one shared graphic into an element's box and copies such boxes. Clone builds the new box
 * from a frame and lets CopyFrom fill in the rest, so both go through the same list of copied
 * fields.
 */
#include "model/GraphicsElement.h"

#include "model/BookNodeVisitor.h"
#include "render/RenderContext.h"
#include "resources/Frame.h"

wxIMPLEMENT_CLASS(GraphicsElement, Element);

GraphicsElement::GraphicsElement(BookRoot* root, int32_t x, int32_t y, int32_t width,
                                 int32_t height)
    : Element(root, x, y, width, height)
{
}

GraphicsElement::GraphicsElement(BookRoot* root, const Frame& frame) : Element(root, frame) {}

void GraphicsElement::Accept(BookNodeVisitor& visitor)
{
    visitor.VisitGraphics(this);
}

std::unique_ptr<Element> GraphicsElement::Clone(const Frame* frame)
{
    // Layout frames know only image and text boxes; the kind is not used.
    auto clone =
        std::make_unique<GraphicsElement>(GetRoot(), frame ? *frame : MakeFrame(Frame::kImage));
    // False, because the constructor has already set position and size from the frame.
    clone->CopyFrom(*this, false);
    // CopyFrom takes this box's angle; the frame's belongs to the geometry.
    if (frame)
        clone->SetAngle(int(int32_t(frame->angle)));
    return clone;
}

bool GraphicsElement::CopyFrom(Element& other, bool withPosition)
{
    // Makes the cast below valid; another kind of element leaves this box unchanged.
    if (!other.IsKindOf(wxCLASSINFO(GraphicsElement)))
        return false;
    auto& graphics = static_cast<GraphicsElement&>(other);
    CopyGeometryAndFrame(graphics, withPosition);
    graphic_ = graphics.graphic_;
    return true;
}

bool GraphicsElement::Render(RenderContext& context, RenderPass pass)
{
    if (graphic_) {
        context.SetOpacity(GetOpacity());
        context.DrawGraphic(graphic_, GetDrawnRect());
        // Opacity stays set in the context, so it goes back to 100 before the base drawing uses
        // it.
        context.SetOpacity(100);
    }
    return Element::Render(context, pass);
}
