// GTK's functions for the few seams that need more than the toolkit offers.
// GTK is loaded with the toolkit; its functions are looked up at run time,
// so that building needs no GTK headers. Every pointer is null when the
// program runs on a toolkit without GTK, and callers then do nothing.
#pragma once

#include <dlfcn.h>

namespace gtk {

// The function of that name in the loaded GTK (or GLib), or null.
template <typename Function>
Function Find(const char* name)
{
    return reinterpret_cast<Function>(::dlsym(RTLD_DEFAULT, name));
}

// The GObject type that `getType` (a GTK "_get_type" function) answers, or
// 0 when it is missing. Callers keep it: the lookup is by name.
unsigned long TypeOf(const char* getType);

// Whether `instance` is a GObject of `type` (from TypeOf); false when
// either is missing.
bool IsA(void* instance, unsigned long type);

} // namespace gtk
