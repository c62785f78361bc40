/*
 * Holds one flag for the process, raised and cleared by a scope object; clearing it also refreshes
 * the views.
 */
#include "document/BookBusy.h"

#include "shell/Application.h"

#include <wx/docview.h>

namespace {

bool busy = false;

} // namespace

bool IsBookBusy()
{
    return busy;
}

BookBusyScope::BookBusyScope()
{
    // Scopes must not nest: the flag is no counter, so the inner scope's end would clear it for
    // the outer one.
    busy = true;
}

BookBusyScope::~BookBusyScope()
{
    // Cleared before the updates, so that views asking IsBookBusy while they update get false.
    busy = false;
    Application* app = GetApplication();
    wxDocManager* manager = app ? app->GetDocumentManager() : nullptr;
    if (!manager)
        return;
    for (wxList::compatibility_iterator node = manager->GetDocuments().GetFirst(); node;
         node = node->GetNext())
        static_cast<wxDocument*>(node->GetData())->UpdateAllViews();
}
