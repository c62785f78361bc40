// Main of the GUI test binaries whose code calls GetApplication (documents,
// dialogs, editor views, product wizards, order pages): the real Application
// runs on the display (Xvfb in CI) without its start-up; before the tests it
// is filled from the build's staged demo installation with the per-user
// data folder in a fresh temporary XDG_DATA_HOME (StagedApplication.h), and
// its image handlers, fonts and skin are ready. Wx assertions fail the test.
//
// Use, in tests/<folder>/CMakeLists.txt:
//   vellora_add_test_binary(<folder> APP SOURCES ... LINKS <libraries>)
// (the binary links the application main and its support library). In a
// test:
//   Application* app = GetApplication();        // never null here
//   app->GetBookFactory()->CreateBook("A4 hoch", "", "Hardcover", 24);
// The document manager, the main window and the work modes are left to the
// tests: set them on the Application and take them away again at the end of
// the test (SetDocumentManager(nullptr), SetMainWindow(nullptr)); close every
// document a test opens, since a document left modified would ask at exit.
//
// The stores start empty (defaults, no price list). A test that needs prices
// writes a price list to GetTestDataFolder() + "vellora-cache7.xml" and calls
// GetPriceListStore()->Load(). No test may make a request with the staged
// archive: a test whose code reaches a server builds its own archive with
// fixtures::ResourceArchiveBuilder on its server's port and calls
// ResourceStore::ResetForTesting between archives.
#pragma once

#include <wx/string.h>

// The per-user data folder of this run, ending with '/'.
const wxString& GetTestDataFolder();
