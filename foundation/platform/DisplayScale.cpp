#include "foundation/platform/DisplayScale.h"

#include "foundation/platform/GtkFunctions.h"

#include <wx/app.h>
#include <wx/display.h>
#include <wx/window.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kPlainDPI = 96;

// GDK's resolution for turning points into logical pixels: Xft.dpi (or the
// desktop's XSETTINGS value) divided by the device scale, times
// GDK_DPI_SCALE; -1 while nobody set one. Looked up in the GDK that the
// toolkit has loaded, so that building needs no GTK headers.
double TextResolution()
{
    using GetScreen = void* (*)();
    using GetResolution = double (*)(void* screen);
    static const auto screen = gtk::Find<GetScreen>("gdk_screen_get_default");
    static const auto resolution = gtk::Find<GetResolution>("gdk_screen_get_resolution");
    void* shown = screen ? screen() : nullptr;
    return shown && resolution ? resolution(shown) : -1.0;
}

} // namespace

bool HasDisplay()
{
    const wxAppConsole* app = wxAppConsole::GetInstance();
    return app && app->IsGUI();
}

DisplayScale GetDisplayScale()
{
    DisplayScale scale;
    if (!HasDisplay())
        return scale;
    if (wxDisplay::GetCount() > 0)
        scale.deviceScale = std::max(1.0, wxDisplay().GetScaleFactor());
    const double resolution = TextResolution();
    if (resolution > 0)
        scale.logicalDPI = std::max(1, int(std::lround(resolution)));
    else
        scale.logicalDPI = kPlainDPI;
    return scale;
}

double GetDeviceScale(const wxWindow* window)
{
    if (window && window->GetHandle())
        return std::max(1.0, window->GetContentScaleFactor());
    return GetDisplayScale().deviceScale;
}

int ToDevicePixels(int logical, double scale)
{
    if (logical <= 0)
        return 0;
    // A hair below a whole number is that number: 1.1 * 10 is 11.000000000000002.
    return int(std::ceil(logical * std::max(1.0, scale) - 1e-6));
}

wxSize ToDevicePixels(const wxSize& logical, double scale)
{
    return wxSize(ToDevicePixels(logical.x, scale), ToDevicePixels(logical.y, scale));
}
