/*
 * Builds a native radio button without text and sets its label beside it as a separate window.
 */
#include "controls/CustomRadioButton.h"

#include "controls/RadioButtonText.h"

#include <wx/radiobut.h>

wxIMPLEMENT_CLASS(CustomRadioButton, wxBoxSizer);

CustomRadioButton::CustomRadioButton(wxWindow* parent, int id, const wxString& label,
                                     bool firstOfGroup)
    : wxBoxSizer(wxHORIZONTAL)
{
    radioButton_ = new wxRadioButton(parent, id, wxString(), wxDefaultPosition, wxDefaultSize,
                                     firstOfGroup ? wxRB_GROUP : 0, wxDefaultValidator,
                                     wxS("radioButton"));
    // The button must exist first, since the label is constructed with it. An id of 20 gives the
    // label 1020.
    label_ = new RadioButtonText(parent, id + 1000, label, radioButton_);
    Add(radioButton_, 0, 0, 0);
    Add(label_, 0, wxEXPAND, 0);
}
