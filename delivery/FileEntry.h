// One file of an order to deliver: where it is and the name it gets at the
// target (OrderExport's names, such as "vl-<order>-1.dat").
#pragma once

#include <wx/string.h>

struct FileEntry {
    wxString source;      // full path of the local file
    wxString destination; // the file's name at the target
};
