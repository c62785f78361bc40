/*
 * Forwards each navigation call to the target that GetNavigationTarget names at that moment. The
 * target is asked for anew every time and not kept, so a subclass may change its answer between
 * calls.
 */
#include "editor/NavigationRelay.h"

unsigned NavigationRelay::GetViewCount()
{
    Navigation* target = GetNavigationTarget();
    return target ? target->GetViewCount() : 0;
}

unsigned NavigationRelay::GetCurrentView()
{
    Navigation* target = GetNavigationTarget();
    // A 0 can also mean the first view; GetViewCount tells the two apart.
    return target ? target->GetCurrentView() : 0;
}

void NavigationRelay::SetView(unsigned index)
{
    if (Navigation* target = GetNavigationTarget())
        target->SetView(index);
    // Comes after the move, so that an override reading GetCurrentView gets the new index.
    AfterNavigation();
}

unsigned NavigationRelay::GetPageCount()
{
    Navigation* target = GetNavigationTarget();
    return target ? target->GetPageCount() : 0;
}

unsigned NavigationRelay::GetCurrentPage()
{
    Navigation* target = GetNavigationTarget();
    return target ? target->GetCurrentPage() : 0;
}

void NavigationRelay::SetPage(unsigned index)
{
    if (Navigation* target = GetNavigationTarget())
        target->SetPage(index);
    AfterNavigation();
}

int NavigationRelay::GetCurrentPageKinds()
{
    Navigation* target = GetNavigationTarget();
    return target ? target->GetCurrentPageKinds() : 0;
}

Navigation* NavigationRelay::GetNavigationTarget()
{
    return nullptr;
}
