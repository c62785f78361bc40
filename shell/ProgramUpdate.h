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
// once a list arrived. A list that names a file the updater would refuse to
// place (CheckUpdateFiles: outside the installation, a folder, a path too
// long for the disk, one file twice with other contents, a file of the
// installation's own bookkeeping), a file it does not name whole, or a
// source the plain-http rule refuses is refused as a whole: it is never
// handed to the updater.
wxString CheckForProgramUpdate();
// The same for another installation folder (ending with '/').
wxString CheckForProgramUpdate(const wxString& installDir);

// Copies "VelloraUpdater" and "VelloraSetup" of the installation into a new
// private temporary folder (a RunFolder "vellora-update-...": mode 0700,
// unpredictable name) and starts the copied setup launcher with the list
// path and the installation folder; the launcher and the updater it starts
// take over the folder's claim, so it counts as in use until they end.
// False when a copy fails or the launcher does not start; the folder is
// gone again then.
bool LaunchUpdater(const wxString& listPath);
bool LaunchUpdater(const wxString& listPath, const wxString& installDir);

// Removes the private folders (copies of the updater and the setup
// launcher, tens of MB each) that LaunchUpdater made for earlier update
// chains of this user, once their chain has ended: the programs holding the
// folder's claim are gone. A folder still being filled or whose chain runs
// (of this or another designer), a folder of that name the program did not
// make, links, folders of other users and mounts inside a folder are left
// alone.
void RemoveEndedUpdateFolders();

// Whether the user may write into a folder; tests replace it (CI runs as
// root, who may write anywhere). An empty function brings the real test back.
using WritableFolderTest = std::function<bool(const wxString& folder)>;
void SetWritableFolderTestForTesting(WritableFolderTest test);
