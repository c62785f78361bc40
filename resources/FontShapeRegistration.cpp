#include "resources/FontShapeRegistration.h"

#include "foundation/UTF8.h"
#include "foundation/platform/FileSystem.h"
#include "foundation/platform/FontFiles.h"
#include "foundation/platform/FontFolders.h"
#include "render/BuiltinObjects.h"
#include "render/FontRegistry.h"
#include "resources/EntryDataStream.h"
#include "resources/ResourceStore.h"

#include <wx/log.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <list>
#include <memory>
#include <vector>

namespace {

// Font files are larger than the store's other entries (collections of
// many faces), yet never near this.
constexpr size_t kMaxFontBytes = 256u << 20;

std::atomic<int> g_archivesOpened{0};

// Keeps font bytes for the rest of the run and returns the kept copy: the
// glyph engine reads a face from the bytes it was loaded from for as long as
// it has the face, which outlives the definitions (a later archive, a second
// registration or a store reset brings new ones). So bytes once kept are never
// freed; the same font registered again finds its bytes already kept.
const std::vector<char>& KeepFontBytes(std::vector<char> bytes)
{
    static auto* kept = new std::list<std::vector<char>>;
    for (const std::vector<char>& held : *kept) {
        if (held == bytes)
            return held;
    }
    kept->push_back(std::move(bytes));
    return kept->back();
}

// The client shapes registered under "shape", alive until the process ends.
std::vector<std::unique_ptr<Shape>>& RegisteredShapes()
{
    static auto* shapes = new std::vector<std::unique_ptr<Shape>>;
    return *shapes;
}

FontDefinition* FindDefinition(FontDefinitionList& definitions, const wxString& fileName)
{
    for (FontDefinition* definition : definitions) {
        if (definition->fileName == fileName)
            return definition;
    }
    return nullptr;
}

} // namespace

void RegisterFonts()
{
    namespace store = ResourceStore;
    const wxString& folder = store::GetInstallDirectory();
    wxArrayString fontFolders;
    for (const std::string& installed : GetFontDirectories())
        fontFolders.Add(wxString::FromUTF8(installed));
    fontFolders.Add(folder + store::GetFileName(store::kFontFolder) + L"/");
    SetFontDirectories(fontFolders);

    FontDefinitionList* definitions = store::GetFontDefinitions();
    const FontAliasMap* aliases = store::GetFontMappings();
    const bool templateFonts = definitions != nullptr && !definitions->empty();
    if (templateFonts) {
        LoadFontArchive(folder + store::GetFileName(store::kFontArchiveFile), *definitions);
        LoadFontArchive(folder + store::GetFileName(store::kFontArchive2File), *definitions);
        RegisterTemplateFonts(*definitions, aliases != nullptr ? *aliases : FontAliasMap());
    }
    if (store::GetDefaultFontSize() != 0) {
        // Without template fonts the registry knows the installed faces only
        // once it has listed them; until then every face is unknown and the
        // configured default would be dropped.
        if (!templateFonts)
            GetFontFaceNames();
        SetDefaultFont(store::GetDefaultFontName(),
                       int(std::min<uint32_t>(store::GetDefaultFontSize(), INT_MAX)));
    }
}

void LoadFontArchive(const wxString& path, FontDefinitionList& definitions)
{
    const int fd = OpenFileForReading(ToUTF8(path));
    if (fd < 0)
        return;
    ++g_archivesOpened;
    wxFileInputStream file(fd); // takes the descriptor over
    wxLogNull quiet;            // a damaged archive leaves its fonts out, silently
    wxZipInputStream zip(file, wxConvUTF8);
    if (!file.IsOk() || !zip.IsOk())
        return;
    while (wxZipEntry* next = zip.GetNextEntry()) {
        std::unique_ptr<wxZipEntry> entry(next);
        if (entry->IsDir())
            continue;
        FontDefinition* definition =
            FindDefinition(definitions, NormalizeEntryName(entry->GetInternalName()));
        if (definition == nullptr)
            continue;
        std::vector<char> bytes;
        // Only an entry read completely counts.
        if (!ReadZipEntry(zip, *entry, kMaxFontBytes, &bytes) || bytes.empty()
            || entry->GetSize() != wxFileOffset(bytes.size()))
            continue;
        if (!AddPrivateFontFromMemory(bytes.data(), bytes.size()))
            continue;
        // A later archive's data replaces the earlier one's.
        const std::vector<char>& kept = KeepFontBytes(std::move(bytes));
        definition->fontData = reinterpret_cast<const unsigned char*>(kept.data());
        definition->fontDataSize = int(kept.size());
    }
}

void RegisterShapes()
{
    for (const wxString& key : ResourceStore::GetShapes()) {
        std::unique_ptr<Shape> shape = ResourceStore::CreateShape(key);
        if (!shape)
            continue;
        RegisterShape(shape.get());
        RegisteredShapes().push_back(std::move(shape));
    }
}

int GetFontArchiveOpenCountForTesting()
{
    return g_archivesOpened.load();
}
