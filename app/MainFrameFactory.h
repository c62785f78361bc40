// Where start-up gets its main window from: the one place the frame class
// is chosen. The frame becomes the Application's main window.
#pragma once

#include <wx/string.h>

class Application;
class wxFrame;

// A new main window titled `title` on the application's skin and document
// manager, running the order wizard for "Bestellen", not shown yet, covering the display's client area (a window
// manager may still maximise it).
wxFrame* CreateMainFrame(Application& app, const wxString& title);
