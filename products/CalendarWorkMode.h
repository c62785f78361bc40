// The work mode of calendars.
#pragma once

#include "products/KindWorkMode.h"

class CalendarWorkMode : public KindWorkMode {
protected:
    const ProductKind& Kind() const override;

private:
    wxDECLARE_ABSTRACT_CLASS(CalendarWorkMode);
};
