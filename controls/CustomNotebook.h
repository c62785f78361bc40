// The skinned notebook: a row of tab buttons (CustomButton3) above a stack
// of pages of which one is shown at a time. It sends the toolkit's notebook
// events (wxEVT_NOTEBOOK_PAGE_CHANGING, which a handler may veto, then
// wxEVT_NOTEBOOK_PAGE_CHANGED), synchronously from SetSelection, so owners
// handle it like a native notebook. A tab click is a queued button event;
// the page changes one event-loop turn after the click.
//
// Use: make the pages with the notebook as parent, AddPage each (the first
// page added is selected), then SetLabel for a title after the tabs (the
// title goes after the tabs that exist at its first call). Every button
// event that reaches the notebook ends here, so handlers of buttons inside
// pages belong to the pages. Pages cannot be removed; they are deleted with
// the notebook. GUI thread only.
#pragma once

#include "controls/CustomPanel.h"

#include <vector>

class CustomButton3;
class wxSizer;
class wxStaticText;

class CustomNotebook : public CustomPanel {
public:
    // tabLayout 1: one horizontal row of tabs sharing the width; any other
    // value: tabs that wrap into more rows.
    CustomNotebook(GuiStyle* skin, wxWindow* parent, int id, int tabLayout,
                   const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                   const wxString& name = wxASCII_STR(wxPanelNameStr));
    ~CustomNotebook() override;

    // Appends the page (a child of the notebook) with a text tab. The first
    // page is always selected; later ones when `select` is set.
    bool AddPage(wxWindow* page, const wxString& label, bool select);
    // Shows page n, with both events, also when it is shown already; answers
    // the previous selection (-1 for none), also when n is out of range or a
    // handler vetoed the change, in which cases nothing else happens.
    int SetSelection(int n);
    int GetSelection() const { return selection_; }
    int GetPageCount() const { return int(pages_.size()); }
    wxWindow* GetPage(int n) const;
    CustomButton3* GetTab(int n) const;

    // Shows or hides the whole tab row with the title; tabs added meanwhile
    // follow the row.
    void ShowTabs(bool show);
    bool AreTabsShown() const { return tabsShown_; }
    // Shows or hides one tab, only while the row is shown and n is a page.
    void ShowTab(int n, bool show);

    // A bold title at 12/10 of the font size after the tabs.
    void SetLabel(const wxString& label) override;
    wxStaticText* GetTitle() const { return title_; }

private:
    struct NotebookPage {
        wxWindow* window;
        wxString label;
        CustomButton3* tab;
    };

    void SendPageEvent(wxEventType type, int selection, int oldSelection, bool* vetoed);
    void OnButton(wxCommandEvent& event);

    int tabLayout_;
    wxSizer* tabSizer_ = nullptr;
    wxSizer* mainSizer_ = nullptr;
    wxStaticText* title_ = nullptr;
    std::vector<NotebookPage> pages_;
    bool tabsShown_ = true;
    int selection_ = -1;

    wxDECLARE_CLASS(CustomNotebook);
    wxDECLARE_EVENT_TABLE();
};
