// The preview: the current product read-only, view by view, in a frame of
// its own over the main window. While it is open the parent is disabled, so
// it acts like a modal window without a nested event loop; closing it
// enables the parent again and queues EVT_PREVIEW_CLOSED to it with the view
// shown last. The page keys (PageUp, PageDown, Home, End) move only the
// preview; a page picked in its navigator climbs as EVT_PAGE_NAVIGATION to
// the parent frame, which moves its own browser.
//
// Use: make the product's work mode current, create the preview, show it
// (the caller sizes or maximizes it). It owns itself and its view and
// destroys itself when closed.
#pragma once

#include "document/MenuShortcuts.h"

#include <wx/frame.h>

class BookDocument;
class BookView;
class GuiStyle;
class PageBrowser;

class PreviewDialog : public wxFrame {
public:
    // Opens at `view` of the preview's own navigation.
    PreviewDialog(BookDocument* document, int view, GuiStyle* style, wxWindow* parent,
                  const wxString& title);
    ~PreviewDialog() override;

    // The command ids of the page keys.
    static constexpr int kPageUpId = 6000;
    static constexpr int kPageDownId = 6001;
    static constexpr int kPageHomeId = 6002;
    static constexpr int kPageEndId = 6003;
    static constexpr int kCloseId = wxID_CANCEL;
    // The commands the page keys send here, by their PageMove.
    static constexpr PageMoveCommands kPageKeyCommands = {kPageUpId, kPageDownId, kPageHomeId,
                                                          kPageEndId};

    unsigned GetCurrentView() const;
    PageBrowser* GetBrowser() const { return browser_; }

private:
    void OnPageUp(wxCommandEvent& event);
    void OnPageDown(wxCommandEvent& event);
    void OnPageHome(wxCommandEvent& event);
    void OnPageEnd(wxCommandEvent& event);
    void OnCloseButton(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);
    void OnShow(wxShowEvent& event);
    void OnActivate(wxActivateEvent& event);
    // Gives the canvas the focus when the preview is active and nothing in
    // it has the focus.
    void FocusCanvas();

    PageBrowser* browser_ = nullptr;
    BookView* previewView_ = nullptr;

    wxDECLARE_EVENT_TABLE();
};
