/*
 * Takes a template from "chosen" to "its package is installed", with the user's consent in
 * between. A package that passes the catalogue's check ends the matter at once; otherwise the
 * question shows estimated times, the download runs modally, and the catalogue marks the package
 * and saves its list. The variant by name only resolves the path to an object and hands over.
 */
#include "shell/TemplatePackageDownload.h"

#include "shell/Application.h"
#include "shell/MultiDownloadDialog.h"
#include "foundation/MessageBox.h"
#include "resources/TemplateCatalogue.h"
#include "resources/TemplateObject.h"
#include "resources/TemplatePackage.h"

// The divisors are bytes per minute: 16000 kbit/s is 2000000 bytes a second, times 60 gives
// 120000000; ISDN's 64 kbit/s gives 480000. Adding 1 keeps a small package from showing 0 minutes.
// 30000000 bytes give 1, 5 and 63 minutes.
DownloadMinutes EstimateDownloadMinutes(uint64_t bytes)
{
    DownloadMinutes minutes;
    minutes.dsl16000 = static_cast<unsigned>(bytes / 120000000 + 1);
    minutes.dsl1000 = static_cast<unsigned>(bytes / 7500000 + 1);
    minutes.isdn = static_cast<unsigned>(bytes / 480000 + 1);
    return minutes;
}

bool DownloadTemplatePackage(wxWindow* page, TemplateObject* object,
                             const wxString& productName)
{
    Application* app = GetApplication();
    TemplateCatalogue* catalogue = app ? app->GetTemplateCatalogue() : nullptr;
    TemplatePackage* package = object ? object->GetPackage() : nullptr;
    if (!catalogue || !package)
        return false;
    // A package already marked invalid skips the check and goes straight to the question.
    if (!package->IsInvalid()) {
        if (catalogue->ValidatePackage(*package))
            return true;
        // The check marked it not installed: the local list drops it now.
        catalogue->Save();
    }

    const DownloadMinutes minutes = EstimateDownloadMinutes(package->GetTotalSize());
    // The arguments must keep the order of the placeholders: two texts, then three unsigned
    // numbers for the %u fields.
    const wxString question = wxString::Format(
        wxString(L"F\u00FCr %s m\u00FCssen Sie einmalig das Vorlagenpaket \"%s\" "
                 L"herunterladen.\r\nDer Download ist kostenlos. Die Downloadzeit "
                 L"betr\u00E4gt ungef\u00E4hr:\r\n%u Minute(n) mit DSL-16000\r\n"
                 L"%u Minute(n) mit DSL-1000\r\n%u Minute(n) mit ISDN"),
        productName, package->GetDisplayName(), minutes.dsl16000, minutes.dsl1000,
        minutes.isdn);
    if (ShowMessageBox(question, wxString(), wxYES_NO | wxICON_QUESTION, page) != wxYES)
        return false;

    MultiDownloadDialog dialog(package, page, "Vorlagen herunterladen");
    if (dialog.ShowModal() != wxID_OK)
        return false;
    // Reached only after a completed download, so a cancelled one leaves the package unmarked. The
    // result is that of the save: false here can also mean that the files arrived but the list
    // could not be written.
    catalogue->MarkPackageChecked(*package);
    return catalogue->Save();
}

bool DownloadTemplatePackageByName(wxWindow* page, const wxString& path,
                                   const wxString& productName)
{
    Application* app = GetApplication();
    TemplateCatalogue* catalogue = app ? app->GetTemplateCatalogue() : nullptr;
    TemplateObject* object = catalogue ? catalogue->FindObjectByPath(path) : nullptr;
    return object && DownloadTemplatePackage(page, object, productName);
}
