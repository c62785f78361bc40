// Driving the picture buttons of the flipchart and card pages as a user's
// clicks do, and reading what they show.
#pragma once

#include <wx/string.h>

#include <vector>

class LargeCustomButton;

// The click the button reports; it climbs to the page.
void ClickChoice(LargeCustomButton* button);
// The labels of the shown buttons, in order.
std::vector<wxString> ShownLabels(const std::vector<LargeCustomButton*>& buttons);
