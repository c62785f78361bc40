// The page number of a product shown one content page at a time.
#pragma once

#include "editor/LegendStrategy.h"

class SinglePageNumberLegend : public LegendStrategy {
public:
    explicit SinglePageNumberLegend(NavigationStrategy* navigation);

    wxString GetLeftCaption() override;
    wxString GetCenterCaption() override;
    wxString GetRightCaption() override;
};
