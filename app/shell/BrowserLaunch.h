// The one way the designer opens a web page (help, start pages, template
// previews, the order summary): the user's default browser, and only for
// http and https addresses. Addresses may come from the client
// configuration or a downloaded list, so anything else (file:, javascript:,
// ftp:, a bare host name) is refused before anything starts. Callers show
// their own message when it answers false. GUI thread only.
#pragma once

#include <wx/string.h>

#include <functional>

// Opens `address` in the default browser with the busy cursor shown; false
// when the address is refused or the browser could not be started.
bool LaunchBrowser(const wxString& address);

// Whether LaunchBrowser would hand the address on: "http://" or "https://"
// in any letter case, followed by no blank or control character.
bool IsBrowserAddress(const wxString& address);

// What starts the browser; tests record the addresses instead. An empty
// launcher brings back the default browser. Answers the one replaced.
using BrowserLauncher = std::function<bool(const wxString& address)>;
BrowserLauncher SetBrowserLauncherForTesting(BrowserLauncher launcher);
