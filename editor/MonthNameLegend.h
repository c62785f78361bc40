// The month a calendar view shows, counted from the calendar's first month.
#pragma once

#include "editor/LegendStrategy.h"

class MonthNameLegend : public LegendStrategy {
public:
    explicit MonthNameLegend(NavigationStrategy* navigation);

    wxString GetLeftCaption() override;
    wxString GetCenterCaption() override;
    wxString GetRightCaption() override;
};
