#include "tests/dialogs/DialogKeys.h"

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/stopwatch.h>
#include <wx/uiaction.h>

#include <functional>

namespace {

// Lets the X server and the event queue catch up until `done`, with a hang
// guard far above any normal wait.
bool WaitForDialogs(const std::function<bool()>& done)
{
    wxStopWatch watch;
    while (!done()) {
        if (watch.Time() > 60000)
            return false;
        wxTheApp->ProcessPendingEvents();
        wxYield();
    }
    return true;
}

void Catchup()
{
    for (int i = 0; i < 5; ++i) {
        wxTheApp->ProcessPendingEvents();
        wxYield();
    }
}

int RunUntilEnded(wxDialog* dialog, const std::function<void()>& act)
{
    dialog->CallAfter([dialog, act] {
        if (WaitForDialogs([dialog] { return dialog->IsShownOnScreen(); })) {
            Catchup();
            act();
        }
        if (!WaitForDialogs([dialog] { return !dialog->IsModal(); }))
            dialog->EndModal(-1);
    });
    return dialog->ShowModal();
}

} // namespace

int CloseWithButton(wxDialog* dialog, int id)
{
    return RunUntilEnded(dialog, [dialog, id] {
        // The skinned button has the window id id + 11000 and sends `id`.
        wxWindow* button = dialog->FindWindow(id + 11000);
        if (!button)
            return;
        wxCommandEvent click(wxEVT_BUTTON, id);
        click.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(click);
    });
}

int CloseWithKey(wxDialog* dialog, int key)
{
    return RunUntilEnded(dialog, [dialog, key] {
        wxUIActionSimulator sim;
        // Without a window manager the keyboard follows the pointer.
        const wxPoint inside = dialog->GetScreenRect().GetPosition() + wxPoint(30, 60);
        sim.MouseMove(inside);
        WaitForDialogs([inside] { return wxGetMousePosition() == inside; });
        Catchup();
        sim.Char(key);
    });
}
