#include "controls/CustomPanel.h"

wxIMPLEMENT_CLASS(CustomPanel, wxPanel);

CustomPanel::CustomPanel(GuiStyle* style, wxWindow* parent, int id, const wxPoint& pos,
                         const wxSize& size, const wxString& name)
    : style_(style)
{
    // GTK makes no child window without a parent: such a panel stays an
    // object without a native window, with the toolkit's font and colours.
    if (!parent)
        return;
    Create(parent, id, pos, size,
           wxTAB_TRAVERSAL | wxBORDER_NONE | wxCLIP_CHILDREN | wxFULL_REPAINT_ON_RESIZE, name);
    SetFont(parent->GetFont());
    SetForegroundColour(parent->GetForegroundColour());
    SetBackgroundColour(parent->GetBackgroundColour());
}

void CustomPanel::SetLabel(const wxString& label)
{
    label_ = label;
}

wxString CustomPanel::GetLabel() const
{
    return label_;
}
