// Prints the template catalogue of a per-user folder as the designer would
// see it, and what an update would fetch.
//
//   vellora-template-info PROFILE-FOLDER [UPDATE-LIST INSTALLATION-FOLDER]
//
// PROFILE-FOLDER is the per-user folder itself (".../vellora/", holding
// "vellora-templates.xml", "vellora-tcache.xml" and "Vellora-Vorlagen/"):
// every package in catalogue order with its installed flag, lastMod and
// total size, and every object with its kind, local file path and whether
// that file is there. With an update list and an installation folder, it
// compares the list's entry for the installation's client and this platform
// with the folder's "update.xml" and lists the files an update would fetch.

#include "foundation/PlatformNames.h"
#include "resources/ResourceStore.h"
#include "resources/TemplateCatalogue.h"
#include "resources/TemplateObject.h"
#include "resources/TemplatePackage.h"
#include "resources/UpdateList.h"

#include <wx/filefn.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/wfstream.h>

#include <cstdio>

namespace {

// Prints one line, UTF-8, whatever the locale.
void Line(const wxString& text)
{
    const wxScopedCharBuffer bytes = text.utf8_str();
    std::printf("%s\n", bytes.data());
}

wxString WithSlash(const wxString& folder)
{
    return folder.empty() || folder.Last() == '/' ? folder : folder + L"/";
}

void PrintCatalogue(const wxString& profile)
{
    TemplateCatalogue catalogue(profile + ResourceStore::GetFileName(ResourceStore::kTemplateListFile),
                                profile + ResourceStore::GetFileName(ResourceStore::kTemplateCacheFile),
                                profile + ResourceStore::GetFileName(ResourceStore::kTemplateFolder));
    catalogue.Reload();
    const TemplatePackageTable& packages = catalogue.GetPackages();
    Line(wxString::Format(L"Vorlagenpakete: %zu", packages.GetCount()));
    for (size_t i = 0; i < packages.GetCount(); ++i) {
        TemplatePackage& package = packages[i];
        Line(wxString::Format(L"%s \u201E%s\u201C: %s, lastMod %d, %llu Bytes",
                              package.GetName(), package.GetDisplayName(),
                              package.IsInvalid() ? L"nicht installiert" : L"installiert",
                              package.GetLastMod(),
                              static_cast<unsigned long long>(package.GetTotalSize())));
        for (TemplateObject* object : package.GetAllObjects()) {
            const wxString path = catalogue.GetObjectFilePath(*object);
            Line(wxString::Format(L"  %-18s %s -> %s%s", object->GetClassInfo()->GetClassName(),
                                  object->GetName(), path,
                                  wxFileExists(path) ? L"" : L" (fehlt)"));
        }
    }
}

std::unique_ptr<UpdateDataList> ReadList(const wxString& path)
{
    wxFileInputStream in(path);
    return in.IsOk() ? ReadUpdateList(in) : nullptr;
}

int PrintUpdate(const wxString& listPath, const wxString& installation)
{
    ResourceStore::SetInstallDirectory(installation);
    const Mandant* mandant = ResourceStore::GetMandant();
    const uint32_t client = mandant != nullptr ? mandant->GetId() : 0;
    const int32_t platform = GetCurrentPlatform();
    auto offered = ReadList(listPath);
    auto installedList = ReadList(installation + L"update.xml");
    const UpdateData* entry = FindUpdateData(offered.get(), client, platform);
    const UpdateData* installed = FindUpdateData(installedList.get(), client, platform);
    Line(wxString::Format(L"Aktualisierung f\u00FCr Mandant %u, Plattform %s:", client,
                          GetPlatformName(platform)));
    if (entry == nullptr) {
        Line(L"  keine (die Liste fehlt oder hat keinen passenden Eintrag)");
        return offered ? 0 : 1;
    }
    Line(L"  " + entry->GetDescription() + (entry->IsMandatory() ? L" [Pflicht]" : L""));
    size_t fetch = 0;
    for (const auto& file : entry->GetFiles()) {
        bool same = false;
        if (installed != nullptr) {
            for (const auto& have : installed->GetFiles())
                same = same || have->IsSameAs(*file);
        }
        const bool present = wxFileExists(installation + file->GetDst());
        if (same && present)
            continue;
        ++fetch;
        Line(wxString::Format(L"  holen: %s (%u Bytes%s) von %s", file->GetDst(), file->GetSize(),
                              file->IsExecutable() ? L", Programm" : L"", file->GetSrc()));
    }
    if (fetch == 0)
        Line(L"  nichts zu holen: die Installation ist aktuell");
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    wxInitializer wx;
    wxLogNull quiet;
    if (!wx.IsOk() || (argc != 2 && argc != 4)) {
        std::fprintf(stderr, "usage: vellora-template-info PROFILE-FOLDER"
                             " [UPDATE-LIST INSTALLATION-FOLDER]\n");
        return 2;
    }
    PrintCatalogue(WithSlash(wxString::FromUTF8(argv[1])));
    if (argc == 4)
        return PrintUpdate(wxString::FromUTF8(argv[2]), WithSlash(wxString::FromUTF8(argv[3])));
    return 0;
}
