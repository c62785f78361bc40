// The one way the designer opens a web page (help, start pages, template
// previews, the order summary): the user's default browser, and only for
// http and https addresses. Addresses may come from the client
// configuration or a downloaded list, so anything else (file:, javascript:,
// ftp:, a bare host name) is refused before anything starts.
//
// The window never waits for the browser: the desktop's opener runs on a
// thread of its own, and whether a browser took the address is known only
// when the opener has ended. Callers say "Browser konnte nicht gestartet
// werden." when LaunchBrowser answers false, and give it `onNoBrowser` for
// the answer that comes later; OpenInBrowser does both. GUI thread only.
#pragma once

#include <wx/string.h>

#include <functional>

class wxWindow;

// Called on the GUI thread, at most once, when the opener has found no
// browser for the address. It may come after the window that asked is gone.
using NoBrowserHandler = std::function<void()>;

// Hands `address` to the default browser; answers at once. False when the
// address is refused or nothing could be started; true when the opener
// runs, and then `onNoBrowser` follows if it finds no browser.
bool LaunchBrowser(const wxString& address, NoBrowserHandler onNoBrowser = NoBrowserHandler());

// LaunchBrowser that says "Browser konnte nicht gestartet werden." itself
// (caption: the application's name, warning icon), at once or when the
// opener has found no browser, over `parent` while that window lives.
void OpenInBrowser(const wxString& address, wxWindow* parent);

// Whether LaunchBrowser would hand the address on: "http://" or "https://"
// in any letter case, followed by no blank or control character.
bool IsBrowserAddress(const wxString& address);

// What starts the browser; tests record the addresses instead, and its
// answer stands for the opener's at once. An empty launcher brings back the
// default browser. Answers the one replaced.
using BrowserLauncher = std::function<bool(const wxString& address)>;
BrowserLauncher SetBrowserLauncherForTesting(BrowserLauncher launcher);
