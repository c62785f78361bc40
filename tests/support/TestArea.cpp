/*
 * Implements a printable area that owns its elements and passes placing, drawing and visiting on
 * to them in the order they were added. Place fits the area first and then hands the same target
 * to each element; Render counts the call and leaves the layers to the base class.
 */
#include "tests/support/TestArea.h"

#include "render/RenderContext.h"

#include <cmath>

TestArea::TestArea(BookRoot* root, const wxSize& size, const Margins& margins)
    : PrintableArea(root), size_(size), margins_(margins)
{
    UpdateBackgroundSize();
}

Element* TestArea::AddElement(std::unique_ptr<Element> element)
{
    // The container is set before ownership moves into the list. The returned pointer stays valid
    // when the list grows, since only the unique_ptr objects move.
    element->SetContainer(this);
    elements_.push_back(std::move(element));
    return elements_.back().get();
}

ElementContainer* TestArea::FakeContainer()
{
    // Only the address counts: no ElementContainer lives here, so the pointer may be compared but
    // never dereferenced.
    static char anchor;
    return reinterpret_cast<ElementContainer*>(&anchor);
}

ElementContainer* TestArea::GetContainer()
{
    return FakeContainer();
}

bool TestArea::DrawContent(RenderContext& context, const wxRect&, RenderPass pass)
{
    for (const auto& element : elements_) {
        // Each element gets its own matrix level, so its turn does not carry over to the next one.
        // Angles are in degrees: 90 becomes pi/2 for Rotate.
        context.PushMatrix();
        context.Rotate(element->GetAngle() * M_PI / 180.0,
                       element->GetTransform().GetCentre());
        element->Render(context, pass);
        context.PopMatrix();
    }
    return true;
}

bool TestArea::DrawForeground(RenderContext&, const wxRect&, RenderPass)
{
    return false;
}

bool TestArea::DrawBackground(RenderContext& context, const wxRect& rect, RenderPass)
{
    PaintBackground(context, rect);
    return true;
}

bool TestArea::DrawBackgroundClipped(RenderContext& context, const wxRect& rect, RenderPass pass)
{
    PaintBackgroundClipped(context, rect, pass);
    return true;
}

void TestArea::Accept(BookNodeVisitor& visitor)
{
    for (const auto& element : elements_)
        element->Accept(visitor);
    PrintableArea::Accept(visitor);
}

void TestArea::Place(const wxRect& target)
{
    ++placeCalls;
    FitInto(target, size_);
    for (const auto& element : elements_)
        element->Place(target);
}

bool TestArea::Render(RenderContext& context, RenderPass pass)
{
    ++renderCalls;
    return RenderLayers(context, pass, false);
}
