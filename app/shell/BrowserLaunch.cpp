#include "app/shell/BrowserLaunch.h"

#include "foundation/ProgramStart.h"

#include <wx/utils.h>

namespace {

BrowserLauncher& TestLauncher()
{
    static BrowserLauncher launcher;
    return launcher;
}

bool OpenInDefaultBrowser(const wxString& address)
{
    wxBusyCursor busy;
    // The desktop's own opener ("gio open") hands the address to the
    // browser the desktop names for it and ends at once, with a status
    // that says whether one took it. The toolkit's launch cannot say so: it
    // falls back to xdg-open without waiting, which, finding no browser,
    // reports that on the terminal only, and the customer saw nothing.
    wxArrayString commandLine;
    commandLine.Add(L"gio");
    commandLine.Add(L"open");
    commandLine.Add(address);
    int status = -1;
    if (RunProgram(commandLine, true, &status) == 0)
        return status == 0;
    // A system without the opener: the toolkit's launch is the best left.
    return wxLaunchDefaultBrowser(address);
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

bool LaunchBrowser(const wxString& address)
{
    if (!IsBrowserAddress(address))
        return false;
    if (TestLauncher())
        return TestLauncher()(address);
    return OpenInDefaultBrowser(address);
}

BrowserLauncher SetBrowserLauncherForTesting(BrowserLauncher launcher)
{
    BrowserLauncher previous = std::move(TestLauncher());
    TestLauncher() = std::move(launcher);
    return previous;
}
