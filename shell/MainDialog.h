// The host of every multi-step dialog (start dialog, product wizards, order
// wizard): shows one MainDialogPlugin page at a time and navigates by the
// button events that bubble up from the pages. The host owns no buttons;
// each page places its own.
//
// Use: make the host, make the pages in order (each with the host), add each
// with AddPage (or, for pages after the first, AddPageLater), call
// ShowModal; the answer is the code the run ended with. Destroying the host
// destroys the pages. Once its first page is on the screen the host sends
// EVT_HOST_SHOWN to its parent.
//
// Codes: forwards past the last page ends with 1 from a button (wxID_OK,
// wxID_FORWARD) or with the step given to Navigate; cancelling (wxID_CANCEL,
// Navigate(0), Escape, a close request) ends with 0 without asking the
// page; a page may end the run with a code of its own. Going forwards always
// asks the current page's OnNext first, going back never does. Other button
// ids are consumed without effect; a button event that a page handles
// itself never reaches the host.
#pragma once

#include <wx/dialog.h>
#include <wx/scrolwin.h>

#include <functional>
#include <vector>

class ControlDecorator;
class CustomPanel;
class GuiStyle;
class MainDialogPlugin;
class wxBoxSizer;
class wxSizer;

class MainDialog : public wxDialog {
public:
    // Borderless, 960 x 700 client size, centred. With `framedContent` the
    // pages sit in the skin's dialog frame, which shows the first page's
    // label as its title. A page that needs more height than that (GTK's
    // entry fields are taller than the pages were laid out for) makes the
    // host taller while it is current, and the host is 700 high again on
    // the next page that fits. The host never grows past the display: a
    // page taller than the display has shrinks its scrolling part, when it
    // has one (every page in a WizardPageFrame), so that the rest of it
    // (its buttons) stays on the screen; other pages scroll in the page
    // area at their full height. Once shown the host stands centred over
    // its parent, also after the parent's size changes (the main window
    // getting its maximised size from the window manager), and asks to come
    // to the front with the focus.
    MainDialog(bool framedContent, GuiStyle* style, wxWindow* parent, const wxString& title);
    ~MainDialog() override;

    static constexpr int kWidth = 960;
    static constexpr int kHeight = 700;

    // The skinned panel inside the frame that holds the page area.
    CustomPanel* GetContentPanel() const { return contentPanel_; }
    // The window the pages are made on (their parent): scrolls vertically
    // when the current page needs more height than the display gives.
    wxScrolledWindow* GetPageArea() const { return pageArea_; }
    // The dialog frame, or null for a host without one.
    ControlDecorator* GetContentFrame() const { return contentFrame_; }
    MainDialogPlugin* GetCurrentPage() const { return currentPage_; }
    int GetCurrentIndex() const { return currentIndex_; }

    // Gives `sizer` the client width of `area` and at least its height from
    // the area's current scroll position; what it needs more scrolls.
    static void LayoutScrolled(wxScrolledWindow* area, wxSizer* sizer);

    // Appends a page; the first one becomes current (and gets OnEnter), the
    // others start hidden.
    void AddPage(MainDialogPlugin* page);
    // Appends a page that is made only once the first page is on the screen
    // (or when a step forwards needs it): what the customer waits for is the
    // first page, not the ones after it. `make` makes the page on the host.
    void AddPageLater(std::function<MainDialogPlugin*()> make);
    // Makes and appends the pages added for later, in order.
    void MakePendingPages();
    // One page on, entering it; false on the last page.
    bool ShowNextPage();
    // One page back, entering it; false on the first page. The page left
    // gets no call.
    bool ShowPreviousPage();
    // Asks the current page's OnNext; when it agrees, the next page, or the
    // end of the run with `code` after the last one.
    void Next(int code);
    // step > 0: Next(step); step < 0: one page back; 0: ends the run with 0.
    void Navigate(int step);

    void OnButton(wxCommandEvent& event);
    // Escape: the current page's shown, enabled cancel button is clicked
    // when it has one; otherwise the run ends with 0.
    void OnCharHook(wxKeyEvent& event);
    // A close request ends the run with 0, like cancelling.
    void OnClose(wxCloseEvent& event);

private:
    void OnShow(wxShowEvent& event);
    // The first paint once shown: tells the parent and makes the pages
    // added for later.
    void OnFirstPaint(wxPaintEvent& event);
    // Measures the page entered last again while rounds are left.
    void OnIdle(wxIdleEvent& event);
    void OnParentSize(wxSizeEvent& event);
    // Centred over the parent, when it has one on the screen; else on the
    // display.
    void PlaceOverParent();
    // 700 high, or as high as the current page needs within the display;
    // the page's scrolling part gives up what the display lacks.
    void FitToCurrentPage();
    // Lays the current page out at the page area's width and at least its
    // height, from its top; taller pages scroll.
    void LayoutPages();
    // The host, its frame and panel laid out again, then the pages.
    void LayoutDownToPages();
    void OnPageAreaSize(wxSizeEvent& event);
    // Scrolls a control that gets the focus into view.
    void OnChildFocus(wxChildFocusEvent& event);
    // Follows the parent's size while shown (true) or no longer (false).
    void FollowParent(bool follow);

    // Ends the run with `code` when there is one to end.
    void EndRun(int code);
    void Enter(int index);

    CustomPanel* contentPanel_ = nullptr;
    wxScrolledWindow* pageArea_ = nullptr;
    wxBoxSizer* pagesSizer_ = nullptr;
    ControlDecorator* contentFrame_ = nullptr;
    int currentIndex_ = 0;
    MainDialogPlugin* currentPage_ = nullptr;
    bool followingParent_ = false;
    static constexpr int kRemeasureRounds = 3;
    // The least height a page's scrolling part is shrunk to.
    static constexpr int kLeastScrollingHeight = 100;
    int remeasureRounds_ = 0;
    std::vector<std::function<MainDialogPlugin*()>> pendingPages_;
    bool waitingForFirstPaint_ = false;
    bool toldShown_ = false;

    wxDECLARE_EVENT_TABLE();
};
