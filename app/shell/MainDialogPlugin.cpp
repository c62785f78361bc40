/*
 * Connects a wizard page to its host: the page is created on the host's page area and forwards
 * navigation there, while EndModal ends a modal host directly, without asking OnNext.
 */
#include "app/shell/MainDialogPlugin.h"

#include "app/shell/MainDialog.h"
#include "controls/GuiStyle.h"

MainDialogPlugin::MainDialogPlugin(GuiStyle* style, MainDialog* host)
    : CustomPanel(style, host->GetPageArea(), wxID_ANY, wxDefaultPosition, wxDefaultSize,
                  "CustomPanel"),
      host(host)
{
    if (style)
        style->ApplyToPanel(this);
}

void MainDialogPlugin::Navigate(int step)
{
    host->Navigate(step);
}

void MainDialogPlugin::EndModal(int code)
{
    if (host->IsModal())
        host->EndModal(code);
}
