/*
 * Decides whether this installation needs an update and starts the programs that carry it out. The
 * check downloads the client's list, compares its entry with the installed one and with the files
 * on disk, and returns the list's path only if the update is mandatory or the user agrees. The
 * caller passes that path to LaunchUpdater, which copies the two programs into a private folder
 * and starts the launcher there. RemoveEndedUpdateFolders later finds such folders by the same
 * name prefix.
 */
#include "shell/ProgramUpdate.h"

#include "shell/Application.h"
#include "shell/DownloadDialog.h"
#include "shell/DownloadLimits.h"
#include "foundation/MessageBox.h"
#include "foundation/ProgramStart.h"
#include "foundation/UTF8.h"
#include "foundation/platform/FileCopy.h"
#include "foundation/platform/FileSystem.h"
#include "foundation/platform/InstallFolder.h"
#include "foundation/platform/RunFolder.h"
#include "transfer/Url.h"
#include "resources/Mandant.h"
#include "resources/ResourceStore.h"
#include "resources/UpdateCheck.h"
#include "resources/UpdateList.h"
#include "shop/UserPrefs.h"

#include <wx/filefn.h>
#include <wx/utils.h>

#include <algorithm>
#include <vector>

namespace {

// The private folders LaunchUpdater makes in the temporary folder.
const char kUpdateFolderPrefix[] = "vellora-update-";

// A static inside the function is built on first use, so it does not depend on the initialisation
// order of other files.
WritableFolderTest& WritableTest()
{
    static WritableFolderTest test;
    return test;
}

bool IsWritableFolder(const wxString& folder)
{
    if (WritableTest())
        return WritableTest()(folder);
    return CanWriteInFolder(ToUTF8(folder));
}

} // namespace

void SetWritableFolderTestForTesting(WritableFolderTest test)
{
    WritableTest() = std::move(test);
}

wxString CheckForProgramUpdate()
{
    return CheckForProgramUpdate(wxString::FromUTF8(GetInstallDirectory()));
}

// The returned list file is left to the caller; once the list has been read, every path that
// returns an empty string removes it first.
wxString CheckForProgramUpdate(const wxString& installDir)
{
    const Mandant* client = ResourceStore::GetMandant();
    if (installDir.empty() || !client || !IsWritableFolder(installDir))
        return wxString();
    const wxString address = client->GetUpdateURL();
    // The address is its own reference here, and further down it is the reference for each source
    // the list names.
    if (!IsAllowedSource(address, address))
        return wxString();
    wxString listPath;
    {
        // The block destroys the dialog before the list is judged and the user is asked; only the
        // path outlives it.
        DownloadDialog dialog(Url(address), wxString(), wxString(), nullptr,
                              wxTheApp ? wxTheApp->GetAppDisplayName() : wxString(),
                              kListDownloadLimit);
        if (dialog.ShowModal() != wxID_OK)
            return wxString();
        listPath = dialog.GetFileName();
    }
    Application* app = GetApplication();
    // Set before the list is judged, so a refused, needless or declined update counts as a check
    // too, while a failed download has already returned and leaves the old time.
    if (UserPrefs* prefs = app ? app->GetUserPrefs() : nullptr)
        prefs->lastUpdate = static_cast<int32_t>(wxGetLocalTime());

    const std::unique_ptr<UpdateData> installed = ReadUpdateEntry(
        installDir + ResourceStore::GetFileName(ResourceStore::kUpdateListFile), client->GetId());
    const std::unique_ptr<UpdateData> entry = ReadUpdateEntry(listPath, client->GetId());
    bool refused = false;
    // Without an installed entry for this client the update is needed even if each file on disk is
    // current.
    bool needed = entry && !installed;
    if (entry) {
        // The updater judges the files by the same check: a list it would
        // refuse must not end the designer for nothing on every due check.
        const std::vector<UpdateFileCheck> checks = CheckUpdateFiles(
            *entry, installed.get(), installDir,
            [&address](const wxString& src) { return IsAllowedSource(src, address); });
        // One refused target or source rejects the whole list, whatever the state of its other
        // files.
        refused = HasRefusedTarget(checks) || HasRefusedSource(checks);
        needed = needed || std::any_of(checks.begin(), checks.end(), [](const UpdateFileCheck& c) {
                     return c.state != UpdateFileState::kCurrent;
                 });
    }
    // Covers a list without an entry for this client, a refused one and one whose files are all
    // current.
    if (!entry || refused || !needed) {
        RemoveFile(ToUTF8(listPath));
        return wxString();
    }
    if (entry->IsMandatory())
        return listPath;
    // The description is passed as an argument, so a percent sign in it is not read as a format.
    const wxString question = wxString::Format(
        L"Es gibt eine neue Programmversion. Aktualisieren Sie jetzt!\r\nSo erhalten Sie "
        L"kostenlos noch mehr Funktionen (dauert nur wenige Sekunden)!\r\n\r\n%s",
        entry->GetDescription());
    if (ShowMessageBox(question, wxString(), wxYES_NO | wxICON_QUESTION, nullptr) == wxYES)
        return listPath;
    RemoveFile(ToUTF8(listPath));
    return wxString();
}

bool LaunchUpdater(const wxString& listPath)
{
    return LaunchUpdater(listPath, wxString::FromUTF8(GetInstallDirectory()));
}

// installDir must end with a slash, because the program names are appended to it directly.
bool LaunchUpdater(const wxString& listPath, const wxString& installDir)
{
    if (installDir.empty())
        return false;
    // A folder of its own, which no other user can swap the copies in, and
    // which no other designer's start takes for an ended chain's while the
    // copies are made or the chain runs: its claim passes to the setup
    // launcher and the updater.
    std::unique_ptr<RunFolder> folder = RunFolder::Create(kUpdateFolderPrefix);
    if (!folder)
        return false;
    const wxString target = folder->GetPath();
    for (const char* program : {"VelloraUpdater", "VelloraSetup"}) {
        // Returning here drops the RunFolder object, and the folder goes with it.
        if (!CopyFileOverwrite(ToUTF8(installDir + program), ToUTF8(target + program)))
            return false;
    }
    wxArrayString commandLine;
    commandLine.Add(target + "VelloraSetup");
    commandLine.Add(listPath);
    commandLine.Add(installDir);
    // The launcher is started inside HandOver so that it can take over the folder's claim; a
    // result other than 0 counts as not started.
    return folder->HandOver([&commandLine] { return RunProgram(commandLine, false) == 0; });
}

void RemoveEndedUpdateFolders()
{
    RunFolder::RemoveLeftovers(kUpdateFolderPrefix);
}
