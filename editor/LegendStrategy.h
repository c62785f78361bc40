// The texts of a view's caption band: a left, a centre and a right caption
// for what the view's navigation strategy shows now. The caption decorator
// that takes a legend strategy owns it and asks for the texts each time it
// draws; an empty caption is the empty text.
#pragma once

#include <wx/string.h>

class BookRoot;
class NavigationStrategy;

class LegendStrategy {
public:
    // The navigation strategy is borrowed: the view owns it.
    explicit LegendStrategy(NavigationStrategy* navigation);
    virtual ~LegendStrategy() = default;
    LegendStrategy(const LegendStrategy&) = delete;
    LegendStrategy& operator=(const LegendStrategy&) = delete;

    virtual wxString GetLeftCaption() = 0;
    virtual wxString GetCenterCaption() = 0;
    virtual wxString GetRightCaption() = 0;

    NavigationStrategy* GetNavigation() const { return navigation_; }

protected:
    BookRoot* GetRoot() const;
    // "Seite n".
    static wxString PageCaption(unsigned number);

private:
    NavigationStrategy* navigation_;
};
