#include "tests/support/RegisteredWorkMode.h"

#include "shell/Application.h"
#include "shell/WorkMode.h"
#include "products/RegisterWorkModes.h"
#include "tests/support/ScopedWorkMode.h"

WorkMode* RegisteredWorkMode(int productType)
{
    static const bool registered = [] {
        // Registration makes the photo book current; the test's own stays.
        ScopedWorkMode keep(GetApplication()->GetWorkMode());
        RegisterWorkModes(GetApplication());
        return true;
    }();
    (void)registered;
    return FindWorkMode(productType);
}
