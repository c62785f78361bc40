// What an updater run killed midway leaves in the installation: the hidden
// copies of the files it was writing (each as large as its file; a
// program's is tens of MB) and of "update.xml". The next run removes them
// before it writes anything itself, while no other run of the installation
// runs (it holds the installation's FolderLock alone): beside "update.xml"
// and beside each file the given lists name.
#pragma once

#include <wx/string.h>

#include <vector>

class UpdateData;

// `installDir` ends with '/'; null lists are passed by.
void TidyInstallation(const wxString& installDir, const std::vector<const UpdateData*>& lists);
