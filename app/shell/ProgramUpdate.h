// The program update check at start-up and the start of the update chain:
// CheckForProgramUpdate asks the client's update server whether this
// installation is out of date; when it answers a list, LaunchUpdater hands
// it to private copies of the setup launcher and the updater, and the
// designer ends. The updater checks every file again and installs only
// inside the installation folder after size and MD5 match.
//
// Use (start-up, when IsUpdateCheckDue): path = CheckForProgramUpdate();
// save the preferences; when path is not empty, LaunchUpdater(path) and end.
// GUI thread; the download runs under a modal DownloadDialog.
#pragma once

#include <wx/string.h>

#include <functional>

// The path of the downloaded update list when an update is to be installed
// now (mandatory, or the user agreed), else "" and the list is gone.
// An installation folder the user cannot write is skipped without a request:
// it could not update itself. The preferences' last-update time becomes now
// once a list arrived. A list that names a file outside the installation,
// or a source the plain-http rule refuses, is refused as a whole.
wxString CheckForProgramUpdate();
// The same for another installation folder (ending with '/').
wxString CheckForProgramUpdate(const wxString& installDir);

// Copies "VelloraUpdater" and "VelloraSetup" of the installation into a new
// private temporary folder (mode 0700, unpredictable name) and starts the
// copied setup launcher with the list path and the installation folder.
// False when a copy fails or the launcher does not start.
bool LaunchUpdater(const wxString& listPath);
bool LaunchUpdater(const wxString& listPath, const wxString& installDir);

// Whether the user may write into a folder; tests replace it (CI runs as
// root, who may write anywhere). An empty function brings the real test back.
using WritableFolderTest = std::function<bool(const wxString& folder)>;
void SetWritableFolderTestForTesting(WritableFolderTest test);
