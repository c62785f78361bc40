/*
 * Seeds the toolkit's colour dialog with the starting colour and the stored custom colours, and
 * writes the custom colours back on OK. Without an application or preferences the chooser still
 * works but remembers nothing.
 */
#include "shell/ColourChoice.h"

#include "shell/Application.h"
#include "shell/MainWindowInterface.h"
#include "shop/UserPrefs.h"

#include <wx/cmndata.h>
#include <wx/frame.h>
#include <wx/colordlg.h>

wxColour ChooseColour(wxWindow* parent, const wxColour& initial)
{
    Application* app = GetApplication();
    UserPrefs* prefs = app ? app->GetUserPrefs() : nullptr;
    wxColourData data;
    data.SetChooseFull(true);
    data.SetColour(initial.IsOk() ? initial : *wxWHITE);
    if (prefs)
        prefs->GetCustomColours(data);

    wxColourDialog dialog(parent, &data);
    dialog.SetTitle(L"Farbe w\u00E4hlen");
    MainWindowInterface* main = app ? app->GetMainWindow() : nullptr;
    if (main && main->GetFrame())
        dialog.Move(main->GetFrame()->GetPosition() + wxPoint(32, 32));
    // Leaving here skips the write-back, so custom colours edited before a cancel are dropped.
    if (dialog.ShowModal() != wxID_OK)
        return wxColour();
    const wxColourData& chosen = dialog.GetColourData();
    if (prefs)
        prefs->SetCustomColours(chosen);
    return chosen.GetColour();
}
