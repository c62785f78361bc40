// A Navigation that passes every call on to another one: the base of the
// views that show what their navigation strategy selects, of the page
// navigator bar that pages its view, and of the page browser that pages
// through its navigator. The subclass names the navigation that answers and
// says what follows a move.
//
// Without a target the queries answer 0 and SetView and SetPage move
// nothing; AfterNavigation is called all the same.
#pragma once

#include "editor/Navigation.h"

class NavigationRelay : public Navigation {
public:
    unsigned GetViewCount() override;
    unsigned GetCurrentView() override;
    void SetView(unsigned index) override;
    unsigned GetPageCount() override;
    unsigned GetCurrentPage() override;
    void SetPage(unsigned index) override;
    int GetCurrentPageKinds() override;

protected:
    // The navigation the calls go to, or null; null unless overridden.
    virtual Navigation* GetNavigationTarget();
    // Called after each SetView and SetPage that went on (or found no
    // target), with what is shown now.
    virtual void AfterNavigation() {}
};
