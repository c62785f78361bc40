// How the page navigators, the page browser and the main window move through
// a product: a number of views (screens) and pages, and which one is shown.
// Views and pages count from 0; SetView and SetPage ignore an index that does
// not exist, without reporting it.
#pragma once

class Navigation {
public:
    virtual ~Navigation() = default;
    virtual unsigned GetViewCount() = 0;
    virtual unsigned GetCurrentView() = 0;
    virtual void SetView(unsigned index) = 0;
    virtual unsigned GetPageCount() = 0;
    virtual unsigned GetCurrentPage() = 0;
    virtual void SetPage(unsigned index) = 0;
    // The layout page kinds of the node shown (first 1, last 2, left 4,
    // right 8, front 16, back 32, or-ed); 0 when nothing is shown.
    virtual int GetCurrentPageKinds() = 0;
};
