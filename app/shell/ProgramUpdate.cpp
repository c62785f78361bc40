#include "app/shell/ProgramUpdate.h"

#include "app/shell/Application.h"
#include "app/shell/DownloadDialog.h"
#include "app/shell/DownloadLimits.h"
#include "foundation/MessageBox.h"
#include "foundation/PlatformNames.h"
#include "foundation/ProgramStart.h"
#include "foundation/UTF8.h"
#include "foundation/platform/FileCopy.h"
#include "foundation/platform/FileSystem.h"
#include "foundation/platform/InstallFolder.h"
#include "foundation/platform/RunFolder.h"
#include "order/transfer/Url.h"
#include "resources/Mandant.h"
#include "resources/ResourceStore.h"
#include "resources/UpdateList.h"
#include "shop/UserPrefs.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/wfstream.h>
#include <wx/utils.h>

namespace {

// The private folders LaunchUpdater makes in the temporary folder.
const char kUpdateFolderPrefix[] = "vellora-update-";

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

std::unique_ptr<UpdateData> ReadUpdateEntry(const wxString& path, uint32_t clientId)
{
    if (!IsRegularFile(ToUTF8(path)))
        return nullptr;
    wxFileInputStream stream(path);
    if (!stream.IsOk())
        return nullptr;
    std::unique_ptr<UpdateDataList> list = ReadUpdateList(stream, clientId);
    return TakeUpdateData(list.get(), clientId, GetCurrentPlatform());
}

std::vector<UpdateFileCheck> CheckUpdateFiles(const UpdateData& entry,
                                              const UpdateData* installed,
                                              const wxString& installDir,
                                              const wxString& listAddress)
{
    // The updater places the files by the same rule: a list it would refuse
    // must not end the designer for nothing on every due check.
    const std::vector<wxString> targets = entry.GetTargetPaths(installDir);
    std::vector<UpdateFileCheck> checks;
    for (size_t i = 0; i < targets.size(); ++i) {
        const UpdateFile& file = *entry.GetFiles()[i];
        UpdateFileCheck check{file.GetDst(), UpdateFileState::kCurrent};
        if (!IsAllowedSource(file.GetSrc(), listAddress))
            check.state = UpdateFileState::kRefusedSource;
        else if (targets[i].empty())
            check.state = UpdateFileState::kRefusedTarget;
        else if (!IsRegularFile(ToUTF8(targets[i])))
            check.state = UpdateFileState::kMissing;
        else if (!installed || !installed->HasInstalled(file, targets[i]))
            check.state = UpdateFileState::kChanged;
        checks.push_back(check);
    }
    return checks;
}

void SetWritableFolderTestForTesting(WritableFolderTest test)
{
    WritableTest() = std::move(test);
}

wxString CheckForProgramUpdate()
{
    return CheckForProgramUpdate(wxString::FromUTF8(GetInstallDirectory()));
}

wxString CheckForProgramUpdate(const wxString& installDir)
{
    const Mandant* client = ResourceStore::GetMandant();
    if (installDir.empty() || !client || !IsWritableFolder(installDir))
        return wxString();
    const wxString address = client->GetUpdateURL();
    if (!IsAllowedSource(address, address))
        return wxString();
    wxString listPath;
    {
        DownloadDialog dialog(Url(address), wxString(), wxString(), nullptr,
                              wxTheApp ? wxTheApp->GetAppDisplayName() : wxString(),
                              kListDownloadLimit);
        if (dialog.ShowModal() != wxID_OK)
            return wxString();
        listPath = dialog.GetFileName();
    }
    Application* app = GetApplication();
    if (UserPrefs* prefs = app ? app->GetUserPrefs() : nullptr)
        prefs->lastUpdate = static_cast<int32_t>(wxGetLocalTime());

    const std::unique_ptr<UpdateData> installed = ReadUpdateEntry(
        installDir + ResourceStore::GetFileName(ResourceStore::kUpdateListFile), client->GetId());
    const std::unique_ptr<UpdateData> entry = ReadUpdateEntry(listPath, client->GetId());
    bool refused = false;
    bool needed = entry && !installed;
    if (entry) {
        for (const UpdateFileCheck& check :
             CheckUpdateFiles(*entry, installed.get(), installDir, address)) {
            refused = refused || check.state == UpdateFileState::kRefusedSource ||
                      check.state == UpdateFileState::kRefusedTarget;
            needed = needed || check.state != UpdateFileState::kCurrent;
        }
    }
    if (!entry || refused || !needed) {
        RemoveFile(ToUTF8(listPath));
        return wxString();
    }
    if (entry->IsMandatory())
        return listPath;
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
        if (!CopyFileOverwrite(ToUTF8(installDir + program), ToUTF8(target + program)))
            return false;
    }
    wxArrayString commandLine;
    commandLine.Add(target + "VelloraSetup");
    commandLine.Add(listPath);
    commandLine.Add(installDir);
    return folder->HandOver([&commandLine] { return RunProgram(commandLine, false) == 0; });
}

void RemoveEndedUpdateFolders()
{
    RunFolder::RemoveLeftovers(kUpdateFolderPrefix);
}
