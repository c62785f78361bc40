// Where start-up gets its main window from: the one place the frame class
// is chosen. Until the designer's own main window exists, a plain frame
// with the client's logo stands in.
#pragma once

#include <wx/string.h>

class Application;
class wxFrame;

// A new top-level frame titled `title`, not shown yet, covering the
// display's client area (a window manager may still maximise it).
wxFrame* CreateMainFrame(Application& app, const wxString& title);
