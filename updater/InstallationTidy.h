// What an updater run killed midway leaves in the installation: the hidden
// copies of the files it was writing (each as large as its file; a
// program's is tens of MB) and of "update.xml". The next run removes them
// before it writes anything itself, while no other run of the installation
// runs (it holds the installation's FolderLock alone).
//
// The copies are found by their names wherever they lie in the
// installation, whatever list the killed run installed: each folder is read
// once (links are not followed, mounts not entered), and a hidden name goes
// only when it proves itself such a copy (IsInterruptedCopyName), judged
// against the names the given lists put in its folder where those are too
// long to prove their copies alone. A customer's own hidden files stay.
#pragma once

#include <wx/string.h>

#include <vector>

class UpdateData;

// `installDir` ends with '/'; null lists are passed by.
void TidyInstallation(const wxString& installDir, const std::vector<const UpdateData*>& lists);
