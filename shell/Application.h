// The designer's application object: the toolkit creates it before anything
// else, and every other part reaches the run's stores and windows through
// it (GetApplication): the preferences and price-list stores, the book
// factory, the image factory, the template catalogue, the skin, the
// document manager, the main window and the current work mode.
//
// Start-up creates the stores, factories, catalogue and skin once
// (LoadClientData); they live until the application object goes. The setters
// below hand in others and answer what they replaced (tests put it back).
// Test binaries fill it the same way (tests/support/ApplicationTestMain.h).
// GUI thread only.
#pragma once

#include "foundation/RefPtr.h"
#include "render/ImageProxy.h"

#include <wx/app.h>
#include <wx/string.h>

#include <memory>

class BookFactory;
class GuiStyle;
class MainWindowInterface;
class PreshrinkImageProxyFactory;
class PriceListStore;
class PriceModel;
class TemplateCatalogue;
class UserPrefs;
class UserPrefsStore;
class WorkMode;
class wxDocManager;

class Application : public wxApp {
public:
    Application();
    ~Application() override;

    // Proxies that only the image factory's cache still holds are dropped
    // whenever the toolkit goes idle; the event goes on to the toolkit.
    void OnIdle(wxIdleEvent& event);

    // The preferences store's record; null without a store (or before its
    // first load).
    UserPrefs* GetUserPrefs() const;
    // Writes the preferences; false without a store or when the write fails.
    // The first failure of the store's run is said (in German, with the
    // folder and why); later ones are not, and each call tries again.
    bool SaveUserData();
    // The customer was told already that the preferences will not be kept
    // (their folder cannot be made): SaveUserData then says nothing more.
    void NoteUserDataFailureSaid() { userDataFailureSaid_ = true; }

    // Start-up, once: reads the client configuration of the installation and
    // makes, in this order, the registries, the image caches' sizes, the
    // image and book factories, the placeholder picture, the preferences and
    // price-list stores, the template catalogue and the skin. False (with
    // nothing made) when the resource archive or its layouts cannot be read;
    // a missing preferences, price or template file only leaves defaults.
    bool LoadClientData();
    // The image memory budget in MiB that sizes the two image caches; start-up
    // measures it before LoadClientData (640 until then).
    unsigned GetImageMemoryBudget() const { return imageMemoryBudget_; }
    void SetImageMemoryBudget(unsigned mebibytes) { imageMemoryBudget_ = mebibytes; }

    // Download the client's price list (template-package list), and only when
    // it reads as one, put it in place of the cache file and reload the store
    // (catalogue). False when nothing usable arrived or the cache could not
    // be written: cache and store are then as they were.
    bool DownloadPrices();
    bool DownloadTemplates();

    // The one gate to prices: the store's model when it has not expired;
    // otherwise asks whether to download the prices now and answers the new
    // model, or null (after a message when the download failed or brought no
    // current model; silently when the user declined).
    PriceModel* GetPriceModel();
    // The store's model when it has not expired, without asking; else null.
    PriceModel* GetCurrentPriceModel() const;

    // The image factory's proxy for a file, named by its path; null without
    // an image factory.
    RefPtr<ImageProxy> GetImageProxy(const wxString& path, wxBitmapType type);

    WorkMode* GetWorkMode() const { return workMode_; }
    // Makes `workMode` current; null is ignored and leaves the current one,
    // so a lookup that finds no work mode (FindWorkMode) changes nothing.
    void SetWorkMode(WorkMode* workMode);

    // Queues EVT_APP_START to the main window: open the file at `path`.
    // Nothing without a main window.
    void PostOpenRequest(const wxString& path);

    // Book files are kept in one file with their pictures (true) or beside a
    // picture folder (false: start-up never sets it; tests do).
    bool GetSingleFileStorage() const { return singleFileStorage_; }
    void SetSingleFileStorage(bool single) { singleFileStorage_ = single; }

    const wxString& GetCommandLineDocument() const { return commandLineDocument_; }
    void SetCommandLineDocument(const wxString& path) { commandLineDocument_ = path; }

    UserPrefsStore* GetUserPrefsStore() const { return userPrefsStore_.get(); }
    std::unique_ptr<UserPrefsStore> SetUserPrefsStore(std::unique_ptr<UserPrefsStore> store);
    // The price list's store reads the preferences store: set it second.
    PriceListStore* GetPriceListStore() const { return priceListStore_.get(); }
    std::unique_ptr<PriceListStore> SetPriceListStore(std::unique_ptr<PriceListStore> store);
    BookFactory* GetBookFactory() const { return bookFactory_.get(); }
    std::unique_ptr<BookFactory> SetBookFactory(std::unique_ptr<BookFactory> factory);
    PreshrinkImageProxyFactory* GetImageFactory() const { return imageFactory_.get(); }
    std::unique_ptr<PreshrinkImageProxyFactory> SetImageFactory(
        std::unique_ptr<PreshrinkImageProxyFactory> factory);
    TemplateCatalogue* GetTemplateCatalogue() const { return templateCatalogue_.get(); }
    std::unique_ptr<TemplateCatalogue> SetTemplateCatalogue(
        std::unique_ptr<TemplateCatalogue> catalogue);
    GuiStyle* GetSkin() const { return skin_.get(); }
    std::unique_ptr<GuiStyle> SetSkin(std::unique_ptr<GuiStyle> skin);
    wxDocManager* GetDocumentManager() const { return documentManager_.get(); }
    std::unique_ptr<wxDocManager> SetDocumentManager(std::unique_ptr<wxDocManager> manager);
    // The main window is the toolkit's (its top window); borrowed here.
    MainWindowInterface* GetMainWindow() const { return mainWindow_; }
    void SetMainWindow(MainWindowInterface* window) { mainWindow_ = window; }

private:
    // Tests put back whatever was current before them, none included.
    friend class ScopedWorkMode;

    bool singleFileStorage_ = false;
    bool userDataFailureSaid_ = false; // for the store held now
    unsigned imageMemoryBudget_ = 640;
    wxString commandLineDocument_;
    std::unique_ptr<UserPrefsStore> userPrefsStore_;
    // The book factory's books point into its layouts and use the image
    // factory: declared after the image factory, so it goes first.
    std::unique_ptr<PreshrinkImageProxyFactory> imageFactory_;
    std::unique_ptr<BookFactory> bookFactory_;
    // Declared after the preferences store it reads, so it goes first.
    std::unique_ptr<PriceListStore> priceListStore_;
    std::unique_ptr<wxDocManager> documentManager_;
    MainWindowInterface* mainWindow_ = nullptr;
    WorkMode* workMode_ = nullptr;
    std::unique_ptr<TemplateCatalogue> templateCatalogue_;
    std::unique_ptr<GuiStyle> skin_;

    wxDECLARE_EVENT_TABLE();
};

// The running Application; null when the program's application object is
// another one (tools and test binaries without the application test main).
Application* GetApplication();
