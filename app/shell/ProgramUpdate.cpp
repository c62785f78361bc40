#include "app/shell/ProgramUpdate.h"

#include "app/shell/Application.h"
#include "app/shell/DownloadDialog.h"
#include "app/shell/DownloadLimits.h"
#include "foundation/MessageBox.h"
#include "foundation/PlatformHelpers.h"
#include "foundation/PlatformNames.h"
#include "foundation/ProgramStart.h"
#include "order/transfer/Url.h"
#include "resources/Mandant.h"
#include "resources/ResourceStore.h"
#include "resources/UpdateList.h"
#include "shop/UserPrefs.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/wfstream.h>
#include <wx/utils.h>

#include <unistd.h>

namespace {

WritableFolderTest& WritableTest()
{
    static WritableFolderTest test;
    return test;
}

bool IsWritableFolder(const wxString& folder)
{
    if (WritableTest())
        return WritableTest()(folder);
    return access(folder.utf8_str(), W_OK | X_OK) == 0;
}

} // namespace

std::unique_ptr<UpdateData> ReadUpdateEntry(const wxString& path, uint32_t clientId)
{
    if (!wxFileName::FileExists(path))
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
    std::vector<UpdateFileCheck> checks;
    for (const auto& file : entry.GetFiles()) {
        UpdateFileCheck check{file->GetDst(), UpdateFileState::kCurrent};
        const wxString path = file->GetTargetPath(installDir);
        if (!IsAllowedSource(file->GetSrc(), listAddress)) {
            check.state = UpdateFileState::kRefusedSource;
        } else if (path.empty()) {
            check.state = UpdateFileState::kOutside;
        } else if (!wxFileName::FileExists(path)) {
            check.state = UpdateFileState::kMissing;
        } else {
            bool same = false;
            if (installed) {
                for (const auto& old : installed->GetFiles())
                    same = same || file->IsSameAs(*old);
            }
            if (!same)
                check.state = UpdateFileState::kChanged;
        }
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
    return CheckForProgramUpdate(GetInstallDirectory());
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
                      check.state == UpdateFileState::kOutside;
            needed = needed || check.state != UpdateFileState::kCurrent;
        }
    }
    if (!entry || refused || !needed) {
        wxRemoveFile(listPath);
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
    wxRemoveFile(listPath);
    return wxString();
}

bool LaunchUpdater(const wxString& listPath)
{
    return LaunchUpdater(listPath, GetInstallDirectory());
}

bool LaunchUpdater(const wxString& listPath, const wxString& installDir)
{
    // A folder of its own, which no other user can swap the copies in.
    const wxString target = CreateUniqueTempDirectory("vellora-update-");
    if (installDir.empty() || target.empty())
        return false;
    for (const char* program : {"VelloraUpdater", "VelloraSetup"}) {
        if (!CopyFileOverwrite(installDir + program, target + program))
            return false;
    }
    wxArrayString commandLine;
    commandLine.Add(target + "VelloraSetup");
    commandLine.Add(listPath);
    commandLine.Add(installDir);
    return RunProgram(commandLine, false) == 0;
}
