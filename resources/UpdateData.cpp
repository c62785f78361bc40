#include "resources/UpdateData.h"

#include "foundation/PlatformNames.h"
#include "foundation/SafePath.h"
#include "foundation/UTF8.h"
#include "foundation/XMLWriter.h"
#include "foundation/platform/FileSystem.h"
#include "foundation/platform/WorkFileNames.h"
#include "resources/ResourceStore.h"
#include "resources/UpdateCheck.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <numeric>
#include <string>
#include <utility>

namespace {

// Whether the destination's last part is "." ("sub/.", "sub\."): it names
// the folder before it, whatever is there now.
bool NamesFolder(const wxString& dst)
{
    const size_t separator = dst.find_last_of("/\\");
    const wxString last = separator == wxString::npos ? dst : dst.substr(separator + 1);
    return last == ".";
}

// Whether the file system of `installDir` takes every path the install of
// `target` (below it) makes: no part longer than `nameMax` bytes, and the
// whole shorter than a path may be, the hidden work file the file is
// written through beside it included (up to 18 bytes longer than a short
// name). A part that is not there yet fails only when it is made, after the
// files before it were replaced.
bool NameFits(const wxString& target, const wxString& installDir, size_t nameMax)
{
    const std::string bytes = ToUTF8(target);
    const size_t lastPart = bytes.rfind('/') + 1;
    const size_t workName = WorkFileNameLength(bytes.substr(lastPart), "");
    if (std::max(bytes.size(), lastPart + workName) >= PATH_MAX || workName > nameMax)
        return false;
    const size_t below = ToUTF8(installDir).size();
    size_t start = below;
    while (start <= bytes.size()) {
        size_t end = bytes.find('/', start);
        if (end == std::string::npos)
            end = bytes.size();
        if (end - start > nameMax)
            return false;
        start = end + 1;
    }
    return true;
}

// Whether a file can be put at `target` below `installDir`: nothing is
// there but a file, and the nearest part of its folder chain that exists
// is a folder (the missing parts are made at install time). A look that
// fails for another reason than a part not being there (a name too long,
// no permission) means no file can go there either.
bool FileCanTakePlace(const wxString& target, const wxString& installDir)
{
    const FileInfo file = GetEntryInfo(ToUTF8(target));
    if (file.kind != FileKind::kNone)
        return file.kind == FileKind::kRegular;
    if (file.error != ENOENT && file.error != ENOTDIR)
        return false;
    wxString folder = target;
    while (true) {
        const size_t separator = folder.rfind('/');
        if (separator == wxString::npos || separator + 1 <= installDir.length())
            return true;
        folder.Truncate(separator);
        const FileInfo part = GetEntryInfo(ToUTF8(folder));
        if (part.kind != FileKind::kNone)
            return part.kind == FileKind::kFolder;
        if (part.error != ENOENT && part.error != ENOTDIR)
            return false;
    }
}

// The last part of `target` and the folder before it.
std::pair<std::string, std::string> FolderAndName(const wxString& target)
{
    const std::string bytes = ToUTF8(target);
    const size_t slash = bytes.rfind('/');
    return {bytes.substr(0, slash + 1), bytes.substr(slash + 1)};
}

// Clears each target the installation's own bookkeeping writes: the
// installed list, and a name the next run's tidy takes for a hidden copy
// left by a run cut short (judged against the other targets of its
// folder). Such a file would be installed and then overwritten or removed,
// so the list would never settle.
void RefuseBookkeeping(std::vector<wxString>& targets, const wxString& installDir)
{
    const wxString installedList =
        SafeJoinPath(installDir, ResourceStore::GetFileName(ResourceStore::kUpdateListFile));
    const NamesByFolder longNames = LongNamesByFolder(targets);
    for (wxString& target : targets) {
        if (target.empty())
            continue;
        const auto [folder, name] = FolderAndName(target);
        if (target == installedList || IsInterruptedCopyName(folder, name, longNames))
            target.clear();
    }
}

} // namespace

UpdateData::UpdateData(uint32_t mandantId, int32_t platform, bool mandatory)
    : mandantId_(mandantId), platform_(platform), mandatory_(mandatory)
{
}

void UpdateData::AddFile(std::unique_ptr<UpdateFile> file)
{
    files_.push_back(std::move(file));
}

std::vector<wxString> UpdateData::GetTargetPaths(const wxString& installDir) const
{
    std::vector<wxString> targets;
    targets.reserve(files_.size());
    const long nameMax = pathconf(installDir.utf8_str(), _PC_NAME_MAX);
    for (const auto& file : files_) {
        wxString target = file->GetTargetPath(installDir);
        if (!target.empty() &&
            (NamesFolder(file->GetDst()) ||
             !NameFits(target, installDir, nameMax > 0 ? size_t(nameMax) : NAME_MAX) ||
             !FileCanTakePlace(target, installDir)))
            target.clear();
        targets.push_back(target);
    }

    // Sorted by target, whatever lies below a path or names it again
    // follows it, perhaps after names that only begin like it ("a-b",
    // "a.txt").
    std::vector<size_t> order(files_.size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::sort(order.begin(), order.end(),
              [&](size_t a, size_t b) { return targets[a] < targets[b]; });
    std::vector<bool> refused(files_.size(), false);
    for (size_t i = 0; i < order.size(); ++i) {
        const wxString& outer = targets[order[i]];
        if (outer.empty())
            continue;
        for (size_t j = i + 1; j < order.size() && targets[order[j]].StartsWith(outer); ++j) {
            const wxString& inner = targets[order[j]];
            const UpdateFile& first = *files_[order[i]];
            const UpdateFile& second = *files_[order[j]];
            const bool clash =
                inner.length() == outer.length()
                    ? first.GetSize() != second.GetSize() || first.GetMD5() != second.GetMD5()
                    : inner[outer.length()] == '/';
            if (clash)
                refused[order[i]] = refused[order[j]] = true;
        }
    }
    for (size_t i = 0; i < targets.size(); ++i) {
        if (refused[i])
            targets[i].clear();
    }
    RefuseBookkeeping(targets, installDir);
    return targets;
}

bool UpdateData::CanPlaceEveryFile(const wxString& installDir) const
{
    const std::vector<wxString> targets = GetTargetPaths(installDir);
    return std::none_of(targets.begin(), targets.end(),
                        [](const wxString& target) { return target.empty(); });
}

bool UpdateData::WriteXML(XMLWriter& writer) const
{
    const wxString platform = GetPlatformName(platform_);
    const XMLAttribute attributes[] = {{L"platform", platform.wc_str()}, {nullptr, nullptr}};
    writer.StartElement(L"Update", attributes);
    writer.WriteTextElement(L"Description", nullptr, description_);
    bool written = true;
    for (const auto& file : files_) {
        if (!file->WriteXML(writer)) {
            written = false;
            break;
        }
    }
    writer.EndElement(L"Update");
    return written;
}
