#include "resources/EntryDataStream.h"

#include <wx/log.h>
#include <wx/thread.h>
#include <wx/zipstrm.h>

#include <algorithm>
#include <optional>

namespace {

constexpr size_t kBlockBytes = 64 * 1024;
// The entry's recorded size is only a hint: it may lie.
constexpr size_t kMaxReserveBytes = 4u << 20;

} // namespace

EntryDataStream::EntryDataStream(std::vector<char> data)
    : detail::EntryBytes{std::move(data)}, wxMemoryInputStream(bytes.data(), bytes.size())
{
}

wxString NormalizeEntryName(const wxString& name)
{
    wxString normal = name;
    normal.Replace(L"\\", L"/");
    return normal;
}

bool ReadZipEntry(wxZipInputStream& zip, wxZipEntry& entry, size_t limit,
                  std::vector<char>* bytes)
{
    bytes->clear();
    // Damage shows in the result, not in the log. Worker threads leave wx's
    // log state alone (the programs switch logging off for the process).
    std::optional<wxLogNull> quiet;
    if (wxThread::IsMain())
        quiet.emplace();
    if (!zip.OpenEntry(entry))
        return false;
    const wxFileOffset recorded = entry.GetSize();
    if (recorded > 0)
        bytes->reserve(std::min({size_t(recorded), limit, kMaxReserveBytes}));
    size_t total = 0;
    while (zip.IsOk()) {
        bytes->resize(total + kBlockBytes);
        zip.Read(bytes->data() + total, kBlockBytes);
        const size_t count = zip.LastRead();
        total += count;
        if (total > limit) {
            bytes->clear();
            zip.CloseEntry();
            return false;
        }
        if (count == 0)
            break;
    }
    bytes->resize(total);
    zip.CloseEntry();
    return true;
}
