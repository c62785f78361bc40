/*
 * Builds the frame and keeps its choosers, browsers, menus and save reminder in step with the open
 * document. OnStart runs the start page until a book exists or the user leaves. AttachDocument
 * gives the book to the choosers and the work mode's views to the browsers, and DetachDocument
 * takes them back before the document deletes them. The handlers share activeView_, which
 * UpdateActiveView derives from the selected notebook page: editor commands, page keys, page kinds
 * and the focus go by it, so it has to be renewed after a change of page or view.
 */
#include "app/MainWindow.h"

#include "app/BackgroundSelectBox.h"
#include "app/FolderImageSelectBox.h"
#include "app/GroupedLayoutSelectBox.h"
#include "app/TemplateObjectSelectBox.h"
#include "shell/Application.h"
#include "shell/BrowserLaunch.h"
#include "shell/ImprintDialog.h"
#include "shell/MainDialog.h"
#include "shell/RefreshTimeBound.h"
#include "shell/WorkMode.h"
#include "controls/BackgroundButton.h"
#include "controls/BitmapPanel.h"
#include "controls/ControlDecorator2.h"
#include "controls/CustomButton2.h"
#include "controls/CustomNotebook.h"
#include "controls/CustomPanel.h"
#include "controls/GuiStyle.h"
#include "editor/BookView.h"
#include "editor/PageBrowser.h"
#include "editor/PageEditor.h"
#include "editor/PreviewDialog.h"
#include "document/BookDocument.h"
#include "document/MenuShortcuts.h"
#include "foundation/MessageBox.h"
#include "foundation/ProgramEvents.h"
#include "model/Book.h"
#include "model/BookRoot.h"
#include "products/EntryDialog.h"
#include "render/ImageMemory.h"
#include "resources/PageLayout.h"
#include "resources/ResourceStore.h"
#include "shop/UserPrefs.h"

#include <wx/accel.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/timer.h>
#include <wx/tooltip.h>
#include <wx/utils.h>

#include <utility>

namespace {

// The head row repeats these widths so that its buttons start over the left edge of the main area:
// 8 + 225 + 8 = 241 pixels from the frame's edge in both rows.
constexpr int kFrameGap = 8;
constexpr int kSideColumnWidth = 225;

// The view a browser shows; none while the frame is still being built.
BookView* ViewOf(PageBrowser* browser)
{
    return browser ? browser->GetView() : nullptr;
}

// The product type of the book's page layout; photo book without one.
int ProductTypeOfBook(Book* book)
{
    const PageLayout* layout = book ? book->GetRoot()->GetPageLayout() : nullptr;
    return layout ? layout->GetType() : kProductPhotoBook;
}

} // namespace

// Command events climb from a control through its parents to the frame, so the head row's buttons
// need no binding of their own. The notebook entries name kIdMainNotebook because page changes of
// the side column's notebooks climb here too.
wxBEGIN_EVENT_TABLE(MainWindow, wxDocParentFrame)
    EVT_BUTTON(kIdIconizeFrame, MainWindow::OnIconize)
    EVT_BUTTON(kIdMaximizeFrame, MainWindow::OnMaximize)
    EVT_BUTTON(wxID_NEW, MainWindow::OnNew)
    EVT_BUTTON(wxID_OPEN, MainWindow::OnOpenOther)
    EVT_BUTTON(wxID_SAVE, MainWindow::OnSave)
    EVT_BUTTON(wxID_SAVEAS, MainWindow::OnSaveAs)
    EVT_BUTTON(wxID_ABOUT, MainWindow::OnImprint)
    EVT_BUTTON(wxID_EXIT, MainWindow::OnQuit)
    EVT_BUTTON(kIdFileMenuButton, MainWindow::OnFileMenu)
    EVT_BUTTON(kIdViewMenuButton, MainWindow::OnViewMenu)
    EVT_BUTTON(kIdShowDesign, MainWindow::OnShowDesign)
    EVT_BUTTON(kIdShowOverview, MainWindow::OnShowOverview)
    EVT_BUTTON(kIdChangePageCount, MainWindow::OnChangePageCount)
    EVT_BUTTON(kIdOrder, MainWindow::OnOrder)
    EVT_BUTTON(kIdSaveNow, MainWindow::OnSave)
    EVT_BUTTON(kIdNotNow, MainWindow::OnNotNow)
    EVT_BUTTON(kIdHelpButton, MainWindow::OnHelp)
    EVT_BUTTON(kIdPreview, MainWindow::OnPreview)
    EVT_MENU(kIdPageUp, MainWindow::OnPageUp)
    EVT_MENU(kIdPageDown, MainWindow::OnPageDown)
    EVT_MENU(kIdPageHome, MainWindow::OnPageHome)
    EVT_MENU(kIdPageEnd, MainWindow::OnPageEnd)
    EVT_COMMAND(wxID_ANY, EVT_PAGE_NAVIGATION, MainWindow::OnPageNavigation)
    EVT_COMMAND(wxID_ANY, EVT_APP_START, MainWindow::OnStart)
    EVT_COMMAND(wxID_ANY, EVT_IMAGE_FOLDER_CHANGED, MainWindow::OnImageFolderChanged)
    EVT_MENU(wxID_SELECTALL, MainWindow::OnSelectAll)
    EVT_MENU(wxID_CUT, MainWindow::OnCut)
    EVT_MENU(wxID_COPY, MainWindow::OnCopy)
    EVT_MENU(wxID_PASTE, MainWindow::OnPaste)
    EVT_MENU(wxID_ABOUT, MainWindow::OnImprint)
    EVT_MENU(wxID_EXIT, MainWindow::OnQuit)
    EVT_NOTEBOOK_PAGE_CHANGING(kIdMainNotebook, MainWindow::OnNotebookChanging)
    EVT_NOTEBOOK_PAGE_CHANGED(kIdMainNotebook, MainWindow::OnNotebookChanged)
    EVT_TIMER(kIdReminderTimer, MainWindow::OnReminderTimer)
    EVT_ACTIVATE(MainWindow::OnActivate)
wxEND_EVENT_TABLE()

MainWindow::MainWindow(GuiStyle* style, wxDocManager* manager, const wxString& title)
    : wxDocParentFrame(manager, nullptr, wxID_ANY, title, wxDefaultPosition, wxDefaultSize,
                       wxDEFAULT_FRAME_STYLE | wxCLIP_CHILDREN, "frame"),
      style_(style)
{
    if (const wxIcon* icon = ResourceStore::GetIcon(0))
        SetIcon(*icon);
    style_->ApplyToFrame(this);
    BuildMenus();

    auto* frameSizer = new wxBoxSizer(wxVERTICAL);
    frameSizer->AddSpacer(kFrameGap);
    frameSizer->Add(BuildHeadRow(this), 0, wxEXPAND | wxLEFT | wxRIGHT, kFrameGap);
    frameSizer->AddSpacer(kFrameGap);
    auto* mainRow = new wxBoxSizer(wxHORIZONTAL);
    mainRow->Add(BuildSideColumn(this), 0, wxEXPAND);
    mainRow->AddSpacer(kFrameGap);
    mainRow->Add(BuildMainArea(this), 1, wxEXPAND);
    frameSizer->Add(mainRow, 1, wxEXPAND | wxLEFT | wxRIGHT, kFrameGap);
    frameSizer->AddSpacer(kFrameGap);
    SetSizer(frameSizer);

    const std::vector<wxAcceleratorEntry> keys = AcceleratorEntries();
    SetAcceleratorTable(wxAcceleratorTable(int(keys.size()), keys.data()));
    wxToolTip::Enable(true);
    wxToolTip::SetDelay(250);
    // Made after the controls, so nothing that runs while they are built may call ShowSaveReminder
    // or StartReminderTimer: both use the timer unchecked.
    reminderTimer_ = std::make_unique<wxTimer>(this, kIdReminderTimer);
    SetMinSize(wxSize(640, 480));
}

MainWindow::~MainWindow()
{
    // The timer must not fire into a frame half gone.
    reminderTimer_->Stop();
    // The application may already hold another main window, so its pointer is cleared only when it
    // is this one, which would otherwise be left dangling.
    if (Application* app = GetApplication(); app && app->GetMainWindow() == this)
        app->SetMainWindow(nullptr);
}

void MainWindow::BuildMenus()
{
    fileMenu_ = std::make_unique<wxMenu>();
    // Each item shows the key the frame's table gives its command (the
    // toolkit would otherwise show its own stock keys for these ids).
    fileMenu_->Append(wxID_SAVE, WithShortcut(L"Speichern", wxID_SAVE));
    fileMenu_->Append(wxID_SAVEAS, WithShortcut(L"Speichern unter...", wxID_SAVEAS));
    fileMenu_->Append(kIdOrder, L"Bestellen...");
    fileMenu_->Append(wxID_OPEN, WithShortcut(L"Andere Datei öffnen...", wxID_OPEN));
    fileMenu_->Append(wxID_NEW, WithShortcut(L"Neue Datei...", wxID_NEW));
    fileMenu_->AppendSeparator();
    fileMenu_->Append(wxID_EXIT, WithShortcut(L"Programm beenden", wxID_EXIT));
    // Bound on the menus themselves: a popup's command runs here before the
    // document manager could take it.
    fileMenu_->Bind(wxEVT_MENU, &MainWindow::OnSave, this, wxID_SAVE);
    fileMenu_->Bind(wxEVT_MENU, &MainWindow::OnSaveAs, this, wxID_SAVEAS);
    fileMenu_->Bind(wxEVT_MENU, &MainWindow::OnOrder, this, kIdOrder);
    // Bound on the frame and not on the menu: this is no menu command but the signal that OnOrder
    // counts on while the wizard opens.
    Bind(EVT_HOST_SHOWN, &MainWindow::OnHostShown, this);
    fileMenu_->Bind(wxEVT_MENU, &MainWindow::OnOpenOther, this, wxID_OPEN);
    fileMenu_->Bind(wxEVT_MENU, &MainWindow::OnNew, this, wxID_NEW);
    fileMenu_->Bind(wxEVT_MENU, &MainWindow::OnQuit, this, wxID_EXIT);

    viewMenu_ = std::make_unique<wxMenu>();
    viewMenu_->AppendCheckItem(kIdShowDesign, L"Seite gestalten");
    viewMenu_->AppendCheckItem(kIdShowOverview, L"Seitenübersicht");
    viewMenu_->Append(kIdPreview, L"Vorschau");
    // The two check items act as a pair of which one is ticked. ShowDesignPage and OnShowOverview
    // set both each time, since a click toggles just the item clicked.
    viewMenu_->Check(kIdShowDesign, true);
    viewMenu_->Check(kIdShowOverview, false);
    viewMenu_->Bind(wxEVT_MENU, &MainWindow::OnShowDesign, this, kIdShowDesign);
    viewMenu_->Bind(wxEVT_MENU, &MainWindow::OnShowOverview, this, kIdShowOverview);
    viewMenu_->Bind(wxEVT_MENU, &MainWindow::OnPreview, this, kIdPreview);
}

wxWindow* MainWindow::BuildHeadRow(wxWindow* parent)
{
    auto* row = new CustomPanel(style_, parent);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    fileMenuButton_ = style_->CreateMenuButton(row, kIdFileMenuButton, L"Datei");
    viewMenuButton_ = style_->CreateMenuButton(row, kIdViewMenuButton, L"Ansicht");
    buttons->Add(fileMenuButton_);
    buttons->AddSpacer(kFrameGap);
    buttons->Add(viewMenuButton_);
    buttons->AddSpacer(kFrameGap);
    buttons->Add(style_->CreateMenuButton(row, kIdOrder, L"Bestellen"));
    buttons->AddSpacer(kFrameGap);
    buttons->Add(style_->CreateMenuButton(row, kIdHelpButton, L"Hilfe"));

    // A long product title (size, binding, page count) is wider than the
    // room beside the buttons on a small screen: it ends in "..." there and
    // shows whole as the line's tool tip.
    productLine_ = new wxStaticText(row, wxID_ANY, L"Keine Datei geöffnet", wxDefaultPosition,
                                    wxDefaultSize, wxST_ELLIPSIZE_END);

    auto* reminder = new wxBoxSizer(wxHORIZONTAL);
    auto* warning = new wxStaticText(
        row, wxID_ANY, L"Sie haben Ihre Änderungen längere Zeit nicht gespeichert");
    warning->SetForegroundColour(style_->GetWarningColour());
    wxFont bold = warning->GetFont();
    bold.SetNumericWeight(700);
    warning->SetFont(bold);
    reminder->Add(warning, 0, wxALIGN_CENTER_VERTICAL);
    reminder->AddSpacer(kFrameGap);
    reminder->Add(style_->CreateDialogButton(row, kIdSaveNow, L"jetzt speichern"), 0,
                  wxALIGN_CENTER_VERTICAL);
    reminder->AddSpacer(4);
    reminder->Add(style_->CreateDialogButton(row, kIdNotNow, L"jetzt nicht"), 0,
                  wxALIGN_CENTER_VERTICAL);

    // ShowSaveReminder and IsSaveReminderShown address these items by index: 0 the buttons, 1 the
    // stretching space, 2 the product line, 3 the reminder. An item put in before them would shift
    // the numbers.
    barSizer_ = new wxBoxSizer(wxHORIZONTAL);
    barSizer_->Add(buttons, 0, wxALIGN_CENTER_VERTICAL);
    barSizer_->AddStretchSpacer(1);
    barSizer_->Add(productLine_, 0, wxALIGN_CENTER_VERTICAL);
    barSizer_->Add(reminder, 0, wxALIGN_CENTER_VERTICAL);
    barSizer_->Hide(size_t(3));

    auto* logo = new BitmapPanel(style_, row);
    logo->drawMode = BitmapPanel::kDrawTopRight;
    logo->sizeMode = BitmapPanel::kSizeAtLeast;
    logo->SetBitmap(ResourceStore::GetBitmap("head"));

    auto* head = new wxBoxSizer(wxHORIZONTAL);
    head->AddSpacer(kSideColumnWidth);
    head->AddSpacer(kFrameGap);
    // The bar takes all the room up to the logo, and its own stretching
    // space puts the product line and the reminder row at its right end.
    // The toolkit shares the whole width by proportion, not just what is
    // left over: a second stretching space here would keep the bar at its
    // least width on any screen, with the line right after "Hilfe". A gap
    // keeps the line's end off the logo.
    head->Add(barSizer_, 1, wxEXPAND);
    head->AddSpacer(kFrameGap);
    head->Add(logo);
    row->SetSizer(head);
    return row;
}

wxWindow* MainWindow::BuildSideColumn(wxWindow* parent)
{
    sideNotebook_ = new CustomNotebook(style_, parent, kIdSideNotebook, 0);
    sideNotebook_->SetForegroundColour(style_->GetTextColour());
    sideNotebook_->SetMinSize(wxSize(kSideColumnWidth, -1));

    // Each side tab is a plate with square top corners under its tab.
    auto plate = [this](int hMargin) {
        auto* decorator = new ControlDecorator2(hMargin, 0, style_, sideNotebook_);
        decorator->squareTopLeft = decorator->squareTopRight = true;
        decorator->SetBackgroundColour(style_->GetRightBackgroundColour());
        decorator->SetForegroundColour(style_->GetTextColour());
        return decorator;
    };

    ControlDecorator2* pictures = plate(0);
    auto* pictureBook = new CustomNotebook(style_, pictures, wxID_ANY, 1);
    pictureBook->SetBackgroundColour(style_->GetLeftBackgroundColour());
    for (int i = 0; i < 3; ++i) {
        // The id carries the chooser's index: the third one gets kIdFirstImageChooser + 2, and
        // OnImageFolderChanged subtracts the first id to find the book's folder 2.
        imageChoosers_[size_t(i)] =
            CreateImageSelectBox(style_, pictureBook, kIdFirstImageChooser + i);
        imageChoosers_[size_t(i)]->SetName("ImageSelectBox");
        pictureBook->AddPage(imageChoosers_[size_t(i)], wxString::Format(L"Bilder %i", i + 1),
                             i == 0);
    }
    pictures->SetContent(pictureBook);
    sideNotebook_->AddPage(pictures, L"Bilder", true);

    ControlDecorator2* layouts = plate(4);
    auto* layoutPanel = new CustomPanel(style_, layouts);
    layoutPanel->SetBackgroundColour(style_->GetLeftBackgroundColour());
    layoutChooser_ = new GroupedLayoutSelectBox(style_, layoutPanel, wxID_ANY);
    layoutChooser_->SetName("ImageSelectBox");
    auto* layoutSizer = new wxBoxSizer(wxVERTICAL);
    layoutSizer->Add(layoutChooser_, 1, wxEXPAND);
    layoutPanel->SetSizer(layoutSizer);
    layouts->SetContent(layoutPanel);
    sideNotebook_->AddPage(layouts, L"Layouts", false);

    ControlDecorator2* backgrounds = plate(4);
    backgroundNotebook_ = new CustomNotebook(style_, backgrounds, wxID_ANY, 1);
    backgroundNotebook_->SetBackgroundColour(style_->GetLeftBackgroundColour());
    backgroundChooser_ = new BackgroundSelectBox(style_, backgroundNotebook_, wxID_ANY);
    backgroundChooser_->SetName("ImageSelectBox");
    templateChooser_ = new TemplateObjectSelectBox(style_, backgroundNotebook_, wxID_ANY);
    templateChooser_->SetName("ImageSelectBox");
    backgroundNotebook_->AddPage(backgroundChooser_, L"Standard", true);
    // AttachDocument selects this notebook's page by number, so "Downloads" has to stay page 1.
    backgroundNotebook_->AddPage(templateChooser_, L"Downloads", false);
    backgrounds->SetContent(backgroundNotebook_);
    sideNotebook_->AddPage(backgrounds, L"Hintergründe", false);
    return sideNotebook_;
}

// Adds a main page as decorator, content panel and vertical sizer, with the hint as the sizer's
// first row if there is one. Callers hang their browser into the sizer of *panel; the decorator
// returned is only the page's outer shell.
wxWindow* MainWindow::AddWorkingPage(const wxString& label, const wxString& hint,
                                     wxWindow** panel)
{
    auto* decorator = new ControlDecorator2(12, 12, style_, mainNotebook_);
    decorator->SetBackgroundColour(style_->GetRightBackgroundColour());
    auto* content = new CustomPanel(style_, decorator);
    content->SetBackgroundColour(style_->GetRightBackgroundColour());
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    if (!hint.empty())
        sizer->Add(new wxStaticText(content, wxID_ANY, hint), 0, wxALIGN_CENTER_HORIZONTAL);
    content->SetSizer(sizer);
    decorator->SetContent(content);
    mainNotebook_->AddPage(decorator, label, mainNotebook_->GetPageCount() == 0);
    *panel = content;
    return decorator;
}

wxWindow* MainWindow::BuildMainArea(wxWindow* parent)
{
    // The pages are found again by position, through kPageDesign, kPageCover, kPageOverview and
    // kPageOrder, so the order of the AddWorkingPage calls is fixed. The last page stays empty and
    // is what stands behind the order wizard.
    mainNotebook_ = new CustomNotebook(style_, parent, kIdMainNotebook, 0);
    wxWindow* panel = nullptr;
    AddWorkingPage(L"Seite gestalten", "", &designPanel_);
    ReplaceDesignBrowser();
    AddWorkingPage(L"Umschlag gestalten",
                   L"Bitte platzieren Sie Ihre Textboxen nur innerhalb der blauen Linie.", &panel);
    coverBrowser_ = new PageBrowser(true, style_, panel, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                   "PageBrowser");
    coverBrowser_->SetBackgroundColour(style_->GetRightBackgroundColour());
    panel->GetSizer()->Add(coverBrowser_, 1, wxEXPAND);
    AddWorkingPage(L"Seitenübersicht", L"Sie können Seiten mit der Maus verschieben.", &panel);
    overviewCanvas_ = new PageEditor(panel, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                    wxTAB_TRAVERSAL, "PageEditor");
    overviewCanvas_->SetBackgroundColour(style_->GetRightBackgroundColour());
    panel->GetSizer()->Add(overviewCanvas_, 1, wxEXPAND);
    AddWorkingPage(L"Bestellen", "", &panel);
    mainNotebook_->ShowTabs(false);
    return mainNotebook_;
}

// Puts a fresh browser in the place of the old one, which leaves the sizer before it is destroyed.
// designPanel_ must exist by then. A view set on the old browser does not carry over: the caller
// has to set one on the new browser, as AttachDocument does.
void MainWindow::ReplaceDesignBrowser()
{
    if (designBrowser_) {
        designPanel_->GetSizer()->Detach(designBrowser_);
        designBrowser_->Destroy();
    }
    designBrowser_ = new PageBrowser(true, style_, designPanel_, wxID_ANY, wxDefaultPosition,
                                    wxDefaultSize, "PageBrowser");
    designBrowser_->SetBackgroundColour(style_->GetRightBackgroundColour());
    designPanel_->GetSizer()->Add(designBrowser_, 1, wxEXPAND);
    designPanel_->Layout();
}

// The page keys join the frame's own keys in one list, as a window has one accelerator table and a
// second SetAcceleratorTable would replace the first.
std::vector<wxAcceleratorEntry> MainWindow::AcceleratorEntries()
{
    std::vector<wxAcceleratorEntry> entries = FrameAcceleratorEntries();
    const std::vector<wxAcceleratorEntry> pageKeys = PageKeyEntries(kPageKeyCommands);
    entries.insert(entries.end(), pageKeys.begin(), pageKeys.end());
    return entries;
}

// Swaps product line and reminder and stops the timer in both cases. Nothing restarts it here, so
// a caller that wants a further reminder calls StartReminderTimer afterwards, in this order.
void MainWindow::ShowSaveReminder(bool show)
{
    reminderTimer_->Stop();
    barSizer_->Show(size_t(2), !show);
    barSizer_->Show(size_t(3), show);
    productLine_->GetParent()->Layout();
    Layout();
}

bool MainWindow::IsSaveReminderShown() const
{
    return barSizer_->IsShown(size_t(3));
}

void MainWindow::StartReminderTimer()
{
    // A single shot: starting it while it runs begins the full time anew, so a save or a dismissal
    // postpones the reminder.
    reminderTimer_->StartOnce(kReminderMilliseconds);
}

void MainWindow::AttachDocument(BookDocument* doc)
{
    document_ = doc;
    Book* book = doc->GetBook();
    layoutChooser_->SetBook(book);
    backgroundChooser_->SetBook(book);
    templateChooser_->SetBook(book);
    if (book && !book->GetRoot()->GetPackage().empty()) {
        backgroundNotebook_->SetSelection(1);
        templateChooser_->SetFolder(book->GetRoot()->GetPackage());
    }
    WorkMode* workMode = FindWorkMode(ProductTypeOfBook(book));
    Application* app = GetApplication();
    // The application's mode is set before ShowProductInfo, which takes the product title from it.
    if (app && workMode)
        app->SetWorkMode(workMode);
    // The browser's navigator belongs to the product kind.
    ReplaceDesignBrowser();
    designBrowser_->SetView(workMode ? workMode->CreateEditorView(doc) : nullptr);
    overviewCanvas_->SetView(workMode ? workMode->CreateOverviewView(doc) : nullptr);
    ShowProductInfo(doc);
    ShowDesignPage();
    // The overview is offered when the mode's navigator layout is 0, and also when no mode was
    // found.
    const bool overview = !workMode || workMode->GetNavigatorLayout(doc) == 0;
    viewMenu_->Enable(kIdShowDesign, true);
    viewMenu_->Enable(kIdShowOverview, overview);
    // ShowProductInfo has already passed page kinds on, but from the view active until then. With
    // the design page selected the new view becomes active here, and its kinds follow.
    UpdateActiveView();
    UpdatePageKinds();
    UpdateTitle();
    for (size_t i = 0; i < imageChoosers_.size(); ++i) {
        // SetFolder posts no event, so restoring the folders does not write them back into the
        // book through OnImageFolderChanged. A chooser without a stored folder stays where it is.
        if (book && i < book->GetFolderCount() && !book->GetFolder(i).empty())
            imageChoosers_[i]->SetFolder(book->GetFolder(i));
    }
    UpdateUsedImageMarks(doc);
    StartReminderTimer();
    Refresh();
}

void MainWindow::DetachDocument(BookDocument* doc)
{
    // The preview shows a view the document deletes next.
    ClosePreview();
    // Choosers and title follow document_, so they are cleared just when that one goes. The
    // choosers then let go of the used images and the book, neither of which they own.
    if (doc == document_) {
        activeView_ = nullptr;
        document_ = nullptr;
        for (ImageSelectBox* chooser : imageChoosers_)
            chooser->SetUsedImages(nullptr);
        layoutChooser_->SetBook(nullptr);
        backgroundChooser_->SetBook(nullptr);
        templateChooser_->SetBook(nullptr);
        UpdateTitle();
    }
    UnloadAllLargeImages();
    designBrowser_->SetView(nullptr);
    coverBrowser_->SetView(nullptr);
    overviewCanvas_->SetView(nullptr);
    // UpdateActiveView keeps the old pointer while the order page is selected. Choosing the design
    // page first makes it read the design browser, whose view was just taken away, so activeView_
    // ends as null.
    ShowDesignPage();
    UpdateActiveView();
    // The frame became active before its page was there.
    CallAfter(&MainWindow::FocusWorkingArea);
}

void MainWindow::ClosePreview()
{
    PreviewDialog* open = preview_.get();
    if (!open)
        return;
    // Gone at once, not at the next idle time, and without its close
    // handler's closed event.
    preview_ = nullptr;
    Enable(true);
    delete open;
}

void MainWindow::UpdateTitle()
{
    const wxString name = wxTheApp->GetAppDisplayName();
    SetTitle(document_ ? document_->GetUserReadableName() + " - " + name : name);
    // Whichever command saved, the reminder has done its work.
    if (document_) {
        ShowSaveReminder(false);
        StartReminderTimer();
    }
}

void MainWindow::UpdateUsedImageMarks(BookDocument*)
{
    // The choosers mark the pictures of the book's list; until the book
    // keeps one, nothing is marked.
}

void MainWindow::ShowProductInfo(BookDocument* doc)
{
    Book* book = doc ? doc->GetBook() : nullptr;
    if (designBrowser_->GetView())
        designBrowser_->SetPage(0);
    UpdatePageKinds();
    Application* app = GetApplication();
    WorkMode* workMode = app ? app->GetWorkMode() : nullptr;
    if (book && workMode) {
        productLine_->SetLabel(workMode->GetProductTitle(book));
        productLine_->SetToolTip(productLine_->GetLabel());
    }
    productLine_->GetParent()->Layout();
}

void MainWindow::EditPage(int page)
{
    if (designBrowser_->GetView())
        designBrowser_->SetPage(unsigned(page));
    ShowDesignPage();
    UpdateActiveView();
    UpdatePageKinds();
}

// Sets the page and the menu ticks but does not itself renew activeView_; callers that go on to
// use the view call UpdateActiveView next.
void MainWindow::ShowDesignPage()
{
    mainNotebook_->SetSelection(kPageDesign);
    viewMenu_->Check(kIdShowDesign, true);
    viewMenu_->Check(kIdShowOverview, false);
}

BookView* MainWindow::UpdateActiveView()
{
    // The order page has no view of its own, so activeView_ stays what it was and the editor's
    // view is still known when the wizard ends. The default also covers a notebook without a
    // selection while the frame is being built, where ViewOf gives null.
    switch (mainNotebook_->GetSelection()) {
    case kPageOverview:
        activeView_ = document_ ? overviewCanvas_->GetView() : nullptr;
        break;
    case kPageOrder:
        break;
    case kPageCover:
        activeView_ = ViewOf(coverBrowser_);
        break;
    default:
        activeView_ = ViewOf(designBrowser_);
        break;
    }
    return activeView_;
}

void MainWindow::UpdatePageKinds()
{
    // Without an active view the choosers keep the kinds they have. The comparisons below spare
    // needless refills: SetPageKinds clears the layout list and fills it again even for the same
    // mask.
    if (!activeView_)
        return;
    const auto kinds = uint32_t(activeView_->GetCurrentPageKinds());
    if (layoutChooser_->GetPageKinds() != kinds)
        layoutChooser_->SetPageKinds(kinds);
    if (backgroundChooser_->GetPageKinds() != kinds)
        backgroundChooser_->ShowBackgroundsFor(kinds);
}

// Gives the design browser only while its view is the active one, so that the page keys do nothing
// behind the overview or without a document.
PageBrowser* MainWindow::PagedDesignBrowser() const
{
    if (!document_ || !activeView_ || activeView_ != designBrowser_->GetView())
        return nullptr;
    return designBrowser_;
}

void MainWindow::OnPageUp(wxCommandEvent&)
{
    PageBrowser* browser = PagedDesignBrowser();
    if (!browser)
        return;
    const unsigned current = browser->GetCurrentView();
    // The index is unsigned: 0 - 1 would wrap round to the largest value instead of staying at the
    // first view.
    if (current != 0)
        browser->SetView(current - 1);
    UpdatePageKinds();
}

// Past the last view the navigation ignores the index.
void MainWindow::OnPageDown(wxCommandEvent&)
{
    PageBrowser* browser = PagedDesignBrowser();
    if (!browser)
        return;
    browser->SetView(browser->GetCurrentView() + 1);
    UpdatePageKinds();
}

void MainWindow::OnPageHome(wxCommandEvent&)
{
    PageBrowser* browser = PagedDesignBrowser();
    if (!browser)
        return;
    // The suffix picks the SetView that takes an index. A plain 0 would convert equally well to
    // the view pointer of the other overload, and the call would be ambiguous.
    browser->SetView(0u);
    UpdatePageKinds();
}

void MainWindow::OnPageEnd(wxCommandEvent&)
{
    PageBrowser* browser = PagedDesignBrowser();
    if (!browser)
        return;
    const unsigned count = browser->GetViewCount();
    // Views count from 0, so of 12 views the last is 11; a count of 0 would wrap round like the
    // step in OnPageUp.
    if (count != 0)
        browser->SetView(count - 1);
    UpdatePageKinds();
}

void MainWindow::OnPageNavigation(wxCommandEvent& event)
{
    if (!document_ || !designBrowser_->GetView())
        return;
    designBrowser_->SetPage(unsigned(event.GetInt()));
    UpdatePageKinds();
}

void MainWindow::ShowDesignView(wxCommandEvent& event)
{
    if (!document_ || !designBrowser_->GetView())
        return;
    designBrowser_->SetView(unsigned(event.GetInt()));
    UpdatePageKinds();
}

void MainWindow::OnPreview(wxCommandEvent&)
{
    // One preview at a time: a second request is dropped while preview_ is set. The new one starts
    // at the view the design browser shows, even when the overview is in front.
    if (!document_ || preview_)
        return;
    auto* preview = new PreviewDialog(document_, int(designBrowser_->GetCurrentView()), style_, this,
                                      L"Vorschau");
    preview_ = preview;
    preview->Show();
    preview->Maximize(true);
}

void MainWindow::OnIconize(wxCommandEvent&)
{
    Iconize(true);
}

void MainWindow::OnMaximize(wxCommandEvent&)
{
    Maximize(true);
}

bool MainWindow::HasBook() const
{
    return document_ && document_->GetBook();
}

// Runs until a book is open or the user leaves the start page. A path that fails to open leaves no
// book, so the loop shows the start page, just as an empty path does. Each turn asks HasBook anew,
// because a choice made there can be cancelled too.
void MainWindow::OnStart(wxCommandEvent& event)
{
    const wxString path = event.GetString();
    if (startPage_) {
        // The dialog is open further down the stack: it ends and opens this.
        if (!path.empty())
            startPage_->OpenFile(path);
        return;
    }
    // Only the first start page after start-up, if any, asks within what the
    // start-up refresh left of its bound.
    std::optional<RefreshTimeBound::Clock::duration> startUpRest =
        RefreshTimeBound::TakeStartUpRest();
    if (!path.empty())
        m_docManager->CreateDocument(path, event.GetInt() != kAppStartOpenFile ? wxDOC_NEW
                                                                                : wxDOC_SILENT);
    while (!HasBook()) {
        if (!RunStartDialog(std::exchange(startUpRest, std::nullopt)))
            return;
    }
    ShowDesignPage();
    UpdateActiveView();
    // The frame became active before its page was there.
    CallAfter(&MainWindow::FocusWorkingArea);
}

// True means that the caller should look again for a book, not that one was opened: after the cart
// or a cancelled file dialog OnStart shows the start page once more. False is returned after Close
// was asked for.
bool MainWindow::RunStartDialog(std::optional<RefreshTimeBound::Clock::duration> startUpRest)
{
    MainDialog dialog(false, style_, this, wxTheApp->GetAppDisplayName());
    EntryDialog* page = nullptr;
    {
        // The start page asks for missing prices as it is built. Right after
        // a start-up whose refresh spent its bound on a server that does not
        // answer, a "Ja" must not begin a new wait the customer cannot end.
        std::optional<RefreshTimeBound> bound;
        if (startUpRest)
            bound.emplace(*startUpRest);
        page = EntryDialog::Create(style_, &dialog);
    }
    // Set only while the dialog runs: OnStart takes it as the sign that it was entered again from
    // within ShowModal, and hands the file to this page.
    startPage_ = page;
    dialog.AddPage(page);
    const int code = dialog.ShowModal();
    startPage_ = nullptr;
    // Product codes are kNewProduct plus the product type, so the subtraction below gives back the
    // type: kNewProduct + 1, for instance, yields type 1.
    if (code >= EntryDialog::NewProductCode(kProductPhotoBook) &&
        code <= EntryDialog::NewProductCode(kProductCanvas)) {
        Application* app = GetApplication();
        if (WorkMode* workMode = FindWorkMode(code - EntryDialog::kNewProduct); app && workMode)
            app->SetWorkMode(workMode);
        m_docManager->CreateDocument(wxString(), wxDOC_NEW);
    } else if (code == EntryDialog::kOpenOther) {
        // The manager's own file dialog with the template's filter.
        m_docManager->CreateDocument(wxString(), 0);
    } else if (code == EntryDialog::kOpenCart) {
        if (orderRunner_)
            orderRunner_(this);
    } else if (code == EntryDialog::kOpenChosen) {
        // The page belongs to the dialog, which lives until this method returns, so its chosen
        // file can still be read after ShowModal.
        m_docManager->CreateDocument(page->GetChosenFile(), wxDOC_SILENT);
    } else {
        Close(false);
        return false;
    }
    return true;
}

void MainWindow::ReturnToStartWhenEmpty()
{
    if (HasBook())
        return;
    // Queued rather than called, so that the running handler returns before the start page opens
    // its modal loop. The path stays empty, and OnStart goes straight to the start page.
    wxCommandEvent start(EVT_APP_START, 0);
    start.SetInt(kAppStartOpenFile);
    GetEventHandler()->AddPendingEvent(start);
}

// Runs ahead of the base class, which would offer the event to the document manager first; true
// ends the processing. Keys are caught as well, because an accelerator arrives as a menu event.
bool MainWindow::TryBefore(wxEvent& event)
{
    // The document manager's own new and open commands would leave the frame
    // empty after a cancelled product creation, and open a file dialog where
    // the menu item shows the start page: a key must do what its item does.
    if (event.GetEventType() == wxEVT_MENU &&
        (event.GetId() == wxID_NEW || event.GetId() == wxID_OPEN)) {
        auto& command = static_cast<wxCommandEvent&>(event);
        if (event.GetId() == wxID_NEW)
            OnNew(command);
        else
            OnOpenOther(command);
        return true;
    }
    return wxDocParentFrame::TryBefore(event);
}

void MainWindow::OnNew(wxCommandEvent&)
{
    ShowSaveReminder(false);
    // With one document at a time the manager closes the open one first,
    // asking to save it.
    m_docManager->CreateDocument(wxString(), wxDOC_NEW);
    ReturnToStartWhenEmpty();
}

void MainWindow::OnOpenOther(wxCommandEvent&)
{
    ShowSaveReminder(false);
    // Only closes: what to open instead is chosen on the start page, which comes up when the
    // closing left no book. If the closing is refused, the document stays and no start page
    // appears.
    if (wxDocument* current = m_docManager->GetCurrentDocument())
        m_docManager->CloseDocument(current);
    ReturnToStartWhenEmpty();
}

void MainWindow::OnSave(wxCommandEvent&)
{
    ShowSaveReminder(false);
    if (wxDocument* current = m_docManager->GetCurrentDocument())
        current->Save();
    // Started whatever Save returned: after a cancelled or failed save the changes are still
    // unsaved, and the reminder comes back after the full time.
    StartReminderTimer();
}

void MainWindow::OnSaveAs(wxCommandEvent&)
{
    ShowSaveReminder(false);
    if (wxDocument* current = m_docManager->GetCurrentDocument())
        current->SaveAs();
    StartReminderTimer();
}

void MainWindow::OnNotNow(wxCommandEvent&)
{
    ShowSaveReminder(false);
    StartReminderTimer();
}

void MainWindow::OnReminderTimer(wxTimerEvent&)
{
    // Without a document the timer is left at rest, and AttachDocument starts it again. With
    // nothing to save it waits another round. While the reminder is shown it rests too, until a
    // save or "jetzt nicht" starts it.
    if (!document_)
        return;
    if (document_->IsModified())
        ShowSaveReminder(true);
    else
        StartReminderTimer();
}

void MainWindow::OnActivate(wxActivateEvent& event)
{
    // Skip lets the toolkit's own activation handling run as well. CallAfter puts the choice of
    // focus behind it, so that this one has the last word.
    event.Skip();
    if (event.GetActive())
        CallAfter(&MainWindow::FocusWorkingArea);
}

void MainWindow::FocusWorkingArea()
{
    // GTK looks up the frame's keys (Ctrl+Q, Ctrl+O, ...) only from a window
    // inside it that has the focus. After start-up and after a dialog
    // (the start page, a file dialog, the order wizard) none has it, and
    // the keys would do nothing until a click into the page.
    // The panels around the pages pass no keys on: they do not count.
    if (!IsActive())
        return;
    // A focus already on a control inside the frame is left alone, so that typing in it is not
    // interrupted.
    wxWindow* focus = FindFocus();
    if (focus && focus != this && focus != mainNotebook_ && wxGetTopLevelParent(focus) == this)
        return;
    // A canvas on a page that is not selected cannot take the focus, as with the order page in
    // front; the frame takes it then.
    wxWindow* canvas = activeView_ ? activeView_->GetCanvas() : designBrowser_->GetCanvas();
    if (canvas && canvas->IsShownOnScreen())
        canvas->SetFocus();
    else
        SetFocus();
}

void MainWindow::OnQuit(wxCommandEvent&)
{
    Close(false);
}

void MainWindow::PopupMenuUnder(wxMenu* menu, wxWindow* button)
{
    // PopupMenu wants frame coordinates, while each position is relative to the parent, so they
    // are summed up to the frame: a row at (8, 8) and a button in it at (233, 4), 24 high, put the
    // menu at (241, 36).
    wxPoint at;
    for (wxWindow* w = button; w && w != this; w = w->GetParent())
        at += w->GetPosition();
    PopupMenu(menu, at.x, at.y + button->GetSize().y);
}

void MainWindow::OnFileMenu(wxCommandEvent&)
{
    PopupMenuUnder(fileMenu_.get(), fileMenuButton_);
}

void MainWindow::OnViewMenu(wxCommandEvent&)
{
    PopupMenuUnder(viewMenu_.get(), viewMenuButton_);
}

void MainWindow::OnShowDesign(wxCommandEvent&)
{
    if (document_)
        ShowDesignPage();
}

void MainWindow::OnShowOverview(wxCommandEvent&)
{
    if (!document_)
        return;
    mainNotebook_->SetSelection(kPageOverview);
    viewMenu_->Check(kIdShowDesign, false);
    viewMenu_->Check(kIdShowOverview, true);
    UpdateActiveView();
}

void MainWindow::OnNotebookChanging(wxBookCtrlEvent&)
{
    // The flag keeps the busy cursor calls in pairs, as they are counted: a second changing event
    // before the changed one must not begin a second hourglass that OnNotebookChanged would end
    // only once.
    if (!pageSwitchBusy_)
        wxBeginBusyCursor(wxHOURGLASS_CURSOR);
    pageSwitchBusy_ = true;
}

void MainWindow::OnNotebookChanged(wxBookCtrlEvent&)
{
    UpdateActiveView();
    UpdatePageKinds();
    // Update paints the new page at once, so the hourglass stays until it is visible.
    mainNotebook_->Refresh();
    mainNotebook_->Update();
    if (pageSwitchBusy_)
        wxEndBusyCursor();
    pageSwitchBusy_ = false;
}

void MainWindow::SendEditorAction(int code)
{
    if (activeView_)
        ::SendEditorAction(*activeView_, code);
}

void MainWindow::OnSelectAll(wxCommandEvent&)
{
    SendEditorAction(kEditorSelectAll);
}

void MainWindow::OnCut(wxCommandEvent&)
{
    SendEditorAction(kEditorCut);
}

void MainWindow::OnCopy(wxCommandEvent&)
{
    SendEditorAction(kEditorCopy);
}

void MainWindow::OnPaste(wxCommandEvent&)
{
    SendEditorAction(kEditorPaste);
}

void MainWindow::OnChangePageCount(wxCommandEvent&)
{
    if (document_)
        document_->ChangePageCount();
}

void MainWindow::OnOrder(wxCommandEvent&)
{
    Book* book = document_ ? document_->GetBook() : nullptr;
    // The document's save asks for a file name when it has none.
    if (!book || !document_->Save())
        return;
    ShowSaveReminder(false);
    if (Application* app = GetApplication(); app && app->GetUserPrefs()) {
        // The path is read after the save, since a new document gets its file name only there.
        app->GetUserPrefs()->cartFiles.Add(book->GetPath());
        // The cart must hold the book even when this run ends badly.
        app->SaveUserData();
    }
    // The editor's page stays drawn until the wizard stands over it
    // (OnHostShown), and comes back after it.
    const int previous = mainNotebook_->GetSelection();
    // Tells OnHostShown that the window now opening is the wizard. It is valid only during the
    // runner's call, which is expected to return when the wizard is over; then the page from
    // before is selected again.
    orderShowing_ = true;
    if (orderRunner_)
        orderRunner_(this);
    orderShowing_ = false;
    mainNotebook_->SetSelection(previous);
    StartReminderTimer();
}

void MainWindow::OnHostShown(wxCommandEvent& event)
{
    event.Skip();
    if (orderShowing_)
        mainNotebook_->SetSelection(kPageOrder);
}

void MainWindow::OnImprint(wxCommandEvent&)
{
    ImprintDialog dialog("imprint", true, style_, this, L"Impressum");
    dialog.ShowModal();
}

void MainWindow::OnHelp(wxCommandEvent&)
{
    Book* book = document_ ? document_->GetBook() : nullptr;
    if (book && !book->GetRoot()->GetPackage().empty()) {
        ImprintDialog dialog("help", false, style_, this, ResourceStore::GetString("tutorial"));
        dialog.ShowModal();
        return;
    }
    OpenInBrowser(ResourceStore::GetString("url-tutorial"), this);
}

void MainWindow::OnImageFolderChanged(wxCommandEvent& event)
{
    Book* book = document_ ? document_->GetBook() : nullptr;
    auto* chooser = dynamic_cast<ImageSelectBox*>(event.GetEventObject());
    // Turns the id back into the chooser's index: kIdFirstImageChooser + 1 gives 1. The range
    // check and the cast keep out folder events of other senders. Stored in the book, the folder
    // is what AttachDocument restores.
    const int index = event.GetId() - kIdFirstImageChooser;
    if (book && chooser && index >= 0 && index < int(imageChoosers_.size()))
        book->SetFolder(size_t(index), chooser->GetFolder());
}
