#include "shell/BrowserLaunch.h"

#include "foundation/MessageBox.h"
#include "foundation/ProgramStart.h"

#include <wx/app.h>
#include <wx/utils.h>
#include <wx/weakref.h>
#include <wx/window.h>

#include <map>
#include <system_error>
#include <thread>

namespace {

BrowserLauncher& TestLauncher()
{
    static BrowserLauncher launcher;
    return launcher;
}

// What to do when an opener finds no browser, by launch, until its answer
// came. GUI thread only: the handler may hold references to windows, which
// must not be copied or dropped on the opener's thread.
std::map<unsigned, NoBrowserHandler>& PendingLaunches()
{
    static std::map<unsigned, NoBrowserHandler> pending;
    return pending;
}

// The answer of launch `id` on the GUI thread: `started` whether the opener
// ran, `took` whether a browser took the address.
void Answer(unsigned id, bool started, bool took, const wxString& address)
{
    auto entry = PendingLaunches().find(id);
    if (entry == PendingLaunches().end())
        return;
    const NoBrowserHandler onNoBrowser = std::move(entry->second);
    PendingLaunches().erase(entry);
    // A system without the opener: the toolkit's launch is the best left.
    if (took || (!started && wxLaunchDefaultBrowser(address)))
        return;
    if (onNoBrowser)
        onNoBrowser();
}

// The desktop's own opener ("gio open") hands the address to the browser
// the desktop names for it, with a status that says whether one took it.
// The toolkit's launch cannot say so: it falls back to xdg-open without
// waiting, which, finding no browser, reports that on the terminal only,
// and the customer saw nothing. The opener is waited for on a thread of its
// own: a slow one (a browser that starts before the opener ends, a desktop
// service that answers late) must not freeze the window. Only the launch's
// number and the address cross to that thread and back.
bool OpenInDefaultBrowser(const wxString& address, NoBrowserHandler onNoBrowser)
{
    if (!wxAppConsole::GetInstance())
        return false;
    static unsigned lastId = 0;
    const unsigned id = ++lastId;
    wxArrayString commandLine;
    commandLine.Add(L"gio");
    commandLine.Add(L"open");
    commandLine.Add(address);
    PendingLaunches()[id] = std::move(onNoBrowser);
    try {
        std::thread([id, commandLine, address] {
            int status = -1;
            const bool started = RunProgram(commandLine, true, &status) == 0;
            const bool took = started && status == 0;
            // A designer that has ended meanwhile has no one to tell.
            if (wxAppConsole* app = wxAppConsole::GetInstance())
                app->CallAfter([id, started, took, address] { Answer(id, started, took, address); });
        }).detach();
    } catch (const std::system_error&) {
        PendingLaunches().erase(id);
        return false;
    }
    return true;
}

} // namespace

bool IsBrowserAddress(const wxString& address)
{
    const wxString lower = address.Lower();
    if (!lower.StartsWith("http://") && !lower.StartsWith("https://"))
        return false;
    // The address goes to the browser launcher as one argument: a blank or
    // control character could split it or hide what follows.
    for (const wxUniChar c : address) {
        if (c.GetValue() <= 0x20 || c.GetValue() == 0x7f)
            return false;
    }
    return true;
}

bool LaunchBrowser(const wxString& address, NoBrowserHandler onNoBrowser)
{
    if (!IsBrowserAddress(address))
        return false;
    if (TestLauncher())
        return TestLauncher()(address);
    return OpenInDefaultBrowser(address, std::move(onNoBrowser));
}

void OpenInBrowser(const wxString& address, wxWindow* parent)
{
    // The answer may come after the window that asked is gone.
    const auto noBrowser = [window = wxWeakRef<wxWindow>(parent)] {
        ShowMessageBox(L"Browser konnte nicht gestartet werden.", wxString(),
                       wxOK | wxICON_WARNING, window.get());
    };
    if (!LaunchBrowser(address, noBrowser))
        noBrowser();
}

BrowserLauncher SetBrowserLauncherForTesting(BrowserLauncher launcher)
{
    BrowserLauncher previous = std::move(TestLauncher());
    TestLauncher() = std::move(launcher);
    return previous;
}
