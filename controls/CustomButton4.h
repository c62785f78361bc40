// The link-style button: its label at the top left in "linkText" in every
// state, on the parent's colour. Only when the owner gives the button a
// background colour of its own (SetOwnBackgroundColour) or clears it does
// a rounded "linkBackground" face show behind the text.
#pragma once

#include "controls/CustomButton.h"

class CustomButton4 : public CustomButton {
public:
    CustomButton4(GuiStyle* skin, wxWindow* parent, int id, const wxString& label);

    // The label's extent in the window font.
    wxSize Measure(wxDC& dc) override;
    void DrawButton(wxDC& dc, const wxRect& rect) override;

private:
    wxDECLARE_CLASS(CustomButton4);
};
