#include "app/shell/BrowserLaunch.h"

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
