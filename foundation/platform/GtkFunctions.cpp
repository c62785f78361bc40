#include "foundation/platform/GtkFunctions.h"

bool gtk::IsA(void* instance, const char* getType)
{
    using GetType = unsigned long (*)();
    using CheckInstance = int (*)(void* instance, unsigned long type);
    static const auto check = Find<CheckInstance>("g_type_check_instance_is_a");
    const auto type = Find<GetType>(getType);
    return instance && check && type && check(instance, type());
}
