/*
 * Base of the caption texts; it reaches the book through the borrowed navigation, which must
 * outlive it.
 */
#include "editor/LegendStrategy.h"

#include "editor/NavigationStrategy.h"

LegendStrategy::LegendStrategy(NavigationStrategy* navigation) : navigation_(navigation) {}

BookRoot* LegendStrategy::GetRoot() const
{
    return navigation_->GetRoot();
}

wxString LegendStrategy::PageCaption(unsigned number)
{
    return wxString::Format("Seite %u", number);
}
