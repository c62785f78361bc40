#include "tests/support/StagedApplication.h"

#include "app/shell/Application.h"
#include "controls/GuiStyle.h"
#include "foundation/platform/UserFolders.h"
#include "model/BookFactory.h"
#include "model/ImageElement.h"
#include "model/TextElement.h"
#include "render/BuiltinObjects.h"
#include "render/ImageLoading.h"
#include "render/PreshrinkImageProxyFactory.h"
#include "render/calendar/CalendarRenderers.h"
#include "resources/FontShapeRegistration.h"
#include "resources/LayoutFile.h"
#include "resources/PageLayoutMap.h"
#include "resources/ResourceStore.h"
#include "resources/TemplateCatalogue.h"
#include "shop/PriceListStore.h"
#include "shop/UserPrefsStore.h"

bool FillApplicationFromStage(Application& app, const wxString& stageFolder)
{
    app.SetAppName("Vellora-Designer");
    ResourceStore::SetInstallDirectory(stageFolder);
    if (!ResourceStore::IsValid())
        return false;
    std::unique_ptr<PageLayoutMap> layouts = LoadPageLayouts(1);
    if (!layouts)
        return false;
    InstallImageHandlers();
    RegisterFonts();
    RegisterBuiltinObjects();
    RegisterCalendarRenderers();
    RegisterShapes();
    TextElement::CaptureDefaults();

    app.SetImageFactory(std::make_unique<PreshrinkImageProxyFactory>(
        PreshrinkImageProxyFactory::GetDisplayPreshrinkSize()));
    app.SetBookFactory(std::make_unique<BookFactory>(std::move(layouts), 1, ComputeLayoutHash(),
                                                     ResourceStore::GetString("barcode"),
                                                     app.GetImageFactory()));
    ImageElement::SetPlaceholderBitmap(&ResourceStore::GetBitmap("dummy"));

    const wxString folder = GetUserDataFolder();
    auto prefs = std::make_unique<UserPrefsStore>(
        folder + ResourceStore::GetFileName(ResourceStore::kPreferencesFile));
    prefs->Load();
    auto prices = std::make_unique<PriceListStore>(
        folder + ResourceStore::GetFileName(ResourceStore::kPriceCacheFile), prefs.get());
    prices->Load();
    app.SetUserPrefsStore(std::move(prefs));
    app.SetPriceListStore(std::move(prices));
    std::unique_ptr<TemplateCatalogue> catalogue = TemplateCatalogue::CreateDefault();
    catalogue->Reload();
    app.SetTemplateCatalogue(std::move(catalogue));
    app.SetSkin(std::make_unique<GuiStyle>());

    if (const Mandant* client = ResourceStore::GetMandant())
        app.SetAppDisplayName(client->GetDisplayName());
    return true;
}
