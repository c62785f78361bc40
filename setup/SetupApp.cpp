// The setup launcher's application object: takes the update list and the
// installation folder from the command line. Starting the updater and the
// designer comes with the update chain.

#include <wx/app.h>
#include <wx/cmdline.h>

class SetupApp : public wxApp {
public:
    void OnInitCmdLine(wxCmdLineParser& parser) override
    {
        wxApp::OnInitCmdLine(parser);
        parser.AddParam("Konfigurationsdatei");
        parser.AddParam("Vellora-Installationsverzeichnis");
    }

    bool OnInit() override
    {
        SetAppName("Vellora-Setup");
        if (!wxApp::OnInit())
            return false;
        return false; // nothing to launch yet: end at once
    }
};

wxIMPLEMENT_APP(SetupApp);
