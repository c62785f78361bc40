/*
 * Asks GLib's type system through functions found by name: TypeOf looks up on each call, IsA once,
 * keeping even a null result.
 */
#include "foundation/platform/GtkFunctions.h"

unsigned long gtk::TypeOf(const char* getType)
{
    using GetType = unsigned long (*)();
    const auto type = Find<GetType>(getType);
    return type ? type() : 0;
}

bool gtk::IsA(void* instance, unsigned long type)
{
    using CheckInstance = int (*)(void* instance, unsigned long type);
    static const auto check = Find<CheckInstance>("g_type_check_instance_is_a");
    return instance && check && type && check(instance, type);
}
