#include "updater/InstallationTidy.h"

#include "foundation/SafeFileWriter.h"
#include "resources/ResourceStore.h"
#include "resources/UpdateData.h"

void TidyInstallation(const wxString& installDir, const std::vector<const UpdateData*>& lists)
{
    std::vector<wxString> targets = {
        installDir + ResourceStore::GetFileName(ResourceStore::kUpdateListFile)};
    for (const UpdateData* list : lists) {
        if (!list)
            continue;
        for (const auto& file : list->GetFiles()) {
            const wxString target = file->GetTargetPath(installDir);
            if (!target.empty())
                targets.push_back(target);
        }
    }
    for (const wxString& target : targets)
        SafeFileWriter::TidyInterrupted(target, wxString());
}
