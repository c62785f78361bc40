#include "tests/support/WindowPicture.h"

#include "tests/support/EventPump.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>
#include <wx/window.h>

#include <dlfcn.h>

namespace {

// GTK's own painting of a widget and its children into a cairo context. It is
// looked up in the toolkit library wx has loaded, so the tests need no GTK
// headers; wx's windows answer it with their paint handlers.
using DrawWidgetFunction = void (*)(void* widget, void* cairo);

DrawWidgetFunction DrawWidget()
{
    static const auto draw =
        reinterpret_cast<DrawWidgetFunction>(dlsym(RTLD_DEFAULT, "gtk_widget_draw"));
    return draw;
}

} // namespace

wxImage PaintWindows(wxWindow& bottom, const std::vector<wxWindow*>& above)
{
    const DrawWidgetFunction draw = DrawWidget();
    if (!draw || !bottom.IsShownOnScreen())
        return wxImage();
    PumpPendingEvents(); // sizes and positions queued so far

    wxBitmap picture(bottom.GetSize(), 24);
    {
        wxMemoryDC dc(picture);
        wxGraphicsContext* context = dc.GetGraphicsContext();
        if (!context || !context->GetNativeContext())
            return wxImage();
        const wxPoint origin = bottom.GetScreenPosition();
        std::vector<wxWindow*> windows{&bottom};
        windows.insert(windows.end(), above.begin(), above.end());
        for (wxWindow* window : windows) {
            const wxPoint at = window->GetScreenPosition() - origin;
            const wxSize size = window->GetSize();
            context->PushState();
            context->Translate(at.x, at.y);
            // The display clips each window to its own area; the toolkit's
            // drawing does not (a part of a window still being laid out may
            // lie outside it, and would land on the window below).
            context->Clip(0, 0, size.x, size.y);
            draw(window->GetHandle(), context->GetNativeContext());
            context->PopState();
        }
    }
    return picture.ConvertToImage();
}

wxImage PaintWindow(wxWindow& window)
{
    return PaintWindows(window, {});
}

bool SaveWindowPicture(wxWindow& window, const wxString& file)
{
    const wxImage picture = PaintWindow(window);
    return picture.IsOk() && picture.SaveFile(file, wxBITMAP_TYPE_PNG);
}
