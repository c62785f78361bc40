#include "updater/UpdaterApp.h"

#include "foundation/FileErrorTexts.h"
#include "foundation/Logging.h"
#include "foundation/PlatformNames.h"
#include "foundation/ProgramVersion.h"
#include "foundation/SafeFileWriter.h"
#include "foundation/UTF8.h"
#include "foundation/XMLWriter.h"
#include "foundation/platform/FileSystem.h"
#include "foundation/platform/FolderLock.h"
#include "foundation/platform/Paths.h"
#include "order/transfer/TransferSetup.h"
#include "resources/ResourceStore.h"
#include "resources/UpdateList.h"
#include "updater/UpdateDialog.h"

#include <wx/cmdline.h>
#include <wx/filefn.h>
#include <wx/utils.h>
#include <wx/wfstream.h>

#include <vector>

namespace {

// The entry for this client and platform of the list at `path`, or null when
// the file does not open, does not parse or holds none.
std::unique_ptr<UpdateData> ReadEntry(const wxString& path, uint32_t mandantId)
{
    if (!IsRegularFile(ToUTF8(path)))
        return nullptr;
    wxFFileInputStream stream(path);
    if (!stream.IsOk())
        return nullptr;
    std::unique_ptr<UpdateDataList> list = ReadUpdateList(stream, mandantId);
    return TakeUpdateData(list.get(), mandantId, GetCurrentPlatform());
}

wxString InstalledListPath(const wxString& installDir)
{
    return wxString::FromUTF8(ResolvePath(
        ToUTF8(installDir), ToUTF8(ResourceStore::GetFileName(ResourceStore::kUpdateListFile))));
}

wxString InstalledListFailureText(int error, const wxString& installDir)
{
    wxString folder = installDir;
    if (folder.length() > 1 && folder.EndsWith("/"))
        folder.RemoveLast();
    wxString cause = WriteFailureText(error, folder);
    if (cause.empty())
        cause = wxString::Format(L"Die Datei %s kann nicht gespeichert werden.",
                                 InstalledListPath(installDir));
    return cause + L"\r\nDie Dateien des Updates sind installiert, aber die Liste der "
                   L"installierten Dateien konnte nicht gespeichert werden: Das Update ist "
                   L"nicht abgeschlossen.";
}

// Removes what a run killed midway left in the installation: the hidden
// temporary copies of the files the lists name and of "update.xml" (each
// as large as the file; a program's copy is tens of MB).
void TidyInstallation(const wxString& listPath, const wxString& installDir)
{
    const Mandant* mandant = ResourceStore::GetMandant();
    const uint32_t id = mandant ? mandant->GetId() : 0;
    const wxString installedList = InstalledListPath(installDir);
    std::vector<wxString> targets = {installedList};
    for (const wxString& list : {installedList, listPath}) {
        const std::unique_ptr<UpdateData> entry = ReadEntry(list, id);
        if (!entry)
            continue;
        for (const auto& file : entry->GetFiles()) {
            const wxString target = file->GetTargetPath(installDir);
            if (!target.empty())
                targets.push_back(target);
        }
    }
    for (const wxString& target : targets)
        SafeFileWriter::TidyInterrupted(target, wxString());
}

} // namespace

bool UpdaterApp::OnInit()
{
    SetAppName("Vellora-Update");
    InitLogging("UpdaterApp.log");
    if (!wxApp::OnInit())
        return false;
    status_ = Update(listFile_, installDir_) ? 0 : 1;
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
    const wxString listPath = wxString::FromUTF8(ResolvePath(ToUTF8(folder), ToUTF8(listFile)));
    // Two updaters of one installation take turns: only one alone tidies
    // what a killed run left, which another's files would look like.
    FolderLock lock(folder);
    if (lock.TryExclusive()) {
        RemoveAbandonedDownloads();
        TidyInstallation(listPath, folder);
    }
    lock.Share();
    wxMilliSleep(1000);
    bool complete = false;
    bool nothingToDo = false;
    if (std::unique_ptr<UpdateData> result = RunUpdate(listPath, folder, &nothingToDo)) {
        int error = 0;
        complete = WriteInstalledList(*result, folder, &error);
        // Every file is in place, but the installation does not know it:
        // the update is not complete, and the customer is told why.
        if (!complete)
            ShowUpdaterMessage(InstalledListFailureText(error, folder));
    }
    RemoveFile(ToUTF8(listPath));
    // Nothing to do leaves "update.xml" as it is, which already lists every
    // file in place: the installation is as complete as after an update.
    return complete || nothingToDo;
}

std::unique_ptr<UpdateData> UpdaterApp::RunUpdate(const wxString& listFile,
                                                  const wxString& installDir, bool* nothingToDo)
{
    if (nothingToDo)
        *nothingToDo = false;
    const Mandant* mandant = ResourceStore::GetMandant();
    const uint32_t id = mandant ? mandant->GetId() : 0;
    std::unique_ptr<UpdateData> installedEntry = ReadEntry(InstalledListPath(installDir), id);
    std::unique_ptr<UpdateData> newEntry = ReadEntry(listFile, id);
    if (!newEntry) {
        ShowUpdaterMessage("Keine Updates gefunden.");
        return nullptr;
    }
    UpdateDialog dialog(newEntry.get(), installedEntry.get(), installDir, nullptr, wxID_ANY,
                        wxTheApp ? wxTheApp->GetAppDisplayName() : wxString("Vellora-Update"));
    dialog.GetEventHandler()->QueueEvent(
        new wxCommandEvent(wxEVT_BUTTON, UpdateDialog::kStartId));
    if (dialog.ShowModal() != UpdateDialog::kStartId) {
        if (nothingToDo)
            *nothingToDo = dialog.FoundNothingToDo();
        return nullptr;
    }
    return dialog.TakeResultEntry();
}

bool UpdaterApp::WriteInstalledList(const UpdateData& entry, const wxString& installDir,
                                    int* error)
{
    SafeFileWriter file(InstalledListPath(installDir));
    bool ok = file.IsOk();
    if (ok) {
        XMLWriter writer(file.GetStream());
        const wxString ns = GetUpdateListNamespace();
        const XMLAttribute attributes[] = {{L"xmlns", ns.wc_str()}, {nullptr, nullptr}};
        writer.StartElement(L"Updates", attributes);
        ok = entry.WriteXML(writer);
        writer.EndElement(L"Updates");
    }
    ok = ok && file.IsOk() && file.Commit();
    if (error)
        *error = ok ? 0 : file.GetErrorNumber();
    return ok;
}
