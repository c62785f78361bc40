/*
 * Lets the toolkit update its history first, then copies the whole list into the preferences and
 * saves, provided application, preferences and history exist.
 */
#include "app/DesignerDocManager.h"

#include "shell/Application.h"
#include "shop/UserPrefs.h"

#include <wx/filehistory.h>

DesignerDocManager::DesignerDocManager() : wxDocManager(0, true) {}

void DesignerDocManager::AddFileToHistory(const wxString& file)
{
    wxDocManager::AddFileToHistory(file);
    Application* app = GetApplication();
    UserPrefs* prefs = app ? app->GetUserPrefs() : nullptr;
    if (!prefs || !GetFileHistory())
        return;
    prefs->SetHistory(*GetFileHistory());
    app->SaveUserData();
}
