// The updater's application object. Started by the setup launcher with the
// update list the designer wrote and the installation directory; it installs
// every file of the list's entry for this client and platform that is not
// installed in the same version, rewrites "update.xml" and deletes the list
// file. All the work happens in OnInit; the program never enters a main
// loop. It ends with status 0 when every file of the list is in place and
// "update.xml" lists them: after a complete update, and when every file was
// installed in the same version already ("Keine Updates gefunden!", nothing
// to do). It ends with 1 after any other run (a list without an entry for
// this installation, a failed or refused file, a cancel, an invalid client
// configuration) and with 255 when the command line does not parse, so that
// a script can tell success from failure.
//
// The installation directory is the argument, never the program's own
// folder (the updater runs from a temporary copy), and no working folder is
// changed: relative names are resolved against the installation directory.
#pragma once

#include "updater/UpdateRunListener.h"

#include <wx/app.h>
#include <wx/string.h>

class wxCmdLineParser;

class UpdaterApp : public wxApp {
public:
    bool OnInit() override;
    // The run's status, without a main loop.
    int OnRun() override;
    int OnExit() override;
    void OnInitCmdLine(wxCmdLineParser& parser) override;
    bool OnCmdLineParsed(wxCmdLineParser& parser) override;

    // One whole run after the command line: points the client configuration
    // at `installDir` and starts the network layer; when the configuration
    // is valid, waits a second (the designer that started the chain ends)
    // and runs the dialog over an UpdateRun, which tidies what a killed run
    // left, installs the list and deletes the list file. An invalid
    // configuration leaves everything as it was. True when every file is in
    // place and "update.xml" lists them: it was written, or there was
    // nothing to do.
    static bool Update(const wxString& listFile, const wxString& installDir);

    // Shows the dialog over a run of the list file (absolute) into
    // `installDir` (ending with '/'); how the run ended. The message boxes
    // are shown by the dialog.
    static UpdateResult RunUpdate(const wxString& listFile, const wxString& installDir);

private:
    wxString listFile_;
    wxString installDir_;
    int status_ = 1;
};
