#include "products/CalendarWorkMode.h"

#include "products/ProductKind.h"

wxIMPLEMENT_ABSTRACT_CLASS(CalendarWorkMode, WorkMode);

const ProductKind& CalendarWorkMode::Kind() const
{
    return ProductKind::kCalendar;
}
