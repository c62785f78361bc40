/*
 * Runs the set-up steps in a fixed order and stops when the client data does not load: the text
 * defaults are then not captured and the display name stays unset here.
 */
#include "tests/support/StagedApplication.h"

#include "shell/Application.h"
#include "model/TextElement.h"
#include "render/ImageLoading.h"
#include "resources/ResourceStore.h"

bool FillApplicationFromStage(Application& app, const wxString& stageFolder)
{
    app.SetAppName("Vellora-Designer");
    ResourceStore::SetInstallDirectory(stageFolder);
    InstallImageHandlers();
    if (!app.LoadClientData())
        return false;
    TextElement::CaptureDefaults();
    if (const Mandant* client = ResourceStore::GetMandant())
        app.SetAppDisplayName(client->GetDisplayName());
    return true;
}
