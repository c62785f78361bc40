/*
 * Owns the program's long-lived stores and factories and connects them with downloads, prices,
 * pictures and requests to open a file. LoadClientData builds most of them from the resource
 * store, in an order set by who uses whom. The Set functions put the new object in place and
 * return the old one, so a caller that ignores the result destroys it there and then. Until
 * something is set its pointer is null, which is why the methods here test before use.
 */
#include "shell/Application.h"

#include "shell/ImageCacheSizes.h"
#include "shell/MainWindowInterface.h"
#include "shell/ServerRefresh.h"
#include "controls/GuiStyle.h"
#include "foundation/MessageBox.h"
#include "foundation/ProgramEvents.h"
#include "foundation/UTF8.h"
#include "foundation/platform/DisplayScale.h"
#include "foundation/platform/FileSystem.h"
#include "foundation/platform/UserFolders.h"
#include "model/BookFactory.h"
#include "model/ImageElement.h"
#include "render/BuiltinObjects.h"
#include "render/ImageMemory.h"
#include "render/PreshrinkImageProxyFactory.h"
#include "calendar/CalendarRenderers.h"
#include "resources/FontShapeRegistration.h"
#include "resources/LayoutFile.h"
#include "resources/PageLayoutMap.h"
#include "resources/ResourceStore.h"
#include "resources/TemplateCatalogue.h"
#include "shop/PriceListStore.h"
#include "shop/UserPrefsStore.h"

#include <wx/docview.h>
#include <wx/filefn.h>
#include <wx/frame.h>

#include <utility>

wxBEGIN_EVENT_TABLE(Application, wxApp)
    EVT_IDLE(Application::OnIdle)
wxEND_EVENT_TABLE()

Application::Application() = default;

Application::~Application() = default;

void Application::OnIdle(wxIdleEvent& event)
{
    // Idle events can arrive before LoadClientData has installed a factory.
    if (imageFactory_)
        imageFactory_->PurgeUnused();
    // Lets the event go on to further idle handlers; a handled event would stop here.
    event.Skip();
}

UserPrefs* Application::GetUserPrefs() const
{
    return userPrefsStore_ ? userPrefsStore_->GetUserPrefs() : nullptr;
}

bool Application::SaveUserData()
{
    if (!userPrefsStore_)
        return false;
    if (userPrefsStore_->Save())
        return true;
    // The address, the cart and the recent books would otherwise live on in
    // memory only without a word. Once is enough: every later change tries
    // again, and one that succeeds puts everything on disk.
    if (!userDataFailureSaid_) {
        // Set before the box opens: a save that fails while the box is still up then finds the
        // flag and opens no second one.
        userDataFailureSaid_ = true;
        ShowMessageBox(userPrefsStore_->GetSaveFailureText(), wxString(), wxOK | wxICON_WARNING,
                       nullptr);
    }
    return false;
}

bool Application::LoadClientData()
{
    if (!ResourceStore::IsValid())
        return false;
    // Loaded before anything is replaced: when this fails, the factories and stores in use stay as
    // they were. No later step returns false.
    std::unique_ptr<PageLayoutMap> layouts = LoadPageLayouts(1);
    if (!layouts)
        return false;
    RegisterFonts();
    RegisterBuiltinObjects();
    RegisterCalendarRenderers();
    RegisterShapes();

    // The book factory's books use the image factory: it goes first.
    SetBookFactory(nullptr);
    // Pictures are fetched at the display's device pixels (twice the logical
    // ones at GDK_SCALE=2): the pre-shrunk copies follow that width.
    const ImageCacheSizes sizes = ComputeImageCacheSizes(
        ToDevicePixels(wxGetDisplaySize().x, GetDisplayScale().deviceScale), imageMemoryBudget_);
    SetLargeImageThreshold(sizes.largeThreshold);
    SetLargeImageBudget(sizes.largeBudget);
    SetSmallImageBudget(sizes.smallBudget);
    // The former image factory is destroyed at the end of this statement, when the book factory
    // that used it is already gone.
    SetImageFactory(std::make_unique<PreshrinkImageProxyFactory>(
        wxSize(sizes.preshrinkSide, sizes.preshrinkSide)));
    // GetImageFactory has to be asked after the new image factory is installed; earlier it would
    // give the one being replaced.
    SetBookFactory(std::make_unique<BookFactory>(std::move(layouts), 1, ComputeLayoutHash(),
                                                 ResourceStore::GetString("barcode"),
                                                 GetImageFactory()));
    ImageElement::SetPlaceholderBitmap(&ResourceStore::GetBitmap("dummy"));

    // The price list's store reads the preferences store: the old one goes
    // first, the new preferences second.
    const wxString folder = GetUserDataFolder();
    SetPriceListStore(nullptr);
    auto prefs = std::make_unique<UserPrefsStore>(
        folder + ResourceStore::GetFileName(ResourceStore::kPreferencesFile));
    prefs->Open();
    // Installed only once opened, and before the price store below is built, which is handed
    // whatever GetUserPrefsStore gives at that moment. This also lets a failed save be reported
    // anew.
    SetUserPrefsStore(std::move(prefs));
    auto prices = std::make_unique<PriceListStore>(
        folder + ResourceStore::GetFileName(ResourceStore::kPriceCacheFile),
        GetUserPrefsStore());
    prices->Load();
    SetPriceListStore(std::move(prices));
    std::unique_ptr<TemplateCatalogue> catalogue = TemplateCatalogue::CreateDefault();
    catalogue->Reload();
    SetTemplateCatalogue(std::move(catalogue));
    SetSkin(std::make_unique<GuiStyle>());
    return true;
}

bool Application::DownloadPrices()
{
    const wxString path = DownloadPriceList();
    if (path.empty())
        return false;
    // Kept in a variable because the downloaded file must exist during Install and go afterwards,
    // whether or not it was accepted.
    const bool installed = priceListStore_ && priceListStore_->Install(path);
    RemoveFile(ToUTF8(path));
    return installed;
}

bool Application::DownloadTemplates()
{
    const wxString path = DownloadTemplateList();
    if (path.empty())
        return false;
    // Without a catalogue the && ends with false before GetCacheFile is reached, and the same
    // false guards the Reload below. Reload runs only when the cache file was replaced, so a
    // failed replacement leaves the loaded catalogue alone.
    const bool replaced =
        templateCatalogue_ &&
        ReplaceCacheWithList(path, templateCatalogue_->GetCacheFile(), &ReadsAsTemplateList);
    RemoveFile(ToUTF8(path));
    return replaced && templateCatalogue_->Reload();
}

PriceModel* Application::GetCurrentPriceModel() const
{
    PriceModel* model = priceListStore_ ? priceListStore_->GetModel() : nullptr;
    // The condition is the whole `model && !model->IsExpired()`. An expired model counts as none,
    // which is what makes GetPriceModel offer a download.
    return model && !model->IsExpired() ? model : nullptr;
}

// Tries the model at hand first, then asks, downloads and looks again. Null means the user
// declined or has already been told of the failure, so a caller needs no message of its own.
PriceModel* Application::GetPriceModel()
{
    if (PriceModel* model = GetCurrentPriceModel())
        return model;
    const int answer = ShowMessageBox(
        L"Keine aktuellen Preise gefunden. Um fortfahren zu können, muss die aktuelle "
        L"Preisliste heruntergeladen werden.\r\nPreise jetzt herunterladen?",
        wxString(), wxYES_NO | wxICON_QUESTION, nullptr);
    if (answer != wxYES)
        return nullptr;
    if (!DownloadPrices()) {
        ShowMessageBox(L"Preise konnten nicht heruntergeladen werden.\r\nBitte überprüfen "
                       L"Sie Ihre Internetverbindung.",
                       wxString(), wxOK | wxICON_ERROR, nullptr);
        return nullptr;
    }
    // A download that succeeded does not prove there is a price model: the new list may give none
    // or an expired one, so the same test is made again.
    if (PriceModel* model = GetCurrentPriceModel())
        return model;
    ShowMessageBox(L"Es konnten keine Preise für das gewählte Vellora ermittelt werden",
                   wxString(), wxOK | wxICON_ERROR, nullptr);
    return nullptr;
}

RefPtr<ImageProxy> Application::GetImageProxy(const wxString& path, wxBitmapType type)
{
    if (!imageFactory_)
        return nullptr;
    return imageFactory_->GetProxy(path, path, type);
}

void Application::SetWorkMode(WorkMode* workMode)
{
    // Null is ignored: a work mode can be replaced here, but not cleared.
    if (workMode)
        workMode_ = workMode;
}

void Application::PostOpenRequest(const wxString& path)
{
    // Without a main window the request is dropped, not kept for later.
    if (!mainWindow_)
        return;
    wxCommandEvent event(EVT_APP_START, 0);
    event.SetInt(kAppStartOpenFile);
    event.SetString(path);
    // AddPendingEvent queues a copy, so the local event may go out of scope; the file is opened
    // from the event loop, after this method has returned.
    mainWindow_->GetFrame()->GetEventHandler()->AddPendingEvent(event);
}

std::unique_ptr<UserPrefsStore> Application::SetUserPrefsStore(
    std::unique_ptr<UserPrefsStore> store)
{
    // The flag belongs to the store being replaced: the new one may report its first failed save
    // again.
    userDataFailureSaid_ = false;
    return std::exchange(userPrefsStore_, std::move(store));
}

std::unique_ptr<PriceListStore> Application::SetPriceListStore(
    std::unique_ptr<PriceListStore> store)
{
    return std::exchange(priceListStore_, std::move(store));
}

std::unique_ptr<BookFactory> Application::SetBookFactory(std::unique_ptr<BookFactory> factory)
{
    return std::exchange(bookFactory_, std::move(factory));
}

std::unique_ptr<PreshrinkImageProxyFactory> Application::SetImageFactory(
    std::unique_ptr<PreshrinkImageProxyFactory> factory)
{
    return std::exchange(imageFactory_, std::move(factory));
}

std::unique_ptr<TemplateCatalogue> Application::SetTemplateCatalogue(
    std::unique_ptr<TemplateCatalogue> catalogue)
{
    return std::exchange(templateCatalogue_, std::move(catalogue));
}

std::unique_ptr<GuiStyle> Application::SetSkin(std::unique_ptr<GuiStyle> skin)
{
    return std::exchange(skin_, std::move(skin));
}

std::unique_ptr<wxDocManager> Application::SetDocumentManager(
    std::unique_ptr<wxDocManager> manager)
{
    return std::exchange(documentManager_, std::move(manager));
}

Application* GetApplication()
{
    // The cast also gives null when there is no application object or it is of another class, so
    // callers can run without this one.
    return dynamic_cast<Application*>(wxApp::GetInstance());
}
