#include "app/MainFrameFactory.h"

#include "app/MainWindow.h"
#include "app/RunOrder.h"
#include "shell/Application.h"

wxFrame* CreateMainFrame(Application& app, const wxString& title)
{
    auto* frame = new MainWindow(app.GetSkin(), app.GetDocumentManager(), title);
    app.SetMainWindow(frame);
    frame->SetOrderRunner([](wxWindow* parent) { RunOrder(parent); });
    // Without a window manager maximising does nothing: the frame covers
    // the display's client area itself.
    frame->SetSize(wxGetClientDisplayRect());
    return frame;
}
