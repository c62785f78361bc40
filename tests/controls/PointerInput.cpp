/*
 * Sends real pointer and keyboard input to a window through wxUIActionSimulator. An input first
 * raises the top-level parent and lets events settle, then turns window coordinates into screen
 * ones. The input functions do not wait for the effect, so a caller waits for it with
 * ProcessEventsUntil.
 */
#include "tests/controls/PointerInput.h"

#include "tests/controls/SkinFixture.h"

#include <wx/toplevel.h>
#include <wx/uiaction.h>

namespace pointer {

namespace {

void RaiseTopLevel(wxWindow* window)
{
    if (wxWindow* top = wxGetTopLevelParent(window))
        top->Raise();
    skinfix::Settle();
}

} // namespace

bool ShowAndWait(wxTopLevelWindow* frame, wxWindow* window)
{
    frame->Show();
    frame->Raise();
    const bool shown = skinfix::ProcessEventsUntil([&] { return window->IsShownOnScreen(); });
    skinfix::Settle();
    return shown;
}

void ClickAt(wxWindow* window, const wxPoint& at)
{
    RaiseTopLevel(window);
    wxUIActionSimulator sim;
    sim.MouseMove(window->ClientToScreen(at));
    // Lets the control notice the pointer before the button goes down.
    skinfix::Settle();
    sim.MouseClick();
}

void ClickMiddle(wxWindow* window)
{
    const wxSize size = window->GetClientSize();
    ClickAt(window, wxPoint(size.x / 2, size.y / 2));
}

void TypeInto(wxWindow* window, const wxString& text)
{
    RaiseTopLevel(window);
    wxUIActionSimulator sim;
    // Without a window manager the keyboard follows the pointer.
    const wxSize size = window->GetClientSize();
    sim.MouseMove(window->ClientToScreen(wxPoint(size.x / 4, size.y / 2)));
    window->SetFocus();
    skinfix::Settle();
    sim.Text(text.utf8_str());
}

} // namespace pointer
