#include "app/DesignerStartUp.h"

#include "app/DesignerDocManager.h"
#include "app/MainFrameFactory.h"
#include "shell/Application.h"
#include "shell/ProgramUpdate.h"
#include "shell/RefreshTimeBound.h"
#include "shell/ServerRefresh.h"
#include "dialogs/PageCountQuestion.h"
#include "spelling/SpellCheckerInstance.h"
#include "document/BookDocument.h"
#include "document/DummyView.h"
#include "foundation/FileErrorTexts.h"
#include "foundation/MessageBox.h"
#include "foundation/ProgramEvents.h"
#include "foundation/ProgramStart.h"
#include "foundation/UTF8.h"
#include "foundation/platform/AvailableMemory.h"
#include "foundation/platform/FileSystem.h"
#include "foundation/platform/InstanceLock.h"
#include "foundation/platform/UserFolders.h"
#include "order/OrderExport.h"
#include "transfer/TransferSetup.h"
#include "products/RegisterWorkModes.h"
#include "render/ImageLoading.h"
#include "render/ImageMemory.h"
#include "render/PreshrinkImageProxyFactory.h"
#include "resources/Mandant.h"
#include "resources/ResourceStore.h"
#include "resources/TemplateCatalogue.h"
#include "shop/PriceListStore.h"
#include "shop/UserPrefs.h"
#include "shop/UserPrefsStore.h"

#include <wx/dir.h>
#include <wx/docview.h>
#include <wx/filefn.h>
#include <wx/filehistory.h>
#include <wx/frame.h>

#include <algorithm>
#include <cerrno>

namespace {

constexpr uint64_t kMinimumMemoryMiB = 128;
constexpr unsigned kMaximumImageBudgetMiB = 640;

void ShowStartUpError(const wxString& text, long icon)
{
    ShowMessageBox(text, wxString(), wxOK | icon, nullptr);
}

// Why the designer cannot tell whether it runs twice on the profile in
// `folder`, and what the customer should do about it.
wxString CannotClaimText(int error, const wxString& folder)
{
    wxString cause = WriteFailureText(error, folder);
    if (cause.empty())
        cause = wxString::Format(L"Im Ordner %s kann der Designer nicht vermerken, dass er läuft.",
                                 folder);
    return cause + L"\r\nDer Designer kann deshalb nicht erkennen, ob er bereits läuft. Bitte "
                   L"starten Sie ihn nur einmal: Zwei Designer mit denselben Einstellungen "
                   L"würden ihre Änderungen gegenseitig überschreiben.";
}

} // namespace

bool CheckAvailableMemory(Application& app)
{
    const uint64_t available = ReadAvailableMemory();
    if (available < (kMinimumMemoryMiB << 20)) {
        ShowStartUpError(
            wxString::Format(L"Nicht genügend freier Hauptspeicher zum Starten der "
                             L"Anwendung.\r\nBitte stellen Sie sicher, dass mindestens %lu MB "
                             L"verfügbar sind.",
                             static_cast<unsigned long>(kMinimumMemoryMiB)),
            wxICON_ERROR);
        return false;
    }
    app.SetImageMemoryBudget(
        unsigned(std::min<uint64_t>(available >> 20, kMaximumImageBudgetMiB)));
    return true;
}

std::unique_ptr<InstanceLock> ClaimProfile()
{
    // The lock file lies in the profile itself: designers of other users,
    // or of another XDG_DATA_HOME, run side by side.
    const wxString folder = GetUserDataFolder();
    auto lock = std::make_unique<InstanceLock>(folder + L"designer.lock");
    switch (lock->GetState()) {
    case InstanceLock::State::kHeld:
        // Nothing to say when the lock file could not be made (a read-only
        // or full profile): the folder's lock keeps the rule, and the
        // preferences' first failed save says the folder's trouble, once.
        // Something else under its name is said where that save will not
        // speak of the folder.
        if (lock->IsLockFileRefused() && CanWriteInFolder(ToUTF8(folder)) &&
            HasRoomForAFile(ToUTF8(folder)))
            ShowStartUpError(
                wxString::Format(L"Im Ordner %s gibt es unter dem Namen \"designer.lock\" etwas "
                                 L"anderes als eine Datei. Der Designer sperrt deshalb den Ordner "
                                 L"selbst, damit er nur einmal läuft.\r\nBitte entfernen Sie "
                                 L"\"designer.lock\" aus diesem Ordner.",
                                 folder),
                wxICON_WARNING);
        break;
    case InstanceLock::State::kHeldElsewhere:
        ShowStartUpError(L"Der Designer läuft bereits. Bitte arbeiten Sie in dem geöffneten "
                         L"Fenster weiter.\r\nZwei Designer mit denselben Einstellungen würden "
                         L"ihre Änderungen gegenseitig überschreiben.",
                         wxICON_INFORMATION);
        return nullptr;
    case InstanceLock::State::kUnavailable:
        // A folder that could not be made is said by CheckUserDataFolder:
        // nothing of the profile is kept then, so nothing can be lost.
        if (lock->GetErrorNumber() != ENOENT)
            ShowStartUpError(CannotClaimText(lock->GetErrorNumber(), folder), wxICON_WARNING);
        break;
    }
    return lock;
}

void ReportDamagedPreferences(Application& app)
{
    const UserPrefsStore* store = app.GetUserPrefsStore();
    const wxString text = store ? store->GetDamagedText() : wxString();
    if (text.empty())
        return;
    // What took the damaged file's place (the backup's preferences or the
    // defaults) is on disk before the customer reads about it: a run that
    // ends badly from here on must not leave the profile without its file.
    app.SaveUserData();
    ShowStartUpError(text, wxICON_WARNING);
}

bool CheckUserDataFolder()
{
    const wxString folder = GetUserDataFolder();
    if (IsFolder(ToUTF8(folder)))
        return true;
    ShowStartUpError(wxString::Format(L"Der Ordner für Ihre Einstellungen kann nicht angelegt "
                                      L"werden:\r\n%s\r\nEinstellungen, Warenkorb und "
                                      L"Preislisten werden nicht gespeichert.",
                                      folder),
                     wxICON_WARNING);
    return false;
}

RefreshOutcome RefreshServerData(Application& app, time_t now)
{
    const RefreshTimeBound bound;
    UserPrefs* prefs = app.GetUserPrefs();
    if (!prefs || !IsUpdateCheckDue(*prefs, now)) {
        const PriceListStore* prices = app.GetPriceListStore();
        if (prices && !IsRegularFile(ToUTF8(prices->GetPath())))
            app.DownloadPrices();
        const TemplateCatalogue* templates = app.GetTemplateCatalogue();
        if (templates && !IsRegularFile(ToUTF8(templates->GetCacheFile())))
            app.DownloadTemplates();
        return RefreshOutcome::kGoOn;
    }

    app.DownloadPrices();
    app.DownloadTemplates();
    const wxString installation = ResourceStore::GetInstallDirectory();
    const wxString list = CheckForProgramUpdate(installation);
    // The new check time must survive whatever follows.
    app.SaveUserData();
    if (list.empty())
        return RefreshOutcome::kGoOn;
    if (LaunchUpdater(list, installation))
        return RefreshOutcome::kHandedOver;
    ShowStartUpError(L"Fehler beim Starten des Update-Programms.", wxICON_WARNING);
    RemoveFile(ToUTF8(list));
    return RefreshOutcome::kGoOn;
}

RefreshOutcome RefreshAtStartUp(Application& app, time_t now)
{
    const RefreshTimeBound bound;
    if (RefreshServerData(app, now) == RefreshOutcome::kHandedOver)
        return RefreshOutcome::kHandedOver;
    // Missing or expired prices are offered for download now; start-up goes
    // on whatever the answer.
    app.GetPriceModel();
    // The start page asks again right away when there are still no prices:
    // its download must not begin a new wait the customer cannot end.
    RefreshTimeBound::LeaveRestToStartPage();
    return RefreshOutcome::kGoOn;
}

void FillFileHistory(wxFileHistoryBase& history, const wxArrayString& files)
{
    for (size_t i = files.size(); i-- > 0;)
        history.AddFileToHistory(files[i]);
}

void CreateDocumentManager(Application& app)
{
    // The toolkit knows one document manager at a time: the old one goes
    // before the new one is made.
    app.SetDocumentManager(nullptr);
    std::unique_ptr<wxDocManager> manager = std::make_unique<DesignerDocManager>();
    new wxDocTemplate(manager.get(), app.GetAppDisplayName(), "*.vl", "", "vl", "Book Document",
                      "Single Page View", wxCLASSINFO(BookDocument), wxCLASSINFO(DummyView),
                      wxTEMPLATE_VISIBLE);
    manager->SetMaxDocsOpen(1);
    // The open and save-as dialogs start in the user's home folder, the
    // working folder the designer would have made it; the toolkit would
    // start them in the folder the program was started from.
    manager->SetLastDirectory(GetHomeFolder());
    if (const UserPrefs* prefs = app.GetUserPrefs(); prefs && manager->GetFileHistory())
        FillFileHistory(*manager->GetFileHistory(), prefs->history);
    app.SetDocumentManager(std::move(manager));
}

void PostStartEvent(wxWindow* window, const wxString& path)
{
    wxCommandEvent event(EVT_APP_START, 0);
    event.SetInt(kAppStartOpenFile);
    // The path travels in the event itself: nothing to leak when the window
    // goes before the event is handled.
    event.SetString(path);
    window->GetEventHandler()->AddPendingEvent(event);
}

bool StartDesigner(Application& app, const wxString& commandLineDocument)
{
    app.SetAppName(kDesignerName);
    app.SetAppDisplayName(kDesignerName);
    if (!CheckAvailableMemory(app))
        return false;
    InstallImageHandlers();
    InitNetwork();
    if (!app.LoadClientData()) {
        ShowStartUpError(L"Keine Layouts gefunden. Bitte installieren Sie das Programm neu.",
                         wxICON_ERROR);
        return false;
    }
    if (const Mandant* client = ResourceStore::GetMandant();
        client && !client->GetDisplayName().empty())
        app.SetAppDisplayName(client->GetDisplayName());

    if (!CheckUserDataFolder())
        app.NoteUserDataFailureSaid();
    ReportDamagedPreferences(app);
    // A designer restarted by an update chain clears what that chain, and
    // any earlier one, left in the temporary folder.
    RemoveEndedUpdateFolders();
    // An order export that was killed left the customer's order there.
    OrderExport::RemoveAbandonedRuns();
    if (RefreshAtStartUp(app, time(nullptr)) == RefreshOutcome::kHandedOver)
        return false;
    GetSpellCheckerInstance();

    CreateDocumentManager(app);
    RegisterWorkModes(&app);
    InstallChangePriceDialog();

    wxFrame* frame = CreateMainFrame(app, app.GetAppDisplayName());
    app.SetTopWindow(frame);
    frame->Show();
    frame->Maximize();
    PostStartEvent(frame, commandLineDocument);
    return true;
}

int ShutDownDesigner(Application& app)
{
    UserPrefs* prefs = app.GetUserPrefs();
    wxDocManager* manager = app.GetDocumentManager();
    if (prefs && manager && manager->GetFileHistory())
        prefs->SetHistory(*manager->GetFileHistory());
    app.SaveUserData();
    app.SetDocumentManager(nullptr);
    UnloadAllLargeImages();
    if (PreshrinkImageProxyFactory* images = app.GetImageFactory())
        images->PurgeUnused();
    ShutdownNetwork();
    return 0;
}
