#include "foundation/platform/ScrollBars.h"

#include "foundation/platform/GtkFunctions.h"

#include <wx/window.h>

namespace {

// A wx window with scroll bars is a GtkScrolledWindow around its drawing
// area (or its list or text view); null for any other.
void* ScrolledWidget(wxWindow& window)
{
    static const unsigned long scrolledType = gtk::TypeOf("gtk_scrolled_window_get_type");
    void* widget = window.GetHandle();
    return gtk::IsA(widget, scrolledType) ? widget : nullptr;
}

} // namespace

void ShowFixedScrollBars(wxWindow& window)
{
    using SetOverlay = void (*)(void* scrolled, int overlay);
    static const auto setOverlay = gtk::Find<SetOverlay>("gtk_scrolled_window_set_overlay_scrolling");
    if (void* scrolled = ScrolledWidget(window); scrolled && setOverlay)
        setOverlay(scrolled, 0);
}

VerticalScrolling GetVerticalScrolling(wxWindow& window)
{
    using GetWidget = void* (*)(void*);
    using GetFlag = int (*)(void*);
    using GetValue = double (*)(void*);
    static const auto adjustmentOf = gtk::Find<GetWidget>("gtk_scrolled_window_get_vadjustment");
    static const auto barOf = gtk::Find<GetWidget>("gtk_scrolled_window_get_vscrollbar");
    static const auto overlay = gtk::Find<GetFlag>("gtk_scrolled_window_get_overlay_scrolling");
    static const auto visible = gtk::Find<GetFlag>("gtk_widget_get_visible");
    static const auto childVisible = gtk::Find<GetFlag>("gtk_widget_get_child_visible");
    static const auto lower = gtk::Find<GetValue>("gtk_adjustment_get_lower");
    static const auto upper = gtk::Find<GetValue>("gtk_adjustment_get_upper");
    static const auto pageSize = gtk::Find<GetValue>("gtk_adjustment_get_page_size");
    VerticalScrolling scrolling;
    void* scrolled = ScrolledWidget(window);
    if (!scrolled || !adjustmentOf || !barOf || !overlay || !visible || !childVisible || !lower ||
        !upper || !pageSize)
        return scrolling;
    if (void* adjustment = adjustmentOf(scrolled))
        scrolling.overflows = upper(adjustment) - lower(adjustment) > pageSize(adjustment) + 0.5;
    // An overlay bar is an indicator that fades out: only a bar with room
    // of its own stays in sight.
    void* bar = barOf(scrolled);
    scrolling.barShown = bar && !overlay(scrolled) && visible(bar) && childVisible(bar);
    return scrolling;
}
