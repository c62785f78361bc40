// Front or back of a product shown one cover page at a time.
#pragma once

#include "editor/LegendStrategy.h"

class SingleCoverLegend : public LegendStrategy {
public:
    explicit SingleCoverLegend(NavigationStrategy* navigation);

    wxString GetLeftCaption() override;
    wxString GetCenterCaption() override;
    wxString GetRightCaption() override;
};
