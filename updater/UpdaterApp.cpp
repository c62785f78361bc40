/*
 * Runs one update during start-up and turns its outcome into the exit status. wxApp::OnInit parses
 * the command line through the two overrides below, which store the arguments passed on to Update.
 * Update prepares configuration and network, then RunUpdate leaves the work to a modal dialog,
 * whose result travels back through status_ to OnRun.
 */
#include "updater/UpdaterApp.h"

#include "foundation/Logging.h"
#include "foundation/ProgramVersion.h"
#include "foundation/UTF8.h"
#include "foundation/platform/FileSystem.h"
#include "foundation/platform/Paths.h"
#include "transfer/TransferSetup.h"
#include "resources/ResourceStore.h"
#include "updater/UpdateDialog.h"

#include <wx/cmdline.h>
#include <wx/filefn.h>
#include <wx/utils.h>

bool UpdaterApp::OnInit()
{
    SetAppName("Vellora-Update");
    InitLogging("UpdaterApp.log");
    if (!wxApp::OnInit())
        return false;
    status_ = Update(listFile_, installDir_) ? 0 : 1;
    // True even after a failed update: on false wxWidgets would skip OnRun and OnExit, losing the
    // status and the network shutdown.
    return true;
}

int UpdaterApp::OnRun()
{
    return status_;
}

int UpdaterApp::OnExit()
{
    ShutdownNetwork();
    return 0;
}

void UpdaterApp::OnInitCmdLine(wxCmdLineParser& parser)
{
    wxApp::OnInitCmdLine(parser);
    parser.AddParam("Konfigurationsdatei");
    parser.AddParam("Vellora-Installationsverzeichnis");
    parser.SetLogo(wxString::Format("Vellora-Updater %s", GetVersionText()));
}

bool UpdaterApp::OnCmdLineParsed(wxCmdLineParser& parser)
{
    // Indexes follow the AddParam order; both parameters are mandatory by default, so the parser
    // has already rejected a missing one.
    listFile_ = parser.GetParam(0);
    installDir_ = parser.GetParam(1);
    return wxApp::OnCmdLineParsed(parser);
}

bool UpdaterApp::Update(const wxString& listFile, const wxString& installDir)
{
    wxString folder = wxString::FromUTF8(NormalizePath(ToUTF8(installDir)));
    if (!folder.EndsWith("/"))
        folder += "/";
    ResourceStore::SetInstallDirectory(folder);
    InitNetwork();
    if (!ResourceStore::IsValid())
        return false;
    wxMilliSleep(1000);
    const wxString listPath = wxString::FromUTF8(ResolvePath(ToUTF8(folder), ToUTF8(listFile)));
    const UpdateResult result = RunUpdate(listPath, folder);
    // The run deletes the list at its end; a dialog closed before the run
    // began has none, and the list goes all the same.
    RemoveFile(ToUTF8(listPath));
    return IsUpdateInPlace(result);
}

UpdateResult UpdaterApp::RunUpdate(const wxString& listFile, const wxString& installDir)
{
    UpdateDialog dialog(listFile, installDir, nullptr, wxID_ANY,
                        wxTheApp ? wxTheApp->GetAppDisplayName() : wxString("Vellora-Update"));
    // Queued before ShowModal blocks, the event is handled once the modal loop runs, so the update
    // starts without a click. QueueEvent takes ownership of it.
    dialog.GetEventHandler()->QueueEvent(
        new wxCommandEvent(wxEVT_BUTTON, UpdateDialog::kStartId));
    dialog.ShowModal();
    return dialog.GetResult();
}
