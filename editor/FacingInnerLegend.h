// The captions of a folding card's inside: left and right, or top and
// bottom when the card's pages lie one above the other.
#pragma once

#include "editor/LegendStrategy.h"

class FacingInnerLegend : public LegendStrategy {
public:
    explicit FacingInnerLegend(NavigationStrategy* navigation);

    wxString GetLeftCaption() override;
    wxString GetCenterCaption() override;
    wxString GetRightCaption() override;
};
