// The updater's application object. Started by the setup launcher with the
// update list the designer wrote and the installation directory; it installs
// every file of the list's entry for this client and platform that is not
// installed in the same version, rewrites "update.xml" and deletes the list
// file. All the work happens in OnInit, which answers false: the program
// never enters a main loop and always ends with status 255.
//
// The installation directory is the argument, never the program's own
// folder (the updater runs from a temporary copy), and no working folder is
// changed: relative names are resolved against the installation directory.
#pragma once

#include "resources/UpdateData.h"

#include <wx/app.h>
#include <wx/string.h>

#include <memory>

class wxCmdLineParser;

class UpdaterApp : public wxApp {
public:
    bool OnInit() override;
    int OnExit() override;
    void OnInitCmdLine(wxCmdLineParser& parser) override;
    bool OnCmdLineParsed(wxCmdLineParser& parser) override;

    // One whole run after the command line: points the client configuration
    // at `installDir`, starts the network layer and, when the configuration
    // is valid, waits a second, runs the dialog, writes "update.xml" on
    // success and deletes the list file. An invalid configuration leaves
    // everything as it was.
    static void Update(const wxString& listFile, const wxString& installDir);

    // Shows the dialog for the list file's entry; the entry of everything in
    // place, or null after a failure, a cancel or when there was nothing to
    // do (the message boxes are shown here and in the dialog).
    static std::unique_ptr<UpdateData> RunUpdate(const wxString& listFile,
                                                 const wxString& installDir);

    // Writes `entry` as the whole new "update.xml" of `installDir` through a
    // safe save. False when it could not be written (the old file stays).
    static bool WriteInstalledList(const UpdateData& entry, const wxString& installDir);

    wxString listFile;
    wxString installDir;
};
