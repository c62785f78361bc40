// Fills an Application the way start-up will, from a staged installation
// (the build's stage folder with the demo client's "resource.db") and the
// per-user data folder under $XDG_DATA_HOME: resource store, built-in
// objects, calendar styles, fonts and shapes, the image and book factories,
// the placeholder picture, the preferences and price-list stores, the
// template catalogue and the skin; the display name becomes the client's.
// No document manager, main window or work mode: tests and tools add what
// they need. Nothing is downloaded.
//
// Used by the application test main and by tools that run the document
// layer. Call once, on the GUI thread, with XDG_DATA_HOME already set.
#pragma once

#include <wx/string.h>

class Application;

// False when the staged resource archive or its layouts cannot be read.
bool FillApplicationFromStage(Application& app, const wxString& stageFolder);
