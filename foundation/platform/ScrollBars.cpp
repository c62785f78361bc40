#include "foundation/platform/ScrollBars.h"

#include <wx/window.h>

#include <dlfcn.h>

void ShowFixedScrollBars(wxWindow& window)
{
    // A wx window with scroll bars is a GtkScrolledWindow around its
    // drawing area. GTK is loaded with the toolkit; its functions are
    // looked up at run time so that building needs no GTK headers.
    using GetType = unsigned long (*)();
    using IsA = int (*)(void* instance, unsigned long type);
    using SetOverlay = void (*)(void* scrolled, int overlay);
    static const auto scrolledType =
        reinterpret_cast<GetType>(::dlsym(RTLD_DEFAULT, "gtk_scrolled_window_get_type"));
    static const auto isA =
        reinterpret_cast<IsA>(::dlsym(RTLD_DEFAULT, "g_type_check_instance_is_a"));
    static const auto setOverlay = reinterpret_cast<SetOverlay>(
        ::dlsym(RTLD_DEFAULT, "gtk_scrolled_window_set_overlay_scrolling"));
    void* widget = window.GetHandle();
    if (!scrolledType || !isA || !setOverlay || !widget || !isA(widget, scrolledType()))
        return;
    setOverlay(widget, 0);
}
