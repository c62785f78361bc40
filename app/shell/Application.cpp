/*
 * Owns the program's shared services and hands them out as plain pointers, which are null until
 * the matching store or factory is set. Each ownership setter swaps the new object in and returns
 * the old one, so the caller decides how long that lives. Code elsewhere reaches all this through
 * GetApplication.
 */
#include "app/shell/Application.h"

#include "app/shell/MainWindowInterface.h"
#include "controls/GuiStyle.h"
#include "foundation/ProgramEvents.h"
#include "model/BookFactory.h"
#include "render/PreshrinkImageProxyFactory.h"
#include "resources/TemplateCatalogue.h"
#include "shop/PriceListStore.h"
#include "shop/UserPrefsStore.h"

#include <wx/docview.h>
#include <wx/frame.h>

#include <utility>

wxBEGIN_EVENT_TABLE(Application, wxApp)
    EVT_IDLE(Application::OnIdle)
wxEND_EVENT_TABLE()

Application::Application() = default;

Application::~Application() = default;

void Application::OnIdle(wxIdleEvent& event)
{
    if (imageFactory_)
        imageFactory_->PurgeUnused();
    // Skipping passes the event on, so that the toolkit's own idle work still runs.
    event.Skip();
}

UserPrefs* Application::GetUserPrefs() const
{
    return userPrefsStore_ ? userPrefsStore_->GetUserPrefs() : nullptr;
}

bool Application::SaveUserData()
{
    return userPrefsStore_ && userPrefsStore_->Save();
}

PriceModel* Application::GetPriceModel() const
{
    PriceModel* model = priceListStore_ ? priceListStore_->GetModel() : nullptr;
    // An expired price list is answered as null, so callers need a single test for "no usable
    // prices".
    return model && !model->IsExpired() ? model : nullptr;
}

RefPtr<ImageProxy> Application::GetImageProxy(const wxString& path, wxBitmapType type)
{
    if (!imageFactory_)
        return nullptr;
    return imageFactory_->GetProxy(path, path, type);
}

void Application::SetWorkMode(WorkMode* workMode)
{
    // Null is ignored: once a mode is set, it can be replaced but not removed.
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
    // The toolkit queues a copy of the event, so the local one may go out of scope; the file is
    // opened from the event loop, not inside this call.
    mainWindow_->GetFrame()->GetEventHandler()->AddPendingEvent(event);
}

std::unique_ptr<UserPrefsStore> Application::SetUserPrefsStore(
    std::unique_ptr<UserPrefsStore> store)
{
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
    // Null when no application object exists or when it is of another class.
    return dynamic_cast<Application*>(wxApp::GetInstance());
}
