// A skinned panel with a row or column of radio buttons that remembers which
// one is selected and tells its parent about every choice with its own id.
//
// Use: construct, AddButton for each choice (the first one added is
// selected), handle wxEVT_RADIOBUTTON with the group's id in the parent and
// read the choice with GetSelection. The buttons' own events end at the
// group; the group's event is posted, so it arrives after the click handling.
#pragma once

#include "controls/CustomPanel.h"

class CustomRadioGroup : public CustomPanel {
public:
    // orientation: wxHORIZONTAL or wxVERTICAL. With a parent the panel takes
    // its font and colours.
    CustomRadioGroup(GuiStyle* skin, wxWindow* parent, int id, int orientation,
                     const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                     const wxString& name = wxASCII_STR(wxPanelNameStr));

    // Adds a CustomRadioButton with this id and label, 8 pixels after the
    // previous one; the ids must differ from each other and from the labels'
    // (id plus 1000).
    void AddButton(int id, const wxString& label);
    // Selects the group's radio button with this id; a foreign id does
    // nothing.
    void SetSelection(int id);
    // The selected button's id; -1 while the group has no buttons.
    int GetSelection() const { return selection_; }
    int GetCount() const { return count_; }

private:
    void OnRadioButton(wxCommandEvent& event);

    int orientation_;
    int count_ = 0;
    int selection_ = -1;

    wxDECLARE_CLASS(CustomRadioGroup);
    wxDECLARE_EVENT_TABLE();
};
