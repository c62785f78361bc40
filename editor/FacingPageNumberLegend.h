// The page numbers of an inner spread, "Seite n" over each page it holds.
#pragma once

#include "editor/LegendStrategy.h"

class FacingPageNumberLegend : public LegendStrategy {
public:
    explicit FacingPageNumberLegend(NavigationStrategy* navigation);

    wxString GetLeftCaption() override;
    wxString GetCenterCaption() override;
    wxString GetRightCaption() override;
};
