/*
 * Draws the inner area first and lays the handles over it, reading the selection from the borrowed
 * editor at each render. The result is that of the inner area alone; drawing handles does not
 * change it.
 */
#include "editor/SelectionDecorator.h"

#include "editor/SelectionHandles.h"
#include "document/BookEditor.h"
#include "foundation/Arithmetic.h"
#include "model/Element.h"
#include "render/RenderContext.h"

SelectionDecorator::SelectionDecorator(BookEditor* editor)
    : SimpleDecorator(editor ? editor->GetBookRoot() : nullptr), editor_(editor)
{
}

bool SelectionDecorator::Render(RenderContext& context, RenderPass pass)
{
    if (!GetInner())
        return false;
    const bool drawn = SimpleDecorator::Render(context, pass);
    if (!editor_ || editor_->GetSelection().empty())
        return drawn;

    const ElementSelection& selection = editor_->GetSelection();
    const bool single = selection.size() == 1;
    const wxColour black(0, 0, 0), white(255, 255, 255);
    context.SetPen(single ? white : black, 1, wxJOIN_BEVEL, wxCAP_BUTT);
    context.SetBrush(single ? black : white);
    for (Element* box : selection) {
        // Each box turns about its own centre between its own push and pop; without them the
        // second box would also be turned by the first one's angle.
        context.PushMatrix();
        context.Rotate(DegreesToRadians(box->GetAngle()), box->GetTransform().GetCentre());
        DrawSelectionHandles(context, box->GetDrawnRect(), single);
        context.PopMatrix();
    }
    return drawn;
}
