#include "tests/support/RegisteredWorkMode.h"

#include "app/shell/Application.h"
#include "app/shell/WorkMode.h"
#include "products/RegisterWorkModes.h"

WorkMode* RegisteredWorkMode(int productType)
{
    static const bool registered = [] {
        WorkMode* const before = GetApplication()->GetWorkMode();
        RegisterWorkModes(GetApplication());
        GetApplication()->SetWorkMode(before);
        return true;
    }();
    (void)registered;
    return FindWorkMode(productType);
}
