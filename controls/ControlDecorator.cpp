/*
 * Provides the common paint and size handling for panels that frame a content window: a subclass
 * draws the frame in Draw and may name a shape in GetOutline. Painting clears to the parent's
 * colour first, so whatever Draw leaves uncovered blends into the surroundings.
 */
#include "controls/ControlDecorator.h"

#include "controls/SkinDrawing.h"

#include <wx/dcbuffer.h>
#include <wx/dcgraph.h>
#include <wx/nonownedwnd.h>
#include <wx/region.h>

wxIMPLEMENT_ABSTRACT_CLASS(ControlDecorator, CustomPanel);

wxBEGIN_EVENT_TABLE(ControlDecorator, CustomPanel)
    EVT_PAINT(ControlDecorator::OnPaint)
    EVT_ERASE_BACKGROUND(ControlDecorator::OnEraseBackground)
    EVT_SIZE(ControlDecorator::OnSize)
wxEND_EVENT_TABLE()

ControlDecorator::ControlDecorator(GuiStyle* style, wxWindow* parent, int id, const wxPoint& pos,
                                   const wxSize& size, const wxString& name)
    : CustomPanel(style, parent, id, pos, size, name)
{
    // wxAutoBufferedPaintDC requires this background style.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
}

void ControlDecorator::SetContent(wxWindow* content)
{
    content_ = content;
    if (content)
        AddContent(content);
}

wxColour ControlDecorator::GetSurroundColour() const
{
    const wxWindow* parent = GetParent();
    return parent ? parent->GetBackgroundColour() : GetBackgroundColour();
}

void ControlDecorator::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    skin::ClearTo(dc, GetSurroundColour());
    // Declared after the buffer, so it is destroyed first and its drawing is flushed before the
    // buffer reaches the window.
    wxGCDC gdc(dc);
    Draw(gdc, wxRect(wxPoint(0, 0), GetClientSize()));
}

wxRegion ControlDecorator::GetOutline(const wxSize&) const
{
    // An empty region means no shape, and OnSize then leaves the top window alone.
    return wxRegion();
}

void ControlDecorator::OnSize(wxSizeEvent& event)
{
    // Lets the sizer layout still run.
    event.Skip();
    auto* top = dynamic_cast<wxNonOwnedWindow*>(GetParent());
    // Only a decorator that fills its top-level window exactly may shape it.
    if (!top || GetPosition() != wxPoint(0, 0) || event.GetSize() != top->GetClientSize())
        return;
    const wxRegion outline = GetOutline(event.GetSize());
    if (outline.IsEmpty())
        return;
    // The toolkit shapes only windows that carry the flag; on GTK it
    // changes nothing else.
    top->SetWindowStyleFlag(top->GetWindowStyleFlag() | wxFRAME_SHAPED);
    top->SetShape(outline);
}

void ControlDecorator::OnEraseBackground(wxEraseEvent&)
{
    // The paint handler covers everything.
}
