// The designer's one top-level window: a document parent frame with a head
// bar of skinned menu buttons (and the save reminder in place of the product
// line), a side column of choosers (pictures, layouts, backgrounds) and a
// notebook of working pages switched by program: "Seite gestalten",
// "Umschlag gestalten", "Seitenübersicht" and "Bestellen".
//
// Start-up makes it once and installs it as the Application's main window;
// the book document tells it when it gains or loses its book. Menu commands
// from accelerators go to the document manager first (save, save as, undo,
// redo), except the keys of "Neue Datei..." and "Andere Datei öffnen...",
// which run those items' own commands; select all, cut, copy, paste, the
// imprint, quit and the page keys reach this frame's own table. The work
// modes must be registered before the frame is made: its page browsers take
// their navigators from the current one. GUI thread only.
#pragma once

#include "shell/MainWindowInterface.h"
#include "document/MenuShortcuts.h"

#include <wx/accel.h>
#include <wx/docview.h>
#include <wx/weakref.h>

#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class BackgroundSelectBox;
class BookView;
class CustomNotebook;
class EntryDialog;
class GroupedLayoutSelectBox;
class GuiStyle;
class ImageSelectBox;
class PageBrowser;
class PageEditor;
class PreviewDialog;
class TemplateObjectSelectBox;
class wxActivateEvent;
class wxBookCtrlEvent;
class wxBoxSizer;
class wxMenu;
class wxStaticText;
class wxTimer;
class wxTimerEvent;

// Window and command ids of the frame beside wx's standard ones.
enum MainWindowId : int {
    kIdMaximizeFrame = 5204,
    kIdIconizeFrame = 5205,
    kIdSideNotebook = 6499,
    kIdMainNotebook = 6500,
    kIdFileMenuButton = 6501,
    kIdViewMenuButton = 6502,
    kIdHelpButton = 6503,
    kIdShowDesign = 6504,
    kIdShowOverview = 6505,
    kIdPreview = 6506,
    kIdChangePageCount = 6507,
    kIdOrder = 6508,
    kIdSaveNow = 6509,
    kIdNotNow = 6510,
    kIdReminderTimer = 6511,
    kIdPageUp = 6513,
    kIdPageDown = 6514,
    kIdPageHome = 6515,
    kIdPageEnd = 6516,
    kIdFirstImageChooser = 6517, // and the next two
};

class MainWindow : public wxDocParentFrame, public MainWindowInterface {
public:
    // The notebook pages of the working area.
    enum Page : int { kPageDesign = 0, kPageCover = 1, kPageOverview = 2, kPageOrder = 3 };
    // The commands the page keys send here, by their PageMove.
    static constexpr PageMoveCommands kPageKeyCommands = {kIdPageUp, kIdPageDown, kIdPageHome,
                                                          kIdPageEnd};
    // How long a modified document may stay unsaved before the reminder.
    static constexpr int kReminderMilliseconds = 600000;

    MainWindow(GuiStyle* style, wxDocManager* manager, const wxString& title);
    ~MainWindow() override;

    // The frame's keys, as the key table (document/MenuShortcuts.h)
    // declares them: those of the menu commands (the document manager's
    // commands, the editing keys, the imprint, quit), then the page keys.
    static std::vector<wxAcceleratorEntry> AcceleratorEntries();

    // Stops the reminder timer; shows the reminder row in place of the
    // product line (true) or the other way round. Never restarts the timer.
    void ShowSaveReminder(bool show);
    bool IsSaveReminderShown() const;

    // What runs the order wizard once the book is saved and in the cart
    // list; nothing runs while none is set.
    using OrderRunner = std::function<void(wxWindow* parent)>;
    void SetOrderRunner(OrderRunner runner) { orderRunner_ = std::move(runner); }

    void AttachDocument(BookDocument* document) override;
    void DetachDocument(BookDocument* document) override;
    // Also ends the save reminder and restarts its timer: the document calls
    // it after every successful save, whichever command saved.
    void UpdateTitle() override;
    void UpdateUsedImageMarks(BookDocument* document) override;
    void ShowProductInfo(BookDocument* document) override;
    void EditPage(int page) override;
    wxFrame* GetFrame() override { return this; }

    // Stores and answers the view of the working page shown; on the order
    // page the view stays as it was.
    BookView* UpdateActiveView();
    // Hands the page kinds of the active view's current page to the layout
    // and background choosers, each only when its kinds change.
    void UpdatePageKinds();

    BookDocument* GetDocument() const { return document_; }
    BookView* GetActiveView() const { return activeView_; }
    wxMenu* GetFileMenu() const { return fileMenu_.get(); }
    wxMenu* GetViewMenu() const { return viewMenu_.get(); }
    CustomNotebook* GetMainNotebook() const { return mainNotebook_; }
    CustomNotebook* GetSideNotebook() const { return sideNotebook_; }
    CustomNotebook* GetBackgroundNotebook() const { return backgroundNotebook_; }
    wxStaticText* GetProductLine() const { return productLine_; }
    wxTimer* GetReminderTimer() const { return reminderTimer_.get(); }
    PageEditor* GetOverviewCanvas() const { return overviewCanvas_; }
    PageBrowser* GetDesignBrowser() const { return designBrowser_; }
    PageBrowser* GetCoverBrowser() const { return coverBrowser_; }
    // The open preview window, or null.
    PreviewDialog* GetPreview() const { return preview_.get(); }
    GroupedLayoutSelectBox* GetLayoutChooser() const { return layoutChooser_; }
    BackgroundSelectBox* GetBackgroundChooser() const { return backgroundChooser_; }
    TemplateObjectSelectBox* GetTemplateChooser() const { return templateChooser_; }
    ImageSelectBox* GetImageChooser(int n) const { return imageChoosers_[size_t(n)]; }

    // The command handlers, public so that tests can run them as a click
    // would.
    void OnIconize(wxCommandEvent& event);
    void OnMaximize(wxCommandEvent& event);
    void OnNew(wxCommandEvent& event);
    void OnOpenOther(wxCommandEvent& event);
    void OnSave(wxCommandEvent& event);
    void OnSaveAs(wxCommandEvent& event);
    void OnImprint(wxCommandEvent& event);
    void OnQuit(wxCommandEvent& event);
    void OnFileMenu(wxCommandEvent& event);
    void OnViewMenu(wxCommandEvent& event);
    void OnShowDesign(wxCommandEvent& event);
    void OnShowOverview(wxCommandEvent& event);
    void OnChangePageCount(wxCommandEvent& event);
    void OnPreview(wxCommandEvent& event);
    void OnPageUp(wxCommandEvent& event);
    void OnPageDown(wxCommandEvent& event);
    void OnPageHome(wxCommandEvent& event);
    void OnPageEnd(wxCommandEvent& event);
    // A page picked in a navigator (the design browser's or the preview's)
    // moves the design browser there.
    void OnPageNavigation(wxCommandEvent& event);
    // As OnPageNavigation, but the event's integer is a view of the design
    // browser, not a page. No event is bound to it; callers hand it an event
    // they make.
    void ShowDesignView(wxCommandEvent& event);
    void OnOrder(wxCommandEvent& event);
    // The order wizard is on the screen: the "Bestellen" page is shown
    // behind it.
    void OnHostShown(wxCommandEvent& event);
    void OnNotNow(wxCommandEvent& event);
    void OnHelp(wxCommandEvent& event);
    void OnImageFolderChanged(wxCommandEvent& event);
    // The start event: opens the file it names, and until a document with
    // a book is attached shows the start dialog and does what it answers
    // (a new product, another file, the order, a file of its list) or
    // closes the frame. A file arriving while the dialog is open ends the
    // dialog and is opened.
    void OnStart(wxCommandEvent& event);
    void OnSelectAll(wxCommandEvent& event);
    void OnCut(wxCommandEvent& event);
    void OnCopy(wxCommandEvent& event);
    void OnPaste(wxCommandEvent& event);
    void OnNotebookChanging(wxBookCtrlEvent& event);
    void OnNotebookChanged(wxBookCtrlEvent& event);
    void OnReminderTimer(wxTimerEvent& event);
    // Once the frame is active again, the focus goes to its working area
    // unless a window of the frame has it: the frame's keys work then.
    void OnActivate(wxActivateEvent& event);

protected:
    // Runs the keys of "Neue Datei..." and "Andere Datei öffnen..." as those
    // items do, before the document manager could take them.
    bool TryBefore(wxEvent& event) override;

private:
    void FocusWorkingArea();
    void BuildMenus();
    wxWindow* BuildHeadRow(wxWindow* parent);
    wxWindow* BuildSideColumn(wxWindow* parent);
    wxWindow* BuildMainArea(wxWindow* parent);

    // The working page with its hint text (empty for none) and its panel.
    wxWindow* AddWorkingPage(const wxString& label, const wxString& hint, wxWindow** panel);
    void ShowDesignPage();
    // A new design browser with the current work mode's navigator in place
    // of the old one.
    void ReplaceDesignBrowser();
    // The design browser while its view is the active one, else null: the
    // page keys act only then.
    PageBrowser* PagedDesignBrowser() const;
    void ClosePreview();
    void StartReminderTimer();
    bool HasBook() const;
    // Shows the start dialog once and carries out its answer; false when
    // the frame was asked to close.
    // `startUpRest`: what the start-up refresh left of its bound of
    // waiting, for the first start page after start-up (RefreshTimeBound).
    bool RunStartDialog(std::optional<std::chrono::steady_clock::duration> startUpRest);
    // Queues the start event without a path when the document manager's
    // command left no book attached: the start dialog comes back.
    void ReturnToStartWhenEmpty();
    void SendEditorAction(int code);
    void PopupMenuUnder(wxMenu* menu, wxWindow* button);

    BookDocument* document_ = nullptr;
    BookView* activeView_ = nullptr;
    PageEditor* overviewCanvas_ = nullptr;
    PageBrowser* designBrowser_ = nullptr;
    PageBrowser* coverBrowser_ = nullptr;
    wxWindow* designPanel_ = nullptr;
    wxWeakRef<PreviewDialog> preview_;
    std::array<ImageSelectBox*, 3> imageChoosers_{};
    GroupedLayoutSelectBox* layoutChooser_ = nullptr;
    BackgroundSelectBox* backgroundChooser_ = nullptr;
    TemplateObjectSelectBox* templateChooser_ = nullptr;
    wxBoxSizer* barSizer_ = nullptr;
    CustomNotebook* sideNotebook_ = nullptr;
    CustomNotebook* mainNotebook_ = nullptr;
    CustomNotebook* backgroundNotebook_ = nullptr;
    wxWindow* fileMenuButton_ = nullptr;
    wxWindow* viewMenuButton_ = nullptr;
    wxStaticText* productLine_ = nullptr;
    EntryDialog* startPage_ = nullptr;
    GuiStyle* style_;
    std::unique_ptr<wxMenu> fileMenu_;
    std::unique_ptr<wxMenu> viewMenu_;
    std::unique_ptr<wxTimer> reminderTimer_;
    OrderRunner orderRunner_;
    // While the order runner runs.
    bool orderShowing_ = false;
    // A page switch begun and not yet ended holds the busy cursor.
    bool pageSwitchBusy_ = false;

    wxDECLARE_EVENT_TABLE();
};
