/*
 * Creates the calendar style prototypes and files them by name in the object directory, so
 * registration has to run before the first lookup. Several names share one class and differ only
 * in the number given to its constructor.
 */
#include "calendar/CalendarRenderers.h"

#include "foundation/ObjectDirectory.h"
#include "calendar/CalendarRenderer1.h"
#include "calendar/CalendarRenderer2.h"
#include "calendar/CalendarRenderer3.h"
#include "calendar/CalendarRenderer4.h"

#include <mutex>
#include <vector>

const wxString kCalendarCategory = "calendar";

namespace {

// The prototypes, kept for the whole run: the directory does not own them.
std::vector<CalendarDecorator*>& Prototypes()
{
    // Allocated once and never freed, so the list outlives static destruction.
    static auto* prototypes = new std::vector<CalendarDecorator*>;
    return *prototypes;
}

void Register(const wxString& name, CalendarDecorator* prototype)
{
    Prototypes().push_back(prototype);
    RegisterObject(kCalendarCategory, name, prototype);
}

void RegisterAll()
{
    Register("cal1", new CalendarRenderer1);
    Register("cal2", new CalendarRenderer2(30));
    Register("cal3", new CalendarRenderer2(46));
    Register("cal4", new CalendarRenderer2(50));
    Register("cal5", new CalendarRenderer2(64));
    Register("cal6", new CalendarRenderer3);
    Register("cal7", new CalendarRenderer2(33));
    Register("cal8", new CalendarRenderer4);
}

} // namespace

void RegisterCalendarRenderers()
{
    static std::once_flag registered;
    // If RegisterAll throws, the flag stays unset and the next call starts again from the first
    // name.
    std::call_once(registered, RegisterAll);
}

CalendarDecorator* FindCalendarRenderer(const wxString& name)
{
    return LookupObject<CalendarDecorator>(kCalendarCategory, name);
}
