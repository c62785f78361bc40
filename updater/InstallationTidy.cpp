#include "updater/InstallationTidy.h"

#include "foundation/UTF8.h"
#include "foundation/platform/FileDescriptor.h"
#include "foundation/platform/FileSystem.h"
#include "foundation/platform/WorkFileNames.h"
#include "resources/UpdateCheck.h"
#include "resources/UpdateData.h"

#include <string>

void TidyInstallation(const wxString& installDir, const std::vector<const UpdateData*>& lists)
{
    std::vector<wxString> targets;
    for (const UpdateData* list : lists) {
        if (!list)
            continue;
        // Only a destination longer than the limit can end in a long name.
        for (const auto& file : list->GetFiles()) {
            if (ToUTF8(file->GetDst()).size() > kMaxNameInWorkFile)
                targets.push_back(file->GetTargetPath(installDir));
        }
    }
    const NamesByFolder longNames = LongNamesByFolder(targets);
    WalkFolderTree(ToUTF8(installDir), [&](const std::string& folder,
                                           const std::vector<FolderEntry>& entries) {
        bool removed = false;
        for (const FolderEntry& entry : entries) {
            // A copy that was never put in place: whatever it holds was
            // not installed. A file whose writer still lives holds its lock.
            if ((entry.kind != FileKind::kRegular && entry.kind != FileKind::kLink) ||
                !IsInterruptedCopyName(folder, entry.name, longNames))
                continue;
            const FileDescriptor unclaimed(entry.kind == FileKind::kRegular
                                               ? LockFileIfUnclaimed(folder + entry.name)
                                               : -1);
            if (entry.kind == FileKind::kLink || unclaimed.IsOpen())
                removed = RemoveFile(folder + entry.name) || removed;
        }
        if (removed)
            SyncFolder(folder);
    });
}
