#include "updater/InstallationTidy.h"

#include "foundation/UTF8.h"
#include "foundation/platform/FileDescriptor.h"
#include "foundation/platform/FileSystem.h"
#include "foundation/platform/WorkFileNames.h"
#include "resources/UpdateCheck.h"
#include "resources/UpdateData.h"

#include <string>
#include <unordered_map>

void TidyInstallation(const wxString& installDir, const std::vector<const UpdateData*>& lists)
{
    // The names too long to prove their copies alone, by folder (the
    // folder's path ending with '/', as the walk gives it). Lists name few.
    std::unordered_map<std::string, std::vector<std::string>> longNames;
    for (const UpdateData* list : lists) {
        if (!list)
            continue;
        for (const auto& file : list->GetFiles()) {
            if (ToUTF8(file->GetDst()).size() <= kMaxNameInWorkFile)
                continue;
            const std::string target = ToUTF8(file->GetTargetPath(installDir));
            const size_t slash = target.rfind('/');
            if (slash != std::string::npos && target.size() - slash - 1 > kMaxNameInWorkFile)
                longNames[target.substr(0, slash + 1)].push_back(target.substr(slash + 1));
        }
    }
    static const std::vector<std::string> kNone;
    WalkFolderTree(ToUTF8(installDir), [&](const std::string& folder,
                                           const std::vector<FolderEntry>& entries) {
        const auto beside = longNames.find(folder);
        const std::vector<std::string>& names = beside == longNames.end() ? kNone : beside->second;
        bool removed = false;
        for (const FolderEntry& entry : entries) {
            // A copy that was never put in place: whatever it holds was
            // not installed. A file whose writer still lives holds its lock.
            if ((entry.kind != FileKind::kRegular && entry.kind != FileKind::kLink) ||
                !IsInterruptedCopyName(entry.name, names))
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
