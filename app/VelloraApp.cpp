// The designer's application object. It opens the main frame; the start-up
// sequence (client data, preferences, server refresh) joins it step by step.

#include "render/ImageLoading.h"

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

class VelloraApp : public wxApp {
public:
    bool OnInit() override
    {
        if (!wxApp::OnInit())
            return false;
        SetAppName("Vellora-Designer");
        InstallImageHandlers();

        auto* frame = new wxFrame(nullptr, wxID_ANY, "Vellora", wxDefaultPosition,
                                  wxSize(1024, 768));
        auto* panel = new wxPanel(frame);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->AddStretchSpacer();
        sizer->Add(new wxStaticText(panel, wxID_ANY, "Vellora"), 0, wxALIGN_CENTER);
        sizer->AddStretchSpacer();
        panel->SetSizer(sizer);
        frame->Show();
        return true;
    }
};

wxIMPLEMENT_APP(VelloraApp);
