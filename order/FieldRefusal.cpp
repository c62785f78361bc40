/*
 * Words the refusal of a form field and shows it, leaving the customer in the field concerned.
 */
#include "order/FieldRefusal.h"

#include "foundation/MessageBox.h"

#include <wx/textctrl.h>
#include <wx/window.h>

wxString NameRefusedField(const wxString& message, const wxString& name, const wxString& where)
{
    wxString text = message + L"\n\nBetrifft das Feld „" + name + L"“";
    if (!where.empty())
        text += L" " + where;
    return text + L".";
}

bool RefuseField(wxWindow* page, const wxString& message, wxWindow* field)
{
    ShowMessageBox(message, wxString(), wxOK | wxICON_EXCLAMATION, page);
    // After the box: closing it gives the focus back to where it was.
    if (field) {
        field->SetFocus();
        // Only a text control has text to select; another kind of control just gets the focus.
        if (auto* text = dynamic_cast<wxTextCtrl*>(field))
            text->SelectAll();
    }
    return false;
}
