#include "app/BackgroundSelectBox.h"
#include "app/DesignerStartUp.h"
#include "app/GroupedLayoutSelectBox.h"
#include "app/ImageSelectBox.h"
#include "app/MainFrameFactory.h"
#include "app/MainWindow.h"
#include "app/TemplateObjectSelectBox.h"
#include "shell/Application.h"
#include "shell/BrowserLaunch.h"
#include "shell/DownloadDialog.h"
#include "shell/MainDialog.h"
#include "shell/RefreshTimeBound.h"
#include "controls/BitmapPanel.h"
#include "controls/GuiStyle.h"
#include "controls/CustomButton3.h"
#include "dialogs/PageCountQuestion.h"
#include "controls/CustomNotebook.h"
#include "shell/WorkMode.h"
#include "editor/BookView.h"
#include "editor/MetaEditorView.h"
#include "editor/MultiPageView.h"
#include "editor/PageBrowser.h"
#include "editor/PageEditor.h"
#include "editor/PageNavigator.h"
#include "editor/PreviewDialog.h"
#include "document/BookDocument.h"
#include "document/BookFileRegistry.h"
#include "document/EditorActions.h"
#include "document/ImageListBox.h"
#include "document/MenuShortcuts.h"
#include "foundation/ProgramEvents.h"
#include "model/Book.h"
#include "model/BookRoot.h"
#include "model/ImageElement.h"
#include "model/BookFactory.h"
#include "model/BookPage.h"
#include "model/PersistenceStrategy.h"
#include "order/ShoppingCartDialog.h"
#include "products/EntryDialog.h"
#include "products/ProductSelectDialog.h"
#include "products/WelcomeDialog.h"
#include "render/JPEGLoadHandler.h"
#include "render/PreshrinkImageProxyFactory.h"
#include "render/RotatedImageProxy.h"
#include "resources/PageLayout.h"
#include "resources/ResourceStore.h"
#include "resources/TemplateCatalogue.h"
#include "shop/PriceListStore.h"
#include "shop/SimplePriceModel.h"
#include "shop/UserPrefs.h"
#include "cart/ShoppingCart.h"
#include "records/CustomerTypes.h"

#include "tests/support/LabClient.h"
#include "tests/support/ApplicationTestMain.h"
#include "tests/support/EventPump.h"
#include "tests/support/ImageFixtures.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/RegisteredWorkMode.h"
#include "tests/support/ScopedTempDir.h"
#include "tests/support/ScopedWorkMode.h"
#include "tests/support/ScriptedDialogs.h"

#include <gtest/gtest.h>
#include <wx/filedlg.h>
#include <wx/image.h>
#include <wx/intl.h>
#include <wx/menu.h>
#include <wx/stattext.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace {

// A main window on the application's document manager, and a stored photo
// book to open in it. Start events reaching the frame are counted, not
// handled.
class MainWindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        CreateDocumentManager(app_);
        window_ = new MainWindow(app_.GetSkin(), app_.GetDocumentManager(), "Vellora-Designer");
        app_.SetMainWindow(window_);
        window_->Bind(EVT_APP_START, [this](wxCommandEvent& event) {
            ++startEvents_;
            event.Skip(letStartRun_);
        });
        window_->Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) {
            ++closeRequests_;
            event.Veto();
        });
        window_->Show();
    }

    void TearDown() override
    {
        if (BookDocument* document = window_->GetDocument())
            document->Modify(false);
        app_.GetDocumentManager()->CloseDocuments(true);
        delete window_;
        app_.SetMainWindow(nullptr);
        app_.SetDocumentManager(nullptr);
        if (UserPrefs* prefs = app_.GetUserPrefs())
            prefs->cartFiles.clear();
        if (!prices_.empty()) {
            std::filesystem::remove(prices_);
            app_.GetPriceListStore()->Load();
        }
    }

    wxString StorePhotoBook(const std::string& name)
    {
        return StoreProduct(name, "A4 hoch", "Hardcover", 24);
    }

    wxString StoreProduct(const std::string& name, const wxString& layout, const wxString& cover,
                          unsigned pages)
    {
        RefPtr<Book> book = app_.GetBookFactory()->CreateBook(layout, "", cover, pages);
        const wxString path = folder_.WxPath() + wxString::FromUTF8(name);
        std::unique_ptr<PersistenceStrategy> strategy = CreatePersistenceStrategy(path);
        EXPECT_TRUE(book && strategy && strategy->SaveBook(*book)) << path;
        return path;
    }

    BookDocument* OpenPhotoBook()
    {
        wxDocument* opened =
            app_.GetDocumentManager()->CreateDocument(StorePhotoBook("buch.vl"), wxDOC_SILENT);
        EXPECT_NE(opened, nullptr);
        EXPECT_EQ(window_->GetDocument(), opened);
        return window_->GetDocument();
    }

    void Command(wxEventType type, int id)
    {
        wxCommandEvent event(type, id);
        event.SetEventObject(window_);
        window_->ProcessWindowEvent(event);
    }

    // A price list that has not expired, taken away again after the test.
    void UseCurrentPrices()
    {
        prices_ = std::string(
            (GetTestDataFolder() + ResourceStore::GetFileName(ResourceStore::kPriceCacheFile))
                .utf8_str());
        ASSERT_TRUE(WriteFileBytes(prices_, R"(<PriceList currency="EUR" expires="2147483000"/>)"));
        ASSERT_TRUE(app_.GetPriceListStore()->Load());
    }

    void Start(const wxString& path)
    {
        letStartRun_ = true;
        wxCommandEvent start(EVT_APP_START, 0);
        start.SetInt(kAppStartOpenFile);
        start.SetString(path);
        window_->ProcessWindowEvent(start);
    }

    void FireReminderTimer()
    {
        wxTimerEvent tick(*window_->GetReminderTimer());
        window_->ProcessWindowEvent(tick);
    }

    Application& app_ = *GetApplication();
    // The frame's page browsers take their navigators from the current work
    // mode: the photo book's, as after start-up; the test's end puts the
    // previous one back.
    ScopedWorkMode workMode_{RegisteredWorkMode(0)};
    ScopedTempDir folder_;
    MainWindow* window_ = nullptr;
    int startEvents_ = 0;
    bool letStartRun_ = false;
    int closeRequests_ = 0;
    std::string prices_;
};

TEST_F(MainWindowTest, BuiltWithItsMenusNotebooksAndKeys)
{
    const std::vector<std::pair<int, wxString>> fileItems = {
        {wxID_SAVE, L"Speichern"},
        {wxID_SAVEAS, L"Speichern unter..."},
        {kIdOrder, L"Bestellen..."},
        {wxID_OPEN, L"Andere Datei öffnen..."},
        {wxID_NEW, L"Neue Datei..."},
        {wxID_SEPARATOR, ""},
        {wxID_EXIT, L"Programm beenden"},
    };
    ASSERT_EQ(window_->GetFileMenu()->GetMenuItemCount(), fileItems.size());
    for (size_t i = 0; i < fileItems.size(); ++i) {
        const wxMenuItem* item = window_->GetFileMenu()->FindItemByPosition(i);
        if (fileItems[i].first == wxID_SEPARATOR) {
            EXPECT_TRUE(item->IsSeparator());
            continue;
        }
        EXPECT_EQ(item->GetId(), fileItems[i].first);
        EXPECT_EQ(item->GetItemLabelText(), fileItems[i].second);
    }
    wxMenu* view = window_->GetViewMenu();
    ASSERT_EQ(view->GetMenuItemCount(), 3u);
    EXPECT_TRUE(view->IsChecked(kIdShowDesign));
    EXPECT_FALSE(view->IsChecked(kIdShowOverview));
    EXPECT_EQ(view->FindItem(kIdPreview)->GetItemLabelText(), L"Vorschau");

    const std::vector<std::pair<CustomNotebook*, std::vector<wxString>>> notebooks = {
        {window_->GetSideNotebook(), {L"Bilder", L"Layouts", L"Hintergründe"}},
        {window_->GetMainNotebook(),
         {L"Seite gestalten", L"Umschlag gestalten", L"Seitenübersicht", L"Bestellen"}},
        {window_->GetBackgroundNotebook(), {L"Standard", L"Downloads"}},
    };
    for (const auto& [notebook, labels] : notebooks) {
        ASSERT_EQ(notebook->GetPageCount(), int(labels.size()));
        EXPECT_EQ(notebook->GetSelection(), 0);
        for (size_t i = 0; i < labels.size(); ++i)
            EXPECT_EQ(notebook->GetTab(int(i))->GetLabel(), labels[i]);
    }
    EXPECT_EQ(window_->GetSideNotebook()->GetId(), kIdSideNotebook);
    EXPECT_EQ(window_->GetMainNotebook()->GetId(), kIdMainNotebook);
    EXPECT_FALSE(window_->GetMainNotebook()->AreTabsShown());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(window_->GetImageChooser(i)->GetId(), kIdFirstImageChooser + i);

    EXPECT_EQ(window_->GetProductLine()->GetLabel(), L"Keine Datei geöffnet");
    EXPECT_FALSE(window_->IsSaveReminderShown());
    EXPECT_FALSE(window_->GetReminderTimer()->IsRunning());
    EXPECT_EQ(window_->GetMinSize(), wxSize(640, 480));

    // The frame answers each menu-command and page key of the key table
    // once, with its command, and none of the canvas's keys (a frame entry
    // would take them from every text field). A key stands in the table once.
    const std::vector<wxAcceleratorEntry> entries = MainWindow::AcceleratorEntries();
    std::set<std::pair<int, int>> keys;
    size_t answered = 0;
    for (const MenuShortcut& key : GetMenuShortcuts()) {
        const wxAcceleratorEntry entry(key.flags, key.keyCode);
        SCOPED_TRACE(entry.ToRawString().utf8_string());
        EXPECT_TRUE(keys.emplace(key.flags, key.keyCode).second);
        const auto isKey = [&](const wxAcceleratorEntry& e) {
            return e.GetFlags() == key.flags && e.GetKeyCode() == key.keyCode;
        };
        const auto found = std::find_if(entries.begin(), entries.end(), isKey);
        if (key.scope == KeyScope::kCanvas) {
            EXPECT_EQ(found, entries.end());
            continue;
        }
        ++answered;
        ASSERT_NE(found, entries.end());
        EXPECT_EQ(std::count_if(entries.begin(), entries.end(), isKey), 1);
        const int command = key.scope == KeyScope::kPaging
                                ? MainWindow::kPageKeyCommands[size_t(key.pageMove)]
                                : key.command;
        EXPECT_EQ(found->GetCommand(), command);
    }
    EXPECT_EQ(entries.size(), answered);
}

// Each key the File menu shows is read back by the toolkit (in the test's
// C locale, where a German "Strg" is not understood) as exactly the key the
// frame's table sends for that item's command; Ctrl+Q ends like "Programm
// beenden".
// The head row: the menu buttons at the left and, apart from them, the
// product line standing to the right; where the row is too narrow for the
// title, the line ends in "..." and never runs under the logo.
TEST_F(MainWindowTest, ProductLineStandsToTheRightAndShortensWhereTheRowIsNarrow)
{
    ASSERT_NE(OpenPhotoBook(), nullptr);
    wxStaticText* line = window_->GetProductLine();
    wxWindow* row = line->GetParent();
    wxWindow* help = row->FindWindow(kIdHelpButton);
    ASSERT_NE(help, nullptr);
    wxWindow* logo = nullptr;
    for (wxWindow* child : row->GetChildren()) {
        if (dynamic_cast<BitmapPanel*>(child))
            logo = child;
    }
    ASSERT_NE(logo, nullptr);

    struct Case {
        const char* what;
        int width;
        const wchar_t* title;
        bool shortened;
    };
    const Case kCases[] = {
        {"a wide window", 1920, nullptr, false},
        {"a narrower window and a long title", 1280,
         L"Vellora A4 Hochformat (21 × 29,7 cm), Hardcover mit Leineneinband, 124 Seiten", true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        if (c.title)
            line->SetLabel(c.title);
        window_->SetSize(c.width, 700);
        window_->Layout();
        row->Layout();
        const wxRect lineRect = line->GetRect();
        EXPECT_GE(lineRect.GetLeft(), help->GetRect().GetRight());
        EXPECT_LE(lineRect.GetRight(), logo->GetRect().GetLeft());
        if (c.shortened) {
            EXPECT_LT(lineRect.GetWidth(), line->GetBestSize().GetWidth());
            EXPECT_GT(lineRect.GetWidth(), 0);
        } else {
            EXPECT_EQ(lineRect.GetWidth(), line->GetBestSize().GetWidth());
            // Not right after "Hilfe": the stretching space stands between,
            // and the line ends at the logo.
            EXPECT_GT(lineRect.GetLeft(), help->GetRect().GetRight() + 50);
            EXPECT_GT(lineRect.GetRight(), logo->GetRect().GetLeft() - 20);
        }
    }
}

TEST_F(MainWindowTest, KeysTheFileMenuShowsAreTheFramesKeys)
{
    const std::vector<wxAcceleratorEntry> entries = MainWindow::AcceleratorEntries();
    const int kWithKeys[] = {wxID_SAVE, wxID_SAVEAS, wxID_OPEN, wxID_NEW, wxID_EXIT};
    for (int id : kWithKeys) {
        const wxMenuItem* item = window_->GetFileMenu()->FindItem(id);
        ASSERT_NE(item, nullptr) << id;
        std::unique_ptr<wxAcceleratorEntry> shown(item->GetAccel());
        ASSERT_NE(shown, nullptr) << item->GetItemLabel();
        const wxAcceleratorEntry expected(shown->GetFlags(), shown->GetKeyCode(), id);
        EXPECT_EQ(std::count(entries.begin(), entries.end(), expected), 1)
            << item->GetItemLabel();
    }
    std::unique_ptr<wxAcceleratorEntry> none(window_->GetFileMenu()->FindItem(kIdOrder)->GetAccel());
    EXPECT_EQ(none, nullptr);

    Command(wxEVT_MENU, wxID_EXIT);
    EXPECT_EQ(closeRequests_, 1);
}

TEST_F(MainWindowTest, CommandsThatNeedADocumentDoNothingWithoutOne)
{
    ScriptedDialogs dialogs;
    int orders = 0;
    window_->SetOrderRunner([&](wxWindow*) { ++orders; });
    for (int id : {kIdShowOverview, kIdPreview, kIdOrder, kIdChangePageCount, kIdShowDesign})
        Command(wxEVT_BUTTON, id);
    for (int id : {int(wxID_SELECTALL), int(wxID_CUT), int(wxID_COPY), int(wxID_PASTE),
                   int(kIdPageUp), int(kIdPageEnd)})
        Command(wxEVT_MENU, id);
    EXPECT_EQ(window_->GetMainNotebook()->GetSelection(), MainWindow::kPageDesign);
    EXPECT_TRUE(window_->GetViewMenu()->IsChecked(kIdShowDesign));
    EXPECT_EQ(orders, 0);
    EXPECT_TRUE(dialogs.Seen().empty());
    EXPECT_TRUE(app_.GetUserPrefs()->cartFiles.empty());
    FireReminderTimer();
    EXPECT_FALSE(window_->IsSaveReminderShown());
    EXPECT_FALSE(window_->GetReminderTimer()->IsRunning());
}

TEST_F(MainWindowTest, ReminderComesForAModifiedDocumentOnly)
{
    BookDocument* document = OpenPhotoBook();
    ASSERT_NE(document, nullptr);
    EXPECT_TRUE(window_->GetReminderTimer()->IsRunning());
    EXPECT_FALSE(window_->GetProductLine()->GetLabel().empty());

    // Unmodified: no reminder, the next check ten minutes later.
    FireReminderTimer();
    EXPECT_FALSE(window_->IsSaveReminderShown());
    EXPECT_TRUE(window_->GetReminderTimer()->IsRunning());

    document->Modify(true);
    FireReminderTimer();
    EXPECT_TRUE(window_->IsSaveReminderShown());
    EXPECT_FALSE(window_->GetReminderTimer()->IsRunning());

    Command(wxEVT_BUTTON, kIdNotNow);
    EXPECT_FALSE(window_->IsSaveReminderShown());
    EXPECT_TRUE(window_->GetReminderTimer()->IsRunning());
    EXPECT_TRUE(document->IsModified());

    FireReminderTimer();
    ASSERT_TRUE(window_->IsSaveReminderShown());
    Command(wxEVT_BUTTON, kIdSaveNow);
    EXPECT_FALSE(document->IsModified());
    EXPECT_FALSE(window_->IsSaveReminderShown());
    EXPECT_TRUE(window_->GetReminderTimer()->IsRunning());
}

TEST_F(MainWindowTest, SaveThroughTheDocumentManagerEndsTheReminderToo)
{
    BookDocument* document = OpenPhotoBook();
    ASSERT_NE(document, nullptr);
    document->Modify(true);
    FireReminderTimer();
    ASSERT_TRUE(window_->IsSaveReminderShown());
    // Ctrl+S goes to the document manager, never to the frame's save.
    Command(wxEVT_MENU, wxID_SAVE);
    EXPECT_FALSE(document->IsModified());
    EXPECT_FALSE(window_->IsSaveReminderShown());
    EXPECT_TRUE(window_->GetReminderTimer()->IsRunning());
}

// Saved under a name (the document's save once the toolkit's save-as has
// the name), a document that was never saved, and one opened from another
// file, shows that name in the title at once.
TEST_F(MainWindowTest, SavingUnderANameShowsItInTheTitleAtOnce)
{
    struct Case {
        const char* name;
        long flags; // how the document is made from the stored book
    };
    const Case kCases[] = {
        {"made from a file, never saved", wxDOC_NEW | wxDOC_SILENT},
        {"opened from another file", wxDOC_SILENT},
    };
    int n = 0;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        wxDocument* document =
            app_.GetDocumentManager()->CreateDocument(StorePhotoBook("vorlage.vl"), c.flags);
        ASSERT_NE(document, nullptr);
        EXPECT_EQ(window_->GetTitle(),
                  document->GetUserReadableName() + " - " + wxTheApp->GetAppDisplayName());
        const wxString name = wxString::Format("gespeichert-%d.vl", ++n);
        ASSERT_TRUE(document->OnSaveDocument(folder_.WxPath() + name));
        EXPECT_EQ(window_->GetTitle(), name + " - " + wxTheApp->GetAppDisplayName());
        app_.GetDocumentManager()->CloseDocuments(true);
    }
}

TEST_F(MainWindowTest, EditingKeysReachTheViewShown)
{
    BookDocument* document = OpenPhotoBook();
    ASSERT_NE(document, nullptr);
    // The overview canvas shows an editor view of the book here.
    BookView* view = RegisteredWorkMode(0)->CreateEditorView(document);
    ASSERT_NE(view, nullptr);
    window_->GetOverviewCanvas()->SetView(view);
    Command(wxEVT_BUTTON, kIdShowOverview);
    EXPECT_EQ(window_->GetMainNotebook()->GetSelection(), MainWindow::kPageOverview);
    EXPECT_TRUE(window_->GetViewMenu()->IsChecked(kIdShowOverview));
    ASSERT_EQ(window_->GetActiveView(), view);
    std::vector<int> codes;
    // The photo book's view hands every event to its active page view.
    auto* meta = dynamic_cast<MetaEditorView*>(view);
    BookView* receiver = meta ? meta->GetActiveChild() : view;
    ASSERT_NE(receiver, nullptr);
    receiver->Bind(EVT_EDITOR_ACTION, [&](wxCommandEvent& event) { codes.push_back(event.GetInt()); });
    for (int id : {int(wxID_SELECTALL), int(wxID_CUT), int(wxID_COPY), int(wxID_PASTE)})
        Command(wxEVT_MENU, id);
    EXPECT_EQ(codes, (std::vector<int>{kEditorSelectAll, kEditorCut, kEditorCopy, kEditorPaste}));

    Command(wxEVT_BUTTON, kIdShowDesign);
    EXPECT_EQ(window_->GetMainNotebook()->GetSelection(), MainWindow::kPageDesign);
    EXPECT_TRUE(window_->GetViewMenu()->IsChecked(kIdShowDesign));
    EXPECT_FALSE(window_->GetViewMenu()->IsChecked(kIdShowOverview));
}

TEST_F(MainWindowTest, OpenOtherClosesTheDocumentUnlessTheSaveQuestionIsCancelled)
{
    BookDocument* document = OpenPhotoBook();
    ASSERT_NE(document, nullptr);
    document->Modify(true);
    {
        ScriptedDialogs dialogs;
        MessageBoxRecorder boxes;
        dialogs.AddAnswer(wxID_CANCEL);
        boxes.Answer(wxCANCEL);
        Command(wxEVT_BUTTON, wxID_OPEN);
        PumpPendingEvents();
        EXPECT_EQ(window_->GetDocument(), document);
        EXPECT_EQ(startEvents_, 0);
    }
    document->Modify(false);
    Command(wxEVT_BUTTON, wxID_OPEN);
    EXPECT_EQ(window_->GetDocument(), nullptr);
    EXPECT_TRUE(PumpEventsUntil([&] { return startEvents_ == 1; }));
    EXPECT_EQ(window_->GetTitle(), wxTheApp->GetAppDisplayName());
}

TEST_F(MainWindowTest, NewFileWhoseCreationIsCancelledBringsTheStartBack)
{
    BookDocument* document = OpenPhotoBook();
    ASSERT_NE(document, nullptr);
    ScriptedDialogs dialogs; // every wizard page is cancelled
    MessageBoxRecorder boxes;
    Command(wxEVT_BUTTON, wxID_NEW);
    EXPECT_EQ(window_->GetDocument(), nullptr);
    EXPECT_TRUE(PumpEventsUntil([&] { return startEvents_ == 1; }));
    EXPECT_FALSE(window_->IsSaveReminderShown());
}

// A key does what the File menu item beside it does. Ctrl+N used to run the
// document manager's own new command, which left an empty frame without
// the start page once the product creation was cancelled; Ctrl+O opened a
// file dialog where the item closes the book and shows the start page.
TEST_F(MainWindowTest, TheKeysOfNewAndOpenOtherDoWhatTheirMenuItemsDo)
{
    struct Case {
        const char* what;
        int command;
        bool typed; // sent as the frame's key table sends it, else picked in the popup
    };
    const Case kCases[] = {
        {"\"Neue Datei...\" picked", wxID_NEW, false},
        {"Ctrl+N", wxID_NEW, true},
        {"\"Andere Datei öffnen...\" picked", wxID_OPEN, false},
        {"Ctrl+O", wxID_OPEN, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(OpenPhotoBook(), nullptr);
        startEvents_ = 0;
        ScriptedDialogs dialogs; // the product creation's wizard is cancelled
        MessageBoxRecorder boxes;
        if (c.typed)
            Command(wxEVT_MENU, c.command);
        else
            window_->GetFileMenu()->SendEvent(c.command);
        EXPECT_EQ(window_->GetDocument(), nullptr);
        EXPECT_TRUE(PumpEventsUntil([&] { return startEvents_ == 1; }))
            << "the start page comes back";
        EXPECT_EQ(std::count(dialogs.Seen().begin(), dialogs.Seen().end(), "wxFileDialog"), 0);
        EXPECT_EQ(boxes.Count(), 0u);
        app_.GetDocumentManager()->CloseDocuments(true);
    }
}

TEST_F(MainWindowTest, OrderSavesFirstAndPutsTheBookInTheCartList)
{
    // The page shown stays until the wizard stands over it (its host tells
    // its parent), then "Bestellen" is shown behind it.
    std::vector<int> pagesDuringOrder;
    window_->SetOrderRunner([&](wxWindow* parent) {
        EXPECT_EQ(parent, window_);
        pagesDuringOrder.push_back(window_->GetMainNotebook()->GetSelection());
        wxCommandEvent shown(EVT_HOST_SHOWN);
        window_->ProcessWindowEvent(shown);
        pagesDuringOrder.push_back(window_->GetMainNotebook()->GetSelection());
    });

    // A new document made from a book file has never been saved: the file
    // dialog comes, and cancelling it cancels the order.
    wxDocument* fresh = app_.GetDocumentManager()->CreateDocument(StorePhotoBook("vorlage.vl"),
                                                                  wxDOC_NEW | wxDOC_SILENT);
    ASSERT_NE(fresh, nullptr);
    ASSERT_EQ(window_->GetDocument(), fresh);
    {
        ScriptedDialogs dialogs;
        dialogs.AddAnswer(wxID_CANCEL);
        Command(wxEVT_BUTTON, kIdOrder);
        EXPECT_EQ(dialogs.Seen().size(), 1u);
    }
    EXPECT_TRUE(pagesDuringOrder.empty());
    EXPECT_TRUE(app_.GetUserPrefs()->cartFiles.empty());
    fresh->Modify(false);
    app_.GetDocumentManager()->CloseDocuments(true);

    BookDocument* document = OpenPhotoBook();
    ASSERT_NE(document, nullptr);
    Command(wxEVT_BUTTON, kIdShowOverview);
    Command(wxEVT_BUTTON, kIdOrder);
    EXPECT_EQ(pagesDuringOrder,
              (std::vector<int>{MainWindow::kPageOverview, MainWindow::kPageOrder}));
    EXPECT_EQ(window_->GetMainNotebook()->GetSelection(), MainWindow::kPageOverview);
    ASSERT_EQ(app_.GetUserPrefs()->cartFiles.size(), 1u);
    EXPECT_EQ(app_.GetUserPrefs()->cartFiles[0], document->GetBook()->GetPath());
    EXPECT_TRUE(window_->GetReminderTimer()->IsRunning());
}

TEST_F(MainWindowTest, ImprintAndHelp)
{
    {
        ScriptedDialogs dialogs;
        Command(wxEVT_BUTTON, wxID_ABOUT);
        Command(wxEVT_MENU, wxID_ABOUT);
        // The imprint may first ask to fetch the prices for its address.
        EXPECT_EQ(std::count(dialogs.Seen().begin(), dialogs.Seen().end(), "wxDialog"), 2);
    }

    LabClient client{R"(<String name="url-tutorial">https://hilfe.example/start</String>)"};

    std::vector<wxString> launched;
    bool launches = true;
    BrowserLauncher previous = SetBrowserLauncherForTesting([&](const wxString& address) {
        launched.push_back(address);
        return launches;
    });
    MessageBoxRecorder boxes;
    Command(wxEVT_BUTTON, kIdHelpButton);
    EXPECT_EQ(boxes.Count(), 0u);
    launches = false;
    Command(wxEVT_BUTTON, kIdHelpButton);
    SetBrowserLauncherForTesting(previous);
    const wxString tutorial = "https://hilfe.example/start";
    EXPECT_EQ(launched, (std::vector<wxString>{tutorial, tutorial}));
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Last().text, L"Browser konnte nicht gestartet werden.");
    EXPECT_EQ(boxes.Last().caption, wxTheApp->GetAppDisplayName());
    EXPECT_EQ(boxes.Last().parent, window_);
}

TEST_F(MainWindowTest, BookFromATemplatePackageOpensOnDownloadsAndHelpShowsItsText)
{
    // A catalogue of one package with one background, its preview on disk.
    const fixtures::LoopbackServer& server = fixtures::LoopbackServer::Get();
    ScopedTempDir templates;
    templates.Write("Vorlagen/Hochzeit/rosen.png", fixtures::MakePng(30, 20));
    templates.Write("templates.xml",
                    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Packages>\n"
                    "<Package name=\"Hochzeit\" displayName=\"Hochzeit\" baseURL=\"" +
                        server.Url("files/Hochzeit") +
                        "\" lastMod=\"1\"><Background name=\"rosen\" displayName=\"Rosen\" "
                        "previewImage=\"rosen.png\" hash=\"\" layout=\"A4 hoch\"/></Package>\n"
                        "</Packages>\n");
    auto catalogue = std::make_unique<TemplateCatalogue>(templates.WxFile("templates.xml"),
                                                         templates.WxFile("tcache.xml"),
                                                         templates.WxFile("Vorlagen/"));
    catalogue->Reload();
    std::unique_ptr<TemplateCatalogue> previous = app_.SetTemplateCatalogue(std::move(catalogue));

    RefPtr<Book> book = app_.GetBookFactory()->CreateBook("A4 hoch", "", "Hardcover", 24);
    ASSERT_TRUE(book);
    book->GetRoot()->SetPackage("Hochzeit");
    const wxString path = folder_.WxPath() + "hochzeit.vl";
    std::unique_ptr<PersistenceStrategy> strategy = CreatePersistenceStrategy(path);
    ASSERT_TRUE(strategy && strategy->SaveBook(*book));
    ASSERT_NE(app_.GetDocumentManager()->CreateDocument(path, wxDOC_SILENT), nullptr);
    EXPECT_EQ(window_->GetBackgroundNotebook()->GetSelection(), 1);
    EXPECT_EQ(window_->GetTemplateChooser()->GetFolder(), "Hochzeit");

    // Help shows the client's "help" text instead of the tutorial page.
    int launches = 0;
    BrowserLauncher launcher = SetBrowserLauncherForTesting([&](const wxString&) {
        ++launches;
        return true;
    });
    wxString title;
    {
        ScriptedDialogs dialogs;
        dialogs.Add([&](wxDialog* dialog) {
            title = dialog->GetTitle();
            return wxID_OK;
        });
        Command(wxEVT_BUTTON, kIdHelpButton);
        EXPECT_EQ(dialogs.Seen().size(), 1u);
    }
    SetBrowserLauncherForTesting(launcher);
    EXPECT_EQ(launches, 0);
    EXPECT_EQ(title, ResourceStore::GetString("tutorial"));
    EXPECT_FALSE(title.empty());

    app_.GetDocumentManager()->CloseDocuments(true);
    app_.SetTemplateCatalogue(std::move(previous));
}

TEST_F(MainWindowTest, PageCountCommandAsksForThePageCount)
{
    UseCurrentPrices();
    InstallChangePriceDialog();
    ASSERT_NE(OpenPhotoBook(), nullptr);
    ScriptedDialogs dialogs;
    Command(wxEVT_BUTTON, kIdChangePageCount);
    EXPECT_EQ(dialogs.Seen().size(), 1u);
}

TEST_F(MainWindowTest, PictureFoldersAreKeptWithTheBook)
{
    BookDocument* document = OpenPhotoBook();
    ASSERT_NE(document, nullptr);
    const wxString path = document->GetFilename();
    const wxString untouched = window_->GetImageChooser(2)->GetFolder();
    ImageSelectBox* second = window_->GetImageChooser(1);
    second->SetFolder(folder_.WxPath());
    wxCommandEvent changed(EVT_IMAGE_FOLDER_CHANGED, kIdFirstImageChooser + 1);
    changed.SetEventObject(second);
    window_->ProcessWindowEvent(changed);
    EXPECT_EQ(document->GetBook()->GetFolder(1), second->GetFolder());
    // The folders go with the book's next save.
    document->Modify(true);
    ASSERT_TRUE(document->Save());
    app_.GetDocumentManager()->CloseDocuments(true);

    second->SetFolder("/");
    ASSERT_NE(app_.GetDocumentManager()->CreateDocument(path, wxDOC_SILENT), nullptr);
    EXPECT_EQ(second->GetFolder(), folder_.WxPath());
    EXPECT_EQ(window_->GetImageChooser(2)->GetFolder(), untouched);
}

TEST_F(MainWindowTest, PageOverviewOnlyForBooksAndCalendars)
{
    struct Case {
        const char* layout;
        const char* cover;
        unsigned pages;
        bool overview;
    };
    const Case cases[] = {
        {"A4 hoch", "Hardcover", 24, true},
        {"Wandkalender A3", "Deckblatt", 12, true},
        {"Klappkarte hoch", "Faltung oben", 2, false},
        {"Leinwand 40x30", "Keilrahmen 2 cm", 1, false},
        {"Flipchart A5", "Spiralbindung", 12, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        const wxString path = StoreProduct("produkt.vl", c.layout, c.cover, c.pages);
        ASSERT_NE(app_.GetDocumentManager()->CreateDocument(path, wxDOC_SILENT), nullptr);
        EXPECT_TRUE(window_->GetViewMenu()->IsEnabled(kIdShowDesign));
        EXPECT_EQ(window_->GetViewMenu()->IsEnabled(kIdShowOverview), c.overview);
        EXPECT_EQ(app_.GetWorkMode(), RegisteredWorkMode(
            window_->GetDocument()->GetBook()->GetRoot()->GetPageLayout()->GetType()));
        app_.GetDocumentManager()->CloseDocuments(true);
    }
}

TEST_F(MainWindowTest, StartEventWithABookOpensItWithoutTheStartDialog)
{
    ScriptedDialogs dialogs;
    Start(StorePhotoBook("reise.vl"));
    ASSERT_NE(window_->GetDocument(), nullptr);
    EXPECT_TRUE(dialogs.Seen().empty());
    EXPECT_EQ(window_->GetMainNotebook()->GetSelection(), MainWindow::kPageDesign);
    EXPECT_EQ(closeRequests_, 0);
}

TEST_F(MainWindowTest, StartDialogAnswers)
{
    UseCurrentPrices(); // the start page asks for none

    // Each answer, then 0 (leave) once the dialog comes back.
    struct Case {
        int code;
        int orders;
        size_t dialogsShown;
    };
    const Case cases[] = {
        {0, 0, 1},
        {WelcomeDialog::kOpenMarked, 0, 1},
        {WelcomeDialog::kDeleteMarked, 0, 1},
        {EntryDialog::kOpenCart, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        closeRequests_ = 0;
        int orders = 0;
        window_->SetOrderRunner([&](wxWindow*) { ++orders; });
        ScriptedDialogs dialogs;
        dialogs.AddAnswer(c.code);
        dialogs.AddAnswer(0);
        Start(wxString());
        EXPECT_EQ(orders, c.orders);
        EXPECT_EQ(dialogs.Seen().size(), c.dialogsShown);
        EXPECT_EQ(closeRequests_, 1);
        EXPECT_EQ(window_->GetDocument(), nullptr);
    }
}

// Right after a start-up whose refresh had spent its bound on a server that
// answers too slowly, the start page asked for prices again and a "Ja"
// began a new wait over the main window that the customer could not end.
// The first start page now asks within what start-up left of its bound,
// which here is less than a download may start with: the download fails at
// once. A later start page asks the server as before.
TEST_F(MainWindowTest, FirstStartPageAsksForPricesWithinWhatStartUpLeft)
{
    const fixtures::LoopbackServer& server = fixtures::LoopbackServer::Get();
    server.Reset();
    LabClient client;
    ASSERT_TRUE(WriteFileBytes(server.FilesRoot() + "prices.xml",
                               R"(<PriceList currency="EUR" expires="2147483000"/>)"));
    prices_ = std::string(app_.GetPriceListStore()->GetPath().utf8_str());
    std::filesystem::remove(prices_);
    app_.GetPriceListStore()->Load();
    ASSERT_EQ(app_.GetCurrentPriceModel(), nullptr);
    {
        // What a start-up refresh against a slow server leaves.
        const RefreshTimeBound startUp(std::chrono::milliseconds(400));
        RefreshTimeBound::LeaveRestToStartPage();
    }
    for (const bool first : {true, false}) {
        SCOPED_TRACE(first ? "first start page" : "later start page");
        ScriptedDialogs dialogs;
        // A download dialog runs for real; the start dialog is left.
        const ScriptedDialogs::Step step = [&dialogs](wxDialog* dialog) {
            if (!dynamic_cast<DownloadDialog*>(dialog))
                return 0;
            dialogs.Unregister();
            const int code = dialog->ShowModal();
            dialogs.Register();
            return code;
        };
        dialogs.Add(step);
        dialogs.Add(step);
        MessageBoxRecorder boxes;
        boxes.Answer(wxYES);
        server.Reset();
        Start(wxString());
        EXPECT_EQ(closeRequests_, first ? 1 : 2);
        EXPECT_EQ(server.Hits("files"), first ? 0 : 1);
        ASSERT_GE(boxes.Count(), 1u);
        EXPECT_TRUE(boxes.Boxes()[0].text.StartsWith("Keine aktuellen Preise gefunden."));
        EXPECT_EQ(boxes.Count(), first ? 2u : 1u) << "the failure, at once";
        EXPECT_EQ(app_.GetCurrentPriceModel() != nullptr, !first);
    }
}

TEST_F(MainWindowTest, BookThatCannotBeOpenedBringsTheDialogAndAFileSentToItIsOpened)
{
    const wxString book = StorePhotoBook("urlaub.vl");
    ScriptedDialogs dialogs;
    MessageBoxRecorder boxes;
    dialogs.Add([&](wxDialog*) {
        // A second designer start hands its file over while the dialog is open.
        Start(book);
        return int(EntryDialog::kOpenChosen);
    });
    Start(folder_.WxPath() + "fehlt.vl");
    EXPECT_GE(boxes.Count(), 1u);
    EXPECT_EQ(dialogs.Seen().size(), 1u);
    ASSERT_NE(window_->GetDocument(), nullptr);
    EXPECT_EQ(window_->GetDocument()->GetFilename(), book);
    EXPECT_EQ(closeRequests_, 0);
}

TEST_F(MainWindowTest, StartPathThatIsNoBookShowsTheLoadersMessageAndTheStartDialog)
{
    const wxString notABook = wxString::FromUTF8(folder_.Write("notiz.vl", "kein Buch"));
    for (const wxString& path : {folder_.WxPath() + "fehlt.vl", folder_.WxPath(), notABook}) {
        SCOPED_TRACE(path);
        closeRequests_ = 0;
        ScriptedDialogs dialogs;
        dialogs.Add([this](wxDialog* dialog) {
            // The skin's start page: product selection for the third variant.
            auto* start = dynamic_cast<MainDialog*>(dialog);
            MainDialogPlugin* page = start ? start->GetCurrentPage() : nullptr;
            const bool selection = dynamic_cast<ProductSelectDialog*>(page) != nullptr;
            EXPECT_EQ(selection, app_.GetSkin()->GetVariant() == GuiStyle::kKestreviaVariant);
            EXPECT_TRUE(selection || dynamic_cast<WelcomeDialog*>(page) != nullptr);
            return 0; // leave
        });
        MessageBoxRecorder boxes;
        Start(path);
        EXPECT_GE(boxes.Count(), 1u);
        EXPECT_EQ(dialogs.Seen().size(), 1u);
        EXPECT_EQ(window_->GetDocument(), nullptr);
        EXPECT_EQ(closeRequests_, 1);
    }
}

// The designer in German, as the start command runs it: the toolkit's texts
// in the toolkit's German translation (where one is installed).
class MainWindowGermanTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        auto translations = std::make_unique<wxTranslations>();
        translations->SetLanguage("de");
        if (!translations->AddStdCatalog())
            GTEST_SKIP() << "the toolkit's German translation is missing: "
                            "bash scripts/install-deps.sh installs it (wx3.2-i18n, also where "
                            "dpkg's path filter left out /usr/share/locale)";
        wxTranslations::Set(translations.release());
        MainWindowTest::SetUp();
    }

    void TearDown() override
    {
        if (wxTranslations::Get())
            MainWindowTest::TearDown();
        wxTranslations::Set(nullptr);
    }
};

// Every file chooser speaks German. The cart page's chooser had the
// toolkit's prompt, which the toolkit never translates: "Select a file".
TEST_F(MainWindowGermanTest, EveryFileChooserHasAGermanTitle)
{
    SimplePriceModel prices(L"EUR", 0);
    ShoppingCart cart(&prices, CouponQuery(), kPaymentInvoice, L"DE");
    struct Case {
        const char* what;
        std::function<void()> open;
        const wchar_t* title;
    };
    const Case kCases[] = {
        {"Weiteres Produkt hinzufügen...",
         [&] {
             MainDialog host(false, app_.GetSkin(), window_, L"Warenkorb");
             auto* page = new ShoppingCartDialog(app_.GetSkin(), &host, &cart);
             host.AddPage(page);
             wxCommandEvent press(wxEVT_BUTTON, ShoppingCartDialog::kAddProduct);
             page->HandleWindowEvent(press);
         },
         L"Datei auswählen"},
        {"Andere Datei öffnen",
         [&] { app_.GetDocumentManager()->CreateDocument(wxString(), 0); }, L"Datei öffnen"},
        {"Speichern unter...",
         [&] {
             if (OpenPhotoBook())
                 Command(wxEVT_BUTTON, wxID_SAVEAS);
         },
         L"Speichern unter"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        wxString title = L"(no file chooser)";
        ScriptedDialogs dialogs;
        dialogs.Add([&](wxDialog* dialog) {
            if (auto* files = wxDynamicCast(dialog, wxFileDialog))
                title = files->GetMessage();
            return wxID_CANCEL;
        });
        c.open();
        EXPECT_EQ(title.utf8_string(), wxString(c.title).utf8_string());
        app_.GetDocumentManager()->CloseDocuments(true);
    }
}

} // namespace

namespace {

// The active view's page kinds as the choosers should hold them.
uint32_t ActivePageKinds(MainWindow* window)
{
    return uint32_t(window->GetActiveView()->GetCurrentPageKinds());
}

} // namespace

TEST_F(MainWindowTest, DesignBrowserShowsTheBookAndThePageKeysPageIt)
{
    BookDocument* document = OpenPhotoBook();
    ASSERT_NE(document, nullptr);
    PageBrowser* browser = window_->GetDesignBrowser();
    ASSERT_NE(browser->GetView(), nullptr);
    EXPECT_EQ(window_->GetActiveView(), browser->GetView());
    EXPECT_EQ(window_->GetCoverBrowser()->GetView(), nullptr);
    EXPECT_EQ(window_->GetLayoutChooser()->GetPageKinds(), ActivePageKinds(window_));
    EXPECT_EQ(window_->GetBackgroundChooser()->GetPageKinds(), ActivePageKinds(window_));
    const unsigned last = browser->GetViewCount() - 1;
    ASSERT_GT(last, 1u);

    // Each key from the view before it: where the browser ends up.
    struct Step {
        int command;
        unsigned from;
        unsigned to;
    };
    const std::vector<Step> steps = {
        {kIdPageUp, 0, 0},       {kIdPageDown, 0, 1},    {kIdPageEnd, 0, last},
        {kIdPageDown, last, last}, {kIdPageUp, last, last - 1}, {kIdPageHome, last, 0},
    };
    for (const Step& step : steps) {
        browser->SetView(step.from);
        Command(wxEVT_MENU, step.command);
        EXPECT_EQ(browser->GetCurrentView(), step.to) << step.command << " from " << step.from;
        EXPECT_EQ(window_->GetLayoutChooser()->GetPageKinds(), ActivePageKinds(window_));
        EXPECT_EQ(window_->GetBackgroundChooser()->GetPageKinds(), ActivePageKinds(window_));
    }

    // Away from "Seite gestalten" the keys leave the browser alone.
    browser->SetView(1u);
    Command(wxEVT_BUTTON, kIdShowOverview);
    ASSERT_NE(window_->GetActiveView(), browser->GetView());
    for (int command : {int(kIdPageUp), int(kIdPageDown), int(kIdPageHome), int(kIdPageEnd)})
        Command(wxEVT_MENU, command);
    EXPECT_EQ(browser->GetCurrentView(), 1u);
    Command(wxEVT_BUTTON, kIdShowDesign);
    EXPECT_EQ(window_->GetActiveView(), browser->GetView());
}

TEST_F(MainWindowTest, PageKindsReachTheChoosersOnlyWhenTheyChange)
{
    ASSERT_NE(OpenPhotoBook(), nullptr);
    PageBrowser* browser = window_->GetDesignBrowser();
    // New page kinds rebuild the chooser's list, which drops an entry the
    // test put there; the same kinds leave the list alone.
    ImageListBox* list = window_->GetLayoutChooser()->GetList();
    Command(wxEVT_MENU, kIdPageHome);
    bool sameKinds = false;
    bool newKinds = false;
    for (unsigned view = 0; view + 1 < browser->GetViewCount(); ++view) {
        const uint32_t before = ActivePageKinds(window_);
        if (list->FindEntry("marke") < 0)
            list->AddFileEntry("marke", "Marke", 0);
        Command(wxEVT_MENU, kIdPageDown);
        const bool changed = ActivePageKinds(window_) != before;
        EXPECT_EQ(list->FindEntry("marke") >= 0, !changed) << "to view " << view + 1;
        (changed ? newKinds : sameKinds) = true;
    }
    EXPECT_TRUE(sameKinds);
    EXPECT_TRUE(newKinds);
}

// The event's integer is a view: in a book of facing pages view n holds
// other pages than page n, so a handler that took it for a page would land
// elsewhere.
TEST_F(MainWindowTest, ShowDesignViewMovesTheBrowserToTheViewAndUpdatesTheChoosers)
{
    wxCommandEvent none(wxEVT_NULL, 0);
    none.SetInt(1);
    window_->ShowDesignView(none); // without a document nothing moves

    ASSERT_NE(OpenPhotoBook(), nullptr);
    PageBrowser* browser = window_->GetDesignBrowser();
    const uint32_t firstKinds = ActivePageKinds(window_);
    // A view whose page kinds differ from the first view's and which is not
    // where the page of the same number lies.
    unsigned target = 0;
    for (unsigned view = 1; view < browser->GetViewCount() && target == 0; ++view) {
        browser->SetPage(view);
        const unsigned viewOfPage = browser->GetCurrentView();
        browser->SetView(view);
        if (viewOfPage != view && ActivePageKinds(window_) != firstKinds)
            target = view;
    }
    ASSERT_NE(target, 0u) << "the demo book has such a view";
    browser->SetView(0u);
    window_->UpdatePageKinds();
    ASSERT_EQ(window_->GetLayoutChooser()->GetPageKinds(), firstKinds);

    wxCommandEvent shown(wxEVT_NULL, 0);
    shown.SetInt(int(target));
    window_->ShowDesignView(shown);
    EXPECT_EQ(browser->GetCurrentView(), target);
    EXPECT_EQ(window_->GetLayoutChooser()->GetPageKinds(), ActivePageKinds(window_));
    EXPECT_NE(window_->GetLayoutChooser()->GetPageKinds(), firstKinds);
}

TEST_F(MainWindowTest, PageEditedFromTheOverviewShowsInTheDesignBrowser)
{
    ASSERT_NE(OpenPhotoBook(), nullptr);
    Command(wxEVT_BUTTON, kIdShowOverview);
    window_->EditPage(3);
    EXPECT_EQ(window_->GetMainNotebook()->GetSelection(), MainWindow::kPageDesign);
    EXPECT_EQ(window_->GetActiveView(), window_->GetDesignBrowser()->GetView());
    EXPECT_EQ(window_->GetDesignBrowser()->GetCurrentPage(), 3u);
    window_->ShowProductInfo(window_->GetDocument());
    EXPECT_EQ(window_->GetDesignBrowser()->GetCurrentPage(), 0u);
}

TEST_F(MainWindowTest, PreviewOpensAtTheDesignViewAndItsNavigatorMovesTheBrowser)
{
    ASSERT_NE(OpenPhotoBook(), nullptr);
    PageBrowser* browser = window_->GetDesignBrowser();
    browser->SetPage(6);
    const unsigned viewOfPage6 = browser->GetCurrentView();
    browser->SetView(2u);
    ASSERT_NE(viewOfPage6, 2u);
    Command(wxEVT_BUTTON, kIdPreview);
    PreviewDialog* preview = window_->GetPreview();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->GetTitle(), L"Vorschau");
    EXPECT_EQ(preview->GetParent(), window_);
    EXPECT_EQ(preview->GetCurrentView(), 2u);
    EXPECT_FALSE(window_->IsEnabled());

    // As the preview's navigator reports a page the user picked.
    wxWindow* navigator = preview->GetBrowser()->GetNavigator();
    auto* picked = new wxCommandEvent(EVT_PAGE_NAVIGATION, 0);
    picked->SetInt(6);
    picked->SetEventObject(navigator);
    navigator->GetEventHandler()->QueueEvent(picked);
    EXPECT_TRUE(PumpEventsUntil([&] { return browser->GetCurrentView() == viewOfPage6; }))
        << browser->GetCurrentView();
    EXPECT_EQ(window_->GetLayoutChooser()->GetPageKinds(), ActivePageKinds(window_));

    preview->Close(true);
    // The preview goes at the next idle time.
    EXPECT_TRUE(DispatchEventsUntil([&] { return window_->GetPreview() == nullptr; }));
    EXPECT_TRUE(window_->IsEnabled());
}

TEST_F(MainWindowTest, ClosingTheDocumentClosesAnOpenPreviewFirst)
{
    BookDocument* document = OpenPhotoBook();
    ASSERT_NE(document, nullptr);
    Command(wxEVT_BUTTON, kIdPreview);
    ASSERT_NE(window_->GetPreview(), nullptr);
    const wxString productLine = window_->GetProductLine()->GetLabel();

    ASSERT_TRUE(app_.GetDocumentManager()->CloseDocument(document, true));
    EXPECT_EQ(window_->GetPreview(), nullptr);
    EXPECT_TRUE(window_->IsEnabled());
    EXPECT_EQ(window_->GetDocument(), nullptr);
    EXPECT_EQ(window_->GetActiveView(), nullptr);
    EXPECT_EQ(window_->GetDesignBrowser()->GetView(), nullptr);
    EXPECT_EQ(window_->GetProductLine()->GetLabel(), productLine);
    // Paint events after the close reach no freed view.
    window_->Refresh();
    PumpPendingEvents();
}

TEST_F(MainWindowTest, StartUpsFrameRunsTheOrderForBestellen)
{
    delete window_;
    window_ = dynamic_cast<MainWindow*>(CreateMainFrame(app_, "Vellora-Designer"));
    ASSERT_NE(window_, nullptr);
    ASSERT_NE(OpenPhotoBook(), nullptr);
    // Without prices (the download offered is declined) the order run ends
    // with its message and leaves the book in the cart list.
    MessageBoxRecorder boxes;
    Command(wxEVT_BUTTON, kIdOrder);
    ASSERT_GE(boxes.Count(), 1u);
    EXPECT_TRUE(boxes.Last().text.StartsWith(L"Es konnten keine aktuellen Preise ermittelt werden."));
    ASSERT_EQ(app_.GetUserPrefs()->cartFiles.size(), 1u);
    EXPECT_EQ(app_.GetUserPrefs()->cartFiles[0], window_->GetDocument()->GetBook()->GetPath());
    EXPECT_EQ(window_->GetMainNotebook()->GetSelection(), MainWindow::kPageDesign);
}

namespace {

// Keys typed on the display; the keyboard follows the pointer without a
// window manager, so these cases run alone.
class MainWindowScreenTest : public MainWindowTest {};

TEST_F(MainWindowScreenTest, EditingKeysTypedReachTheActiveViewOnlyWithADocument)
{
    ASSERT_TRUE(PumpEventsUntil([&] { return window_->IsShownOnScreen(); }));
    wxUIActionSimulator sim;
    const auto typeEditingKeys = [&] {
        window_->GetDesignBrowser()->GetCanvas()->SetFocus();
        sim.MouseMove(window_->GetDesignBrowser()->GetCanvas()->GetScreenRect().GetPosition() +
                      wxPoint(40, 40));
        PumpPendingEvents();
        for (int key : {'A', 'X', 'C', 'V'})
            sim.Char(key, wxMOD_CONTROL);
    };

    // The frame's accelerators make the keys its editing commands.
    int commands = 0;
    window_->Bind(wxEVT_MENU, [&](wxCommandEvent& event) {
        const int id = event.GetId();
        if (id == wxID_SELECTALL || id == wxID_CUT || id == wxID_COPY || id == wxID_PASTE)
            ++commands;
        event.Skip();
    });

    // Without a document they reach nothing and change nothing.
    typeEditingKeys();
    EXPECT_TRUE(DispatchEventsUntil([&] { return commands == 4; })) << commands;
    EXPECT_EQ(window_->GetDocument(), nullptr);
    EXPECT_EQ(window_->GetActiveView(), nullptr);

    BookDocument* document = OpenPhotoBook();
    ASSERT_NE(document, nullptr);
    BookView* view = window_->GetActiveView();
    ASSERT_NE(view, nullptr);
    auto* meta = dynamic_cast<MetaEditorView*>(view);
    BookView* receiver = meta ? meta->GetActiveChild() : view;
    ASSERT_NE(receiver, nullptr);
    std::vector<int> codes;
    receiver->Bind(EVT_EDITOR_ACTION, [&](wxCommandEvent& event) { codes.push_back(event.GetInt()); });
    typeEditingKeys();
    EXPECT_TRUE(DispatchEventsUntil([&] { return codes.size() >= 4; }));
    EXPECT_EQ(codes, (std::vector<int>{kEditorSelectAll, kEditorCut, kEditorCopy, kEditorPaste}));
    EXPECT_EQ(commands, 8);
    EXPECT_FALSE(document->IsModified());
}

// The key the File menu shows beside "Programm beenden" does what the item
// does: the frame is asked to close (the fixture says no).
TEST_F(MainWindowScreenTest, CtrlQTypedAsksTheFrameToClose)
{
    ASSERT_TRUE(PumpEventsUntil([&] { return window_->IsShownOnScreen(); }));
    window_->Raise();
    wxWindow* canvas = window_->GetDesignBrowser()->GetCanvas();
    canvas->SetFocus();
    wxUIActionSimulator sim;
    sim.MouseMove(canvas->GetScreenRect().GetPosition() + wxPoint(40, 40));
    PumpPendingEvents();
    sim.Char('Q', wxMOD_CONTROL);
    EXPECT_TRUE(DispatchEventsUntil([&] { return closeRequests_ == 1; })) << closeRequests_;
}

// Counts the JPEG decodes while it lives, in place of the installed handler.
class CountedJpegDecodes {
public:
    CountedJpegDecodes()
    {
        Replace(new Counter(count_));
    }
    ~CountedJpegDecodes() { Replace(new JPEGLoadHandler); }
    int Count() const { return count_; }

private:
    class Counter : public JPEGLoadHandler {
    public:
        explicit Counter(std::atomic<int>& count) : count_(count) {}
        bool LoadFile(wxImage* image, wxInputStream& stream, bool verbose, int index) override
        {
            ++count_;
            return JPEGLoadHandler::LoadFile(image, stream, verbose, index);
        }

    private:
        std::atomic<int>& count_;
    };

    static void Replace(wxImageHandler* handler)
    {
        if (wxImageHandler* installed = wxImage::FindHandler(wxBITMAP_TYPE_JPEG))
            wxImage::RemoveHandler(installed->GetName());
        wxImage::AddHandler(handler);
    }

    std::atomic<int> count_{0};
};

TEST_F(MainWindowTest, OpeningAPhotoBookAndItsOverviewDecodesEachPhotoOnce)
{
    // Photos larger than the pre-shrink size, two boxes on every page; the
    // files are hard links to a few generated pictures (each path is a proxy
    // of its own, decoded on its own).
    std::vector<std::string> distinct;
    for (uint32_t i = 0; i < 3; ++i)
        distinct.push_back(folder_.Write("bild-" + std::to_string(i) + ".jpg",
                                         fixtures::MakePhotoJpeg(2400, 1800, i + 1)));
    RefPtr<Book> book = app_.GetBookFactory()->CreateBook("A4 hoch", "", "Hardcover", 12);
    ASSERT_TRUE(book);
    BookRoot* root = book->GetRoot();
    const PageLayout* layout = root->GetPageLayout();
    ASSERT_NE(layout, nullptr);
    const int margin = int(layout->GetPageWidth()) / 12;
    const int boxWidth = int(layout->GetPageWidth()) - 2 * margin;
    const int boxHeight = (int(layout->GetPageHeight()) - 3 * margin) / 2;
    std::vector<std::string> photos;
    for (unsigned i = 0; i < root->GetPageCount(); ++i) {
        for (int p = 0; p < 2; ++p) {
            const std::string path = folder_.File("foto-" + std::to_string(photos.size()) + ".jpg");
            ASSERT_EQ(link(distinct[photos.size() % distinct.size()].c_str(), path.c_str()), 0);
            photos.push_back(path);
            const wxString file = wxString::FromUTF8(path);
            auto box = std::make_unique<ImageElement>(root, margin, margin + p * (boxHeight + margin),
                                                      boxWidth, boxHeight);
            box->GetReference().SetSource(MakeRef<RotatedImageProxy>(
                app_.GetImageFactory()->GetProxy(file, file, wxBITMAP_TYPE_ANY)));
            root->GetPage(i)->AddElement(std::move(box));
        }
    }
    const wxString path = folder_.WxPath() + "buch.vl";
    std::unique_ptr<PersistenceStrategy> strategy = CreatePersistenceStrategy(path);
    ASSERT_TRUE(strategy && strategy->SaveBook(*book));
    book = RefPtr<Book>();

    CountedJpegDecodes decodes;
    window_->Maximize();
    ASSERT_NE(app_.GetDocumentManager()->CreateDocument(path, wxDOC_SILENT), nullptr);
    // The first spread with photos on the design page, as the user pages
    // there.
    window_->GetDesignBrowser()->SetView(1u);
    // Its two photos.
    EXPECT_TRUE(DispatchEventsUntil([&] {
        window_->Update();
        return decodes.Count() >= 2;
    }));

    Command(wxEVT_BUTTON, kIdShowOverview);
    auto* overview = dynamic_cast<MultiPageView*>(window_->GetOverviewCanvas()->GetView());
    ASSERT_NE(overview, nullptr);
    EXPECT_TRUE(DispatchEventsUntil([&] {
        window_->Update();
        return overview->GetThumbnailCache().GetCount() == overview->GetThumbnailCount();
    }));
    // Every photo is on a thumbnail drawn, so it was decoded: as many
    // decodes as photos are one each.
    EXPECT_EQ(decodes.Count(), int(photos.size()));
}

} // namespace
