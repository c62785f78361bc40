// The host of every multi-step dialog (start dialog, product wizards, order
// wizard): shows one MainDialogPlugin page at a time and navigates by the
// button events that bubble up from the pages. The host owns no buttons;
// each page places its own.
//
// Use: make the host, make the pages in order (each with the host), add each
// with AddPage, call ShowModal; the answer is the code the run ended with.
// Destroying the host destroys the pages.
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

class ControlDecorator;
class CustomPanel;
class GuiStyle;
class MainDialogPlugin;
class wxBoxSizer;

class MainDialog : public wxDialog {
public:
    // Borderless, 960 x 700 client size, centred. With `framedContent` the
    // pages sit in the skin's dialog frame, which shows the first page's
    // label as its title. A page that needs more height than that (GTK's
    // entry fields are taller than the pages were laid out for) makes the
    // host taller when it becomes current, within the display. Once shown
    // the host stands centred over its parent, also after the parent's size
    // changes (the main window getting its maximised size from the window
    // manager), and asks to come to the front with the focus.
    MainDialog(bool framedContent, GuiStyle* style, wxWindow* parent, const wxString& title);
    ~MainDialog() override;

    // The panel the pages are made on (their parent).
    CustomPanel* GetContentPanel() const { return contentPanel; }
    // The dialog frame, or null for a host without one.
    ControlDecorator* GetContentFrame() const { return contentFrame; }
    MainDialogPlugin* GetCurrentPage() const { return currentPage; }
    int GetCurrentIndex() const { return currentIndex; }

    // Appends a page; the first one becomes current (and gets OnEnter), the
    // others start hidden.
    void AddPage(MainDialogPlugin* page);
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
    // Measures the page entered last again while rounds are left.
    void OnIdle(wxIdleEvent& event);
    void OnParentSize(wxSizeEvent& event);
    // Centred over the parent, when it has one on the screen.
    void PlaceOverParent();
    // Taller when the current page's minimum height does not fit.
    void GrowToCurrentPage();
    // Follows the parent's size while shown (true) or no longer (false).
    void FollowParent(bool follow);

    // Ends the run with `code` when there is one to end.
    void EndRun(int code);
    void Enter(int index);

    CustomPanel* contentPanel = nullptr;
    wxBoxSizer* pagesSizer = nullptr;
    ControlDecorator* contentFrame = nullptr;
    int currentIndex = 0;
    MainDialogPlugin* currentPage = nullptr;
    bool followingParent_ = false;
    static constexpr int kRemeasureRounds = 3;
    int remeasureRounds_ = 0;

    wxDECLARE_EVENT_TABLE();
};
