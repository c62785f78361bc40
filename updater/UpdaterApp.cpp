// The updater's application object: takes the update list and the
// installation folder from the command line. Installing comes with the
// update-list model.

#include <wx/app.h>
#include <wx/cmdline.h>

class UpdaterApp : public wxApp {
public:
    void OnInitCmdLine(wxCmdLineParser& parser) override
    {
        wxApp::OnInitCmdLine(parser);
        parser.AddParam("Konfigurationsdatei");
        parser.AddParam("Vellora-Installationsverzeichnis");
    }

    bool OnInit() override
    {
        SetAppName("Vellora-Updater");
        if (!wxApp::OnInit())
            return false;
        return false; // nothing to install yet: end at once
    }
};

wxIMPLEMENT_APP(UpdaterApp);
