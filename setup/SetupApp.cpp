// The setup launcher, the first program of the update chain. The designer
// copies it and the updater into a private temporary folder and starts it
// with the update list and the installation directory, handing over the
// folder's claim (RunFolder); it runs the updater beside it with the same
// two arguments, waits for it, lets go of the claim, then starts the
// designer of the installation again and ends. It has no window, reads no
// configuration, writes no file and changes no working folder. It ends with
// the updater's status (0 after a complete update or when there was nothing
// to do), 1 when the updater did not start, and 255 when its own command
// line does not parse.
//
// A console application: it must also start where no display is open.

#include "foundation/Logging.h"
#include "foundation/ProgramStart.h"
#include "foundation/ProgramVersion.h"
#include "foundation/platform/InstallFolder.h"
#include "foundation/platform/RunFolder.h"

#include <wx/app.h>
#include <wx/cmdline.h>

class SetupApp : public wxAppConsole {
public:
    bool OnInit() override
    {
        SetAppName("Vellora-Setup");
        const wxString ownDir = wxString::FromUTF8(GetInstallDirectory());
        InitLogging("SetupApp.log");
        if (!wxAppConsole::OnInit())
            return false;

        // Without an updater the designer starts at once, and nobody is
        // there to tell when it does not start: the designer starts
        // whatever happened; only the status tells.
        wxArrayString updater;
        updater.Add(ownDir + "VelloraUpdater");
        updater.Add(listFile);
        updater.Add(installDir);
        if (!ownDir.empty() && RunProgram(updater, true, &status_) != 0)
            status_ = 1;

        // The designer's start removes this folder once its chain has
        // ended: the claim the designer handed over goes with the updater
        // and here, and the restarted designer must not inherit it.
        if (!ownDir.empty())
            RunFolder::LetGoOfInherited(ownDir);
        wxString designer = installDir;
        if (!designer.EndsWith("/"))
            designer += "/";
        ShellOpen(designer + "Vellora", false);
        return true;
    }

    // The updater's status, without a main loop.
    int OnRun() override { return status_; }

    void OnInitCmdLine(wxCmdLineParser& parser) override
    {
        wxAppConsole::OnInitCmdLine(parser);
        parser.AddParam("Konfigurationsdatei");
        parser.AddParam("Vellora-Installationsverzeichnis");
        parser.SetLogo(wxString::Format("Vellora-Updater %s", GetVersionText()));
    }

    bool OnCmdLineParsed(wxCmdLineParser& parser) override
    {
        listFile = parser.GetParam(0);
        installDir = parser.GetParam(1);
        return wxAppConsole::OnCmdLineParsed(parser);
    }

private:
    wxString listFile;
    wxString installDir;
    int status_ = 1;
};

wxIMPLEMENT_APP_CONSOLE(SetupApp);
