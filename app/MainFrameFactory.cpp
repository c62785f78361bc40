#include "app/MainFrameFactory.h"

#include "resources/ResourceStore.h"

#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>

wxFrame* CreateMainFrame(Application&, const wxString& title)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, title);
    auto* panel = new wxPanel(frame);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->AddStretchSpacer();
    const wxBitmap& logo = ResourceStore::GetBitmap("head");
    if (logo.IsOk())
        sizer->Add(new wxStaticBitmap(panel, wxID_ANY, logo), 0, wxALIGN_CENTER);
    sizer->AddStretchSpacer();
    panel->SetSizer(sizer);
    // Without a window manager maximising does nothing: the frame covers
    // the display's client area itself.
    frame->SetSize(wxGetClientDisplayRect());
    return frame;
}
