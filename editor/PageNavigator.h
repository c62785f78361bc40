// The bar under the page canvas with which the user moves through the views
// of the book view the page browser shows. It is the browser's navigation:
// every call goes on to the attached view, and after each change of view or
// page the bar brings its controls up to date. Only the bar's own controls
// post EVT_PAGE_NAVIGATION; paging it from outside posts nothing.
#pragma once

#include "controls/CustomPanel.h"
#include "editor/NavigationRelay.h"

class BookView;

class PageNavigator : public CustomPanel, public NavigationRelay {
public:
    PageNavigator(GuiStyle* style, wxWindow* parent, int id, const wxPoint& pos,
                  const wxSize& size, const wxString& name);

    // Null detaches; the controls then stay as they were.
    void SetView(BookView* view);
    BookView* GetView() const { return view_; }

    // The ids of the bar's controls: four buttons and the page field.
    static constexpr int kButton1Id = 6399;
    static constexpr int kButton2Id = 6400;
    static constexpr int kButton3Id = 6401;
    static constexpr int kButton4Id = 6402;
    static constexpr int kPageFieldId = 6403;

    virtual void UpdateControls() = 0;

    // Navigation goes to the view; without one the queries answer 0 and
    // the moves do nothing.
    using NavigationRelay::SetView;

protected:
    Navigation* GetNavigationTarget() override;
    // Brings the controls up to date after a move of the view.
    void AfterNavigation() override;

    // Queues EVT_PAGE_NAVIGATION with the current page to this window; as a
    // command event it climbs to the main window.
    void SendNavigationEvent();
    // What the bar's own controls do: the view at `index`, then the event;
    // nothing without a view.
    void GoToView(unsigned index);
    unsigned GetCurrentPageNumber();
    void SetPageNumber(unsigned number);

private:
    BookView* view_ = nullptr;
};
