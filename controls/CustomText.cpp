/*
 * Builds a static text in two steps, so that a null parent leaves it without a window, and copies
 * the parent's look after creation.
 */
#include "controls/CustomText.h"

wxIMPLEMENT_CLASS(CustomText, wxStaticText);

CustomText::CustomText(wxWindow* parent, int id, const wxString& label, const wxPoint& pos,
                       const wxSize& size, long style, const wxString& name)
{
    if (!parent)
        return;
    Create(parent, id, label, pos, size, style, name);
    SetFont(parent->GetFont());
    SetForegroundColour(parent->GetForegroundColour());
    SetBackgroundColour(parent->GetBackgroundColour());
}
