/*
 * Sends a picture button a click event that names it as sender, so that handlers above it react,
 * and gathers the labels of visible buttons.
 */
#include "tests/products/ChoiceButtons.h"

#include "controls/LargeCustomButton.h"

void ClickChoice(LargeCustomButton* button)
{
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    click.SetEventObject(button);
    button->ProcessWindowEvent(click);
}

std::vector<wxString> ShownLabels(const std::vector<LargeCustomButton*>& buttons)
{
    std::vector<wxString> labels;
    for (LargeCustomButton* button : buttons) {
        if (button->IsShown())
            labels.push_back(button->GetLabel());
    }
    return labels;
}
