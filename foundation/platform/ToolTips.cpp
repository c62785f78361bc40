#include "foundation/platform/ToolTips.h"

#include "foundation/platform/GtkFunctions.h"

#include <wx/toplevel.h>

namespace {

// GLib's list cell.
struct ListCell {
    void* data;
    ListCell* next;
    ListCell* previous;
};

// GDK's type hint of tool tip windows (GDK_WINDOW_TYPE_HINT_TOOLTIP).
constexpr int kToolTipHint = 10;

using GetWidget = void* (*)(void*);
using GetFlag = int (*)(void*);
using ListOf = ListCell* (*)(void*);
using FreeList = void (*)(ListCell*);

// The mapped tool tip windows GTK shows, each handed to `visit` with the
// window its control lies in (GTK makes the tool tip transient for it).
template <typename Visit>
void ForEachShownToolTip(Visit visit)
{
    using ListToplevels = ListCell* (*)();
    static const auto toplevels = gtk::Find<ListToplevels>("gtk_window_list_toplevels");
    static const auto freeList = gtk::Find<FreeList>("g_list_free");
    static const auto typeHint = gtk::Find<GetFlag>("gtk_window_get_type_hint");
    static const auto mapped = gtk::Find<GetFlag>("gtk_widget_get_mapped");
    static const auto transientFor = gtk::Find<GetWidget>("gtk_window_get_transient_for");
    if (!toplevels || !freeList || !typeHint || !mapped || !transientFor)
        return;
    ListCell* windows = toplevels();
    for (ListCell* cell = windows; cell; cell = cell->next) {
        void* window = cell->data;
        if (typeHint(window) == kToolTipHint && mapped(window))
            visit(window, transientFor(window));
    }
    freeList(windows);
}

// The text of the first label inside `widget`, depth first.
wxString LabelText(void* widget)
{
    using GetText = const char* (*)(void*);
    static const auto children = gtk::Find<ListOf>("gtk_container_get_children");
    static const auto freeList = gtk::Find<FreeList>("g_list_free");
    static const auto labelText = gtk::Find<GetText>("gtk_label_get_text");
    static const unsigned long labelType = gtk::TypeOf("gtk_label_get_type");
    static const unsigned long containerType = gtk::TypeOf("gtk_container_get_type");
    if (!widget || !children || !freeList || !labelText)
        return wxString();
    if (gtk::IsA(widget, labelType)) {
        const char* text = labelText(widget);
        return text ? wxString::FromUTF8(text) : wxString();
    }
    if (!gtk::IsA(widget, containerType))
        return wxString();
    wxString found;
    ListCell* list = children(widget);
    for (ListCell* cell = list; cell && found.empty(); cell = cell->next)
        found = LabelText(cell->data);
    freeList(list);
    return found;
}

// The program's top-level window whose native window is `handle`, or null.
wxTopLevelWindow* TopLevelOf(void* handle)
{
    for (wxWindow* window : wxTopLevelWindows)
        if (handle && window->GetHandle() == handle)
            return dynamic_cast<wxTopLevelWindow*>(window);
    return nullptr;
}

// GUI thread only, as the hook.
unsigned long keptDown = 0;

// GLib's signal emission hook: sees every GtkWidget being shown, and takes
// a tool tip window down again when the window it belongs to is one of the
// program's and not the active one. Hooks run after the widget's own
// handler, so the tool tip is hidden before it is ever drawn.
int OnWidgetShown(void*, unsigned, const void* values, void*)
{
    using GetObject = void* (*)(const void* value);
    using Hide = void (*)(void*);
    static const auto objectOf = gtk::Find<GetObject>("g_value_get_object");
    static const auto typeHint = gtk::Find<GetFlag>("gtk_window_get_type_hint");
    static const auto transientFor = gtk::Find<GetWidget>("gtk_window_get_transient_for");
    static const auto hide = gtk::Find<Hide>("gtk_widget_hide");
    static const unsigned long windowType = gtk::TypeOf("gtk_window_get_type");
    void* widget = objectOf ? objectOf(values) : nullptr;
    if (!widget || !typeHint || !transientFor || !hide ||
        !gtk::IsA(widget, windowType) || typeHint(widget) != kToolTipHint)
        return 1;
    wxTopLevelWindow* owner = TopLevelOf(transientFor(widget));
    if (owner && !owner->IsActive()) {
        hide(widget);
        ++keptDown;
    }
    return 1; // stay installed
}

} // namespace

void KeepToolTipsToTheActiveWindow()
{
    using Lookup = unsigned (*)(const char* name, unsigned long type);
    using GetType = unsigned long (*)();
    using Hook = int (*)(void*, unsigned, const void*, void*);
    using AddHook = unsigned long (*)(unsigned signal, unsigned detail, Hook hook, void* data,
                                      void (*destroy)(void*));
    static bool installed = false;
    const auto lookup = gtk::Find<Lookup>("g_signal_lookup");
    const auto widgetType = gtk::Find<GetType>("gtk_widget_get_type");
    const auto addHook = gtk::Find<AddHook>("g_signal_add_emission_hook");
    if (installed || !lookup || !widgetType || !addHook)
        return;
    const unsigned shown = lookup("show", widgetType());
    if (shown != 0 && addHook(shown, 0, &OnWidgetShown, nullptr, nullptr) != 0)
        installed = true;
}

unsigned long CountToolTipsKeptDown()
{
    return keptDown;
}

std::vector<ShownToolTip> ListShownToolTips()
{
    std::vector<ShownToolTip> shown;
    ForEachShownToolTip([&](void* window, void* parent) {
        ShownToolTip tip;
        tip.owner = TopLevelOf(parent);
        tip.text = LabelText(window);
        shown.push_back(tip);
    });
    return shown;
}

void HideToolTipsOf(const wxWindow& topLevel)
{
    using Hide = void (*)(void*);
    static const auto hide = gtk::Find<Hide>("gtk_widget_hide");
    void* handle = topLevel.GetHandle();
    if (!hide || !handle)
        return;
    ForEachShownToolTip([&](void* window, void* parent) {
        if (parent == handle)
            hide(window);
    });
}
