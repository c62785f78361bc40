/*
 * Creates the text field in two steps, then gives it the parent's font and the colours of the
 * skin.
 */
#include "controls/CustomTextCtrl.h"

#include "controls/GuiStyle.h"

wxIMPLEMENT_CLASS(CustomTextCtrl, wxTextCtrl);

CustomTextCtrl::CustomTextCtrl(GuiStyle* skin, wxWindow* parent, int id, const wxString& value,
                               const wxPoint& pos, const wxSize& size, long style,
                               const wxString& name)
{
    if (!parent)
        return;
    Create(parent, id, value, pos, size, style, wxDefaultValidator, name);
    SetFont(parent->GetFont());
    // The skin may be null; the colours then stay as Create left them.
    if (skin) {
        SetForegroundColour(skin->GetDialogTextColour());
        SetBackgroundColour(skin->GetBackgroundColour());
    }
}
