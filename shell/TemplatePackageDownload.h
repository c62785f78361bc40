// Makes sure the design-template package of a chosen template is installed,
// asking the user before downloading it. The template selection pages and
// the editor's drop of a template background call it. GUI thread; modal.
#pragma once

#include <wx/string.h>

#include <cstdint>

class TemplateObject;
class wxWindow;

// The download time the question announces, in whole minutes per line.
struct DownloadMinutes {
    unsigned dsl16000 = 0;
    unsigned dsl1000 = 0;
    unsigned isdn = 0;
};
DownloadMinutes EstimateDownloadMinutes(uint64_t bytes);

// True when the package of `object` is installed afterwards: at once when
// it is installed and all its files are there; otherwise after the user
// agreed and the download completed (the local package list is then saved).
// A damaged installed package leaves the local list before the question,
// whatever the answer. `page` parents the question and the download.
bool DownloadTemplatePackage(wxWindow* page, TemplateObject* object,
                             const wxString& productName);
// The same for the template whose file is `path`; false when the catalogue
// knows no such template.
bool DownloadTemplatePackageByName(wxWindow* page, const wxString& path,
                                   const wxString& productName);
