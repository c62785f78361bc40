/*
 * Sorts the files of an update entry into current, missing, changed or refused, and recognises
 * names that interrupted saves leave behind. CheckUpdateFiles indexes the installed list by a text
 * key, then tests each target in turn: its place, its source, and only then the disk and the
 * index. The two HasRefused functions read its result. LongNamesByFolder builds the index that
 * IsInterruptedCopyName needs for names that do not prove themselves.
 */
#include "resources/UpdateCheck.h"

#include "foundation/UTF8.h"
#include "foundation/platform/FileSystem.h"
#include "foundation/platform/WorkFileNames.h"

#include <algorithm>
#include <unordered_set>

namespace {

// What makes two files the same (UpdateFile::IsSameAs): size, place and
// digest.
std::string SameFileKey(const UpdateFile& file)
{
    // The line breaks keep the fields apart: without them digest "ab1" with size 2 and digest "ab"
    // with size 12 would both end in "ab12".
    return ToUTF8(file.GetDst()) + '\n' + ToUTF8(file.GetMD5()) + '\n' +
           std::to_string(file.GetSize());
}

} // namespace

std::vector<UpdateFileCheck> CheckUpdateFiles(const UpdateData& entry, const UpdateData* installed,
                                              const wxString& installDir,
                                              const UpdateSourceTest& allowedSource)
{
    // Stays empty without an installed entry, so a file already on disk then counts as changed.
    std::unordered_set<std::string> listed;
    if (installed) {
        listed.reserve(installed->GetFiles().size());
        for (const auto& file : installed->GetFiles()) {
            // A file not named whole is the same as no other.
            if (file->IsComplete())
                listed.insert(SameFileKey(*file));
        }
    }
    // One path per file in the same order, empty where refused, which is why `i` serves both lists
    // below.
    const std::vector<wxString> targets = entry.GetTargetPaths(installDir);
    std::vector<UpdateFileCheck> checks;
    checks.reserve(targets.size());
    for (size_t i = 0; i < targets.size(); ++i) {
        const UpdateFile& file = *entry.GetFiles()[i];
        // Starts as current; the tests below can only take that away.
        UpdateFileCheck check{file.GetDst(), targets[i], UpdateFileState::kCurrent};
        if (targets[i].empty()) {
            check.state = UpdateFileState::kRefusedTarget;
        } else if (!allowedSource(file.GetSrc())) {
            check.state = UpdateFileState::kRefusedSource;
        } else {
            // What is installed is what is on disk: a listed file deleted or
            // cut short since is put back. Links are not followed (a target
            // never is one: GetTargetPaths refuses them).
            const FileInfo info = GetEntryInfo(ToUTF8(targets[i]));
            if (info.kind == FileKind::kNone)
                check.state = UpdateFileState::kMissing;
            else if (info.kind != FileKind::kRegular || info.size != file.GetSize() ||
                     listed.count(SameFileKey(file)) == 0)
                check.state = UpdateFileState::kChanged;
        }
        checks.push_back(check);
    }
    return checks;
}

bool HasRefusedTarget(const std::vector<UpdateFileCheck>& checks)
{
    // An entry without files gives no checks, and so no refusal.
    return std::any_of(checks.begin(), checks.end(), [](const UpdateFileCheck& check) {
        return check.state == UpdateFileState::kRefusedTarget;
    });
}

bool HasRefusedSource(const std::vector<UpdateFileCheck>& checks)
{
    return std::any_of(checks.begin(), checks.end(), [](const UpdateFileCheck& check) {
        return check.state == UpdateFileState::kRefusedSource;
    });
}

NamesByFolder LongNamesByFolder(const std::vector<wxString>& targets)
{
    NamesByFolder longNames;
    for (const wxString& target : targets) {
        const std::string bytes = ToUTF8(target);
        // Lengths are in bytes: "/a/b.txt" has 8, its last slash is at 2, so the name has 8 - 3 =
        // 5. Without a slash, npos + 1 wraps to 0 and the whole path is the name.
        const size_t slash = bytes.rfind('/');
        if (!bytes.empty() && bytes.size() - (slash + 1) > kMaxNameInWorkFile)
            longNames[bytes.substr(0, slash + 1)].push_back(bytes.substr(slash + 1));
    }
    return longNames;
}

bool IsInterruptedCopyName(const std::string& folder, const std::string& name,
                           const NamesByFolder& longNames)
{
    if (name.empty() || name[0] != '.')
        return false;
    if (IsSelfProvingWorkFileName(name, ""))
        return true;
    // `folder` must end in '/' like the keys: "/a" would not find "/a/".
    const auto beside = longNames.find(folder);
    if (beside == longNames.end())
        return false;
    // Such a copy can only be told by the name it was made for, so each long name of the folder is
    // tried.
    return std::any_of(beside->second.begin(), beside->second.end(),
                       [&name](const std::string& longName) {
                           return IsWorkFileName(name, longName, "");
                       });
}
