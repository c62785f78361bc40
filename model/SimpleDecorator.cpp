/*
 * Hands size, margins, drawing layers and rendering to the inner area, with an empty value or
 * false when there is none. Only Place changes this object, so after SetInner it must run again
 * before the decorator's own geometry matches the new inner area.
 */
#include "model/SimpleDecorator.h"

// No class record of its own: it reports RenderableDecorator's.

SimpleDecorator::SimpleDecorator(BookRoot* root) : RenderableDecorator(root) {}

wxSize SimpleDecorator::GetSize()
{
    return GetInner() ? GetInner()->GetSize() : wxSize(0, 0);
}

Margins SimpleDecorator::GetMargins()
{
    return GetInner() ? GetInner()->GetMargins() : Margins();
}

Margins SimpleDecorator::GetSnapMargins()
{
    return GetInner() ? GetInner()->GetSnapMargins() : Margins();
}

bool SimpleDecorator::DrawContent(RenderContext& context, const wxRect& rect, RenderPass pass)
{
    return GetInner() ? GetInner()->DrawContent(context, rect, pass) : false;
}

bool SimpleDecorator::DrawForeground(RenderContext& context, const wxRect& rect, RenderPass pass)
{
    return GetInner() ? GetInner()->DrawForeground(context, rect, pass) : false;
}

bool SimpleDecorator::DrawBackground(RenderContext& context, const wxRect& rect, RenderPass pass)
{
    return GetInner() ? GetInner()->DrawBackground(context, rect, pass) : false;
}

bool SimpleDecorator::DrawBackgroundClipped(RenderContext& context, const wxRect& rect,
                                            RenderPass pass)
{
    return GetInner() ? GetInner()->DrawBackgroundClipped(context, rect, pass) : false;
}

void SimpleDecorator::Place(const wxRect& target)
{
    PrintableArea* inner = GetInner();
    // The placement from an earlier call stays as it was.
    if (!inner)
        return;
    inner->Place(target);
    // Read after the inner Place, because the rectangle the inner area settles on may differ from
    // target.
    SetPlacement(inner->GetDrawnRect(), inner->GetScale());
}

bool SimpleDecorator::Render(RenderContext& context, RenderPass pass)
{
    // None of this decorator's own layer methods is called here.
    return GetInner() ? GetInner()->Render(context, pass) : false;
}
