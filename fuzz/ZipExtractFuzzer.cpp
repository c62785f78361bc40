// Zip extraction on arbitrary archives: every entry name goes through
// SafeJoinPath (which must never hand out a path outside the folder), and the
// entry data through both forms of ExtractZipEntry into a scratch folder.
// Run with TMPDIR on a tmpfs (e.g. /dev/shm) to keep the file work cheap.

#include "foundation/SafePath.h"
#include "foundation/ZipHelpers.h"

#include <wx/init.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/zipstrm.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

std::string g_folder;

void RemoveFolder()
{
    std::error_code ec;
    std::filesystem::remove_all(g_folder, ec);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static wxInitializer wx;
    wxLog::EnableLogging(false);
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/vellora-fuzz-zip-XXXXXX";
    if (!mkdtemp(pattern.data()))
        std::abort();
    g_folder = pattern + "/";
    std::atexit(RemoveFolder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const wxString folder = wxString::FromUTF8(g_folder);
    const wxString target = folder + "entry";
    wxMemoryInputStream in(data, size);
    wxZipInputStream zip(in, wxConvUTF8);

    std::vector<std::unique_ptr<wxZipEntry>> entries;
    for (int i = 0; i < 16; ++i) {
        std::unique_ptr<wxZipEntry> entry(zip.GetNextEntry());
        if (!entry)
            break;
        const wxString joined = SafeJoinPath(folder, entry->GetInternalName());
        if (!joined.empty() && !joined.StartsWith(folder))
            std::abort();
        // Keep the fuzzer's disk work bounded: no zip bombs.
        if (entry->GetSize() >= 0 && entry->GetSize() < (1 << 20) &&
            entry->GetCompressedSize() < (1 << 20))
            ExtractZipEntry(zip, target);
        entries.push_back(std::move(entry));
    }
    // The positioning form, last entry first.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
        if ((*it)->GetSize() >= 0 && (*it)->GetSize() < (1 << 20))
            ExtractZipEntry(zip, **it, target);
    return 0;
}
