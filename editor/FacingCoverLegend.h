// The captions of a cover spread: back, spine (when the product has one)
// and front.
#pragma once

#include "editor/LegendStrategy.h"

class FacingCoverLegend : public LegendStrategy {
public:
    explicit FacingCoverLegend(NavigationStrategy* navigation);

    wxString GetLeftCaption() override;
    wxString GetCenterCaption() override;
    wxString GetRightCaption() override;
};
