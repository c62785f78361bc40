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
    if (!widget || !children || !freeList || !labelText)
        return wxString();
    if (gtk::IsA(widget, "gtk_label_get_type")) {
        const char* text = labelText(widget);
        return text ? wxString::FromUTF8(text) : wxString();
    }
    if (!gtk::IsA(widget, "gtk_container_get_type"))
        return wxString();
    wxString found;
    ListCell* list = children(widget);
    for (ListCell* cell = list; cell && found.empty(); cell = cell->next)
        found = LabelText(cell->data);
    freeList(list);
    return found;
}

} // namespace

std::vector<ShownToolTip> ListShownToolTips()
{
    std::vector<ShownToolTip> shown;
    ForEachShownToolTip([&](void* window, void* parent) {
        ShownToolTip tip;
        for (wxWindow* top : wxTopLevelWindows)
            if (parent && top->GetHandle() == parent)
                tip.owner = top;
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
