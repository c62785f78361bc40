/*
 * Asks the book's root for the cover spread on each call.
 */
#include "editor/CoverNavigation.h"

#include "model/BookRoot.h"
#include "model/FacingPages.h"

CoverNavigation::CoverNavigation(Book* book) : NavigationStrategy(book) {}

PrintableArea* CoverNavigation::GetCurrentNode()
{
    return GetRoot()->GetCoverSpread();
}
