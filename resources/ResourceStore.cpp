/*
 * Serves the client's texts, colours, bitmaps, shapes and fonts from a zip archive in the install
 * folder. The first access through Tables opens and indexes the archive, reads the configuration
 * into tables and lets the origin file replace the client record; afterwards the tables are read
 * without a lock. Bitmaps, shapes and streams are fetched from the archive on request, and bitmaps
 * are cached. The entry helpers do not trigger loading themselves, so Load can use them while
 * g_loadMutex is held. A different folder has to be set before the first access.
 */
#include "resources/ResourceStore.h"

#include "foundation/EmptyText.h"
#include "foundation/StatefulParser.h"
#include "foundation/UTF8.h"
#include "foundation/platform/FileSystem.h"
#include "foundation/platform/InstallFolder.h"
#include "render/AGGSVGBorderShape.h"
#include "render/AGGSVGGraphic.h"
#include "render/AGGSVGShape.h"
#include "render/SVGDocument.h"
#include "resources/AppIconData.h"
#include "resources/OriginFile.h"
#include "resources/ResourceParser.h"
#include "resources/ResourceTables.h"
#include "resources/EntryDataStream.h"

#include <wx/image.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/thread.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <atomic>
#include <optional>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace {

// Indexed by the file constants of ResourceStore, so the order here must match them.
const wchar_t* const kFileNames[ResourceStore::kFileNameCount] = {
    L"resource.db",       L"resource.xml",         L"layout.xml",
    L"vellora.xml",       L"vellora_decoder.xml",  L"vellora-cache7.xml",
    L"update.xml",        L"fonts",                L"origin.db",
    L"vellora-tcache.xml", L"vellora-templates.xml", L"Vellora-Vorlagen",
    L"template-manager.xml", L"templates.xml",     L"winres.db",
    L"winres2.db",
};

using EntryIndex =
    std::unordered_map<wxString, std::unique_ptr<wxZipEntry>, wxStringHash, wxStringEqual>;
using BitmapCache =
    std::unordered_map<wxString, const wxBitmap*, wxStringHash, wxStringEqual>;

// Everything the store holds. Created on first use and never destroyed: its
// bitmaps must not outlive the toolkit's clean-up at exit.
struct StoreState {
    // Empty until set or first needed; file names are appended to it without a separator.
    wxString folder;
    // The archive; its presence marks the store as loaded.
    std::unique_ptr<wxFileInputStream> file;
    // Reads through `file`, which must therefore outlive it.
    std::unique_ptr<wxZipInputStream> zip;
    EntryIndex entries;
    ResourceTables tables;
    // Real bitmaps owned here; the cache maps keys to these or the placeholder.
    std::vector<std::unique_ptr<wxBitmap>> bitmaps;
    // Null when no image table was read; GetBitmap then answers with the placeholder.
    std::unique_ptr<BitmapCache> bitmapCache;
    std::unique_ptr<wxBitmap> placeholder;
    std::unique_ptr<wxIcon> icon;
};

// The static local is initialised once even if threads arrive together; access to its members
// still follows the locks described below.
StoreState& State()
{
    static StoreState* state = new StoreState;
    return *state;
}

// Loading happens once, under g_loadMutex; g_loaded publishes the tables to
// the lock-free readers. The zip stream is one shared position, so every
// entry read holds g_archiveMutex. The bitmap cache has its own lock.
std::mutex g_loadMutex;
std::atomic<bool> g_loaded{false};
std::mutex g_archiveMutex;
std::mutex g_bitmapMutex;

// A default-constructed colour, for which IsOk is false. It is returned by reference for unknown
// keys, so it has to last.
const wxColour& InvalidColour()
{
    static const wxColour* colour = new wxColour;
    return *colour;
}

const wxArrayString& EmptyKeys()
{
    static const wxArrayString* keys = new wxArrayString;
    return *keys;
}

// The whole entry, without loading the store first.
bool ReadEntryLocked(const wxString& entryName, std::vector<char>* bytes)
{
    // Must not call Tables: Load comes here with g_loadMutex held, and one thread cannot lock that
    // mutex twice. The index is searched without a lock because, apart from ResetForTesting, it
    // stays unchanged after loading; g_archiveMutex covers the position of the zip stream.
    StoreState& state = State();
    const auto found = state.entries.find(NormalizeEntryName(entryName));
    if (found == state.entries.end() || !state.zip)
        return false;
    std::lock_guard<std::mutex> lock(g_archiveMutex);
    return ReadZipEntry(*state.zip, *found->second, ResourceStore::kMaxEntryBytes, bytes);
}

std::unique_ptr<wxInputStream> OpenEntryLocked(const wxString& entryName)
{
    // The entry is copied into memory, so the returned stream needs neither the archive lock nor
    // the zip position.
    std::vector<char> bytes;
    if (!ReadEntryLocked(entryName, &bytes))
        return nullptr;
    return std::make_unique<EntryDataStream>(std::move(bytes));
}

// The SVG document of an entry, or null when it is missing or unreadable.
RefPtr<SVGDocument> LoadEntryDocument(const wxString& entryName)
{
    std::vector<char> bytes;
    if (entryName.empty() || !ReadEntryLocked(entryName, &bytes))
        return nullptr;
    return LoadSVGDocument(bytes.data(), bytes.size());
}

void SetDisplayName(NamedObject& object, const wxString& displayName)
{
    // Assigns just the NamedObject part of a shape or graphic, keeping the name it was built with.
    object = NamedObject(object.GetName(), displayName);
}

wxFileInputStream* OpenFileStream(const wxString& path)
{
    const int fd = OpenFileForReading(ToUTF8(path));
    if (fd < 0)
        return nullptr;
    return new wxFileInputStream(fd); // takes the descriptor over
}

// Builds a new client record from the present one and the id and origin of the origin file;
// without a readable file the record stays. The caller must have checked that there is a record.
// The new one is complete before the assignment deletes the old.
void ApplyOriginFile(StoreState& state)
{
    uint32_t id = 0;
    wxString origin;
    const wxString path = state.folder + kFileNames[ResourceStore::kOriginFile];
    if (!ReadOriginFile(path, &id, &origin))
        return;
    state.tables.mandant = std::make_unique<Mandant>(*state.tables.mandant, id, origin);
}

// Called by Tables with g_loadMutex held. Each early return leaves the tables empty, so lookups
// give their fallbacks and IsValid is false.
void Load()
{
    StoreState& state = State();
    // Asks the platform function directly, since ResourceStore::GetInstallDirectory would lock
    // g_loadMutex again.
    if (state.folder.empty())
        state.folder = wxString::FromUTF8(::GetInstallDirectory());

    // From here on the store counts as loaded, whatever follows.
    state.file.reset(OpenFileStream(state.folder + kFileNames[ResourceStore::kResourceArchiveFile]));
    if (!state.file || !state.file->IsOk())
        return;
    state.zip = std::make_unique<wxZipInputStream>(*state.file, wxConvUTF8);
    if (!state.zip->IsOk())
        return;
    {
        // A damaged archive shows in the tables, not in the log.
        std::optional<wxLogNull> quiet;
        if (wxThread::IsMain())
            quiet.emplace();
        // Keys are normalised here and in ReadEntryLocked, so both sides agree. If two entries
        // share a key, the later one wins.
        while (wxZipEntry* entry = state.zip->GetNextEntry()) {
            std::unique_ptr<wxZipEntry> owned(entry);
            if (!owned->IsDir())
                state.entries[NormalizeEntryName(owned->GetInternalName())] = std::move(owned);
        }
    }

    std::unique_ptr<wxInputStream> stream =
        OpenEntryLocked(kFileNames[ResourceStore::kResourceFile]);
    if (!stream)
        return;
    ResourceParser reader;
    StatefulParser parser(&reader);
    // After an XML error the partly filled tables vanish with the reader.
    if (!parser.Parse(*stream))
        return;
    state.tables = reader.TakeTables();

    // Has to happen before g_loaded is set, because from then on callers may hold pointers to the
    // record.
    if (state.tables.mandant)
        ApplyOriginFile(state);
    if (state.tables.images)
        state.bitmapCache = std::make_unique<BitmapCache>();
}

const ResourceTables& Tables()
{
    // The acquire load pairs with the release store below: a thread that sees true also sees the
    // finished tables. The second check, under the lock, keeps a thread that waited for the mutex
    // from loading again. The flag is set even when Load gave up, so a failed load is not
    // repeated.
    if (!g_loaded.load(std::memory_order_acquire)) {
        std::lock_guard<std::mutex> lock(g_loadMutex);
        if (!g_loaded.load(std::memory_order_relaxed)) {
            Load();
            g_loaded.store(true, std::memory_order_release);
        }
    }
    return State().tables;
}

const wxBitmap& Placeholder(StoreState& state)
{
    // Created on first need; callers hold g_bitmapMutex.
    if (!state.placeholder)
        state.placeholder = std::make_unique<wxBitmap>(wxImage(32, 32)); // black
    return *state.placeholder;
}

// The decoded image of an archive entry, or null.
std::unique_ptr<wxBitmap> DecodeBitmap(const wxString& entryName)
{
    // GetBitmap passes an empty name for a key that is not in the image table.
    if (entryName.empty())
        return nullptr;
    std::unique_ptr<wxInputStream> stream = ResourceStore::OpenStream(entryName);
    if (!stream)
        return nullptr;
    wxLogNull quiet; // undecodable data gives the placeholder, silently
    wxImage image;
    if (!image.LoadFile(*stream, wxBITMAP_TYPE_ANY) || !image.IsOk())
        return nullptr;
    auto bitmap = std::make_unique<wxBitmap>(image);
    if (!bitmap->IsOk())
        return nullptr;
    return bitmap;
}

} // namespace

namespace ResourceStore {

const wxString& GetFileName(int32_t index)
{
    // Converted once into strings that stay for the run, so callers can be given references.
    static const wxString* names = [] {
        auto* table = new wxString[kFileNameCount];
        for (int32_t i = 0; i < kFileNameCount; ++i)
            table[i] = kFileNames[i];
        return table;
    }();
    if (index < 0 || index >= kFileNameCount)
        return EmptyText;
    return names[index];
}

const wxString& GetInstallDirectory()
{
    // Load and SetInstallDirectory write the folder under the same lock.
    std::lock_guard<std::mutex> lock(g_loadMutex);
    StoreState& state = State();
    if (state.folder.empty())
        state.folder = wxString::FromUTF8(::GetInstallDirectory());
    return state.folder;
}

void SetInstallDirectory(const wxString& folder)
{
    std::lock_guard<std::mutex> lock(g_loadMutex);
    // The archive has already been looked for in the old folder, so a change now is ignored.
    if (g_loaded.load(std::memory_order_relaxed))
        return;
    wxString path = folder;
    // "/opt/app" becomes "/opt/app/". An empty folder stays empty, and the default is filled in at
    // the next use.
    if (!path.empty() && !path.EndsWith(L"/"))
        path += L'/';
    State().folder = path;
}

bool IsValid()
{
    // Fonts, font aliases, shapes and graphics may be missing. An empty section counts as present,
    // but the export options need at least one method.
    const ResourceTables& tables = Tables();
    return tables.mandant && tables.exportOptions && tables.exportOptions->GetMethodCount() > 0
        && tables.strings && tables.colours && tables.images && tables.countries;
}

const Mandant* GetMandant()
{
    return Tables().mandant.get();
}

const wxString& GetString(const wxString& key)
{
    const ResourceTables& tables = Tables();
    if (!tables.strings)
        return EmptyText;
    const auto found = tables.strings->find(key);
    return found == tables.strings->end() ? EmptyText : found->second;
}

const wxColour& GetColour(const wxString& key)
{
    const ResourceTables& tables = Tables();
    if (!tables.colours)
        return InvalidColour();
    const auto found = tables.colours->find(key);
    return found == tables.colours->end() ? InvalidColour() : found->second;
}

const wxBitmap& GetBitmap(const wxString& key)
{
    // Searches the cache, decodes without the lock and locks again to store the result, so a slow
    // image does not hold up other callers. Two threads may decode the same key at once: emplace
    // keeps the first cache entry, while both bitmaps stay in state.bitmaps, so either reference
    // remains usable.
    const ResourceTables& tables = Tables();
    StoreState& state = State();
    {
        std::lock_guard<std::mutex> lock(g_bitmapMutex);
        // The cache is made when the image table exists, so this check also covers the use of
        // tables.images below.
        if (!state.bitmapCache)
            return Placeholder(state);
        const auto cached = state.bitmapCache->find(key);
        if (cached != state.bitmapCache->end())
            return *cached->second;
    }

    const auto image = tables.images->find(key);
    std::unique_ptr<wxBitmap> bitmap =
        DecodeBitmap(image == tables.images->end() ? wxString() : image->second);

    std::lock_guard<std::mutex> lock(g_bitmapMutex);
    // A failed key keeps the placeholder for the rest of the run.
    const wxBitmap* result = bitmap ? bitmap.get() : &Placeholder(state);
    // The vector stores pointers, so its growth does not move bitmaps already handed out, and
    // `result` keeps its address after the move.
    if (bitmap)
        state.bitmaps.push_back(std::move(bitmap));
    state.bitmapCache->emplace(key, result);
    return *result;
}

std::unique_ptr<wxInputStream> OpenStream(const wxString& entryName)
{
    // Called for its side effect: the index must be loaded before it is searched.
    Tables();
    return OpenEntryLocked(entryName);
}

std::unique_ptr<Shape> CreateShape(const wxString& key)
{
    // Null for an unknown key or an unreadable main picture.
    const ResourceTables& tables = Tables();
    const ShapeDefinition* definition = tables.shapes ? tables.shapes->Find(key) : nullptr;
    if (definition == nullptr)
        return nullptr;
    RefPtr<SVGDocument> picture = LoadEntryDocument(definition->GetSVGEntry());
    if (!picture)
        return nullptr;
    std::unique_ptr<Shape> shape;
    // A missing or unreadable interior makes a plain shape, not a failure.
    if (RefPtr<SVGDocument> interior = LoadEntryDocument(definition->GetInteriorEntry())) {
        shape = std::make_unique<AGGSVGBorderShape>(definition->GetName(), picture, interior,
                                                    definition->IsColored(), definition->IsOnTop());
    } else {
        shape = std::make_unique<AGGSVGShape>(definition->GetName(), picture);
    }
    SetDisplayName(*shape, definition->GetDisplayName());
    return shape;
}

std::unique_ptr<Graphic> CreateGraphic(const wxString& key)
{
    const ResourceTables& tables = Tables();
    const ShapeDefinition* definition = tables.graphics ? tables.graphics->Find(key) : nullptr;
    if (definition == nullptr)
        return nullptr;
    // A graphic is built from this picture alone; the interior entry is not consulted.
    RefPtr<SVGDocument> picture = LoadEntryDocument(definition->GetSVGEntry());
    if (!picture)
        return nullptr;
    auto graphic = std::make_unique<AGGSVGGraphic>(definition->GetName(), picture);
    SetDisplayName(*graphic, definition->GetDisplayName());
    return graphic;
}

const wxIcon* GetIcon(int32_t index)
{
    if (index != 0)
        return nullptr;
    StoreState& state = State();
    // The icon data is part of the program, so this works without loading the archive.
    std::lock_guard<std::mutex> lock(g_bitmapMutex);
    if (!state.icon) {
        // Set before decoding, so a failure leaves an empty icon that is not tried again and gives
        // null below.
        state.icon = std::make_unique<wxIcon>();
        wxLogNull quiet;
        if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
            wxImage::AddHandler(new wxPNGHandler);
        const wxBitmap bitmap = wxBitmap::NewFromPNGData(kAppIconPng, kAppIconPngSize);
        if (bitmap.IsOk())
            state.icon->CopyFromBitmap(bitmap);
    }
    return state.icon->IsOk() ? state.icon.get() : nullptr;
}

const ExportOptions* GetExportOptions()
{
    return Tables().exportOptions.get();
}

FontDefinitionList* GetFontDefinitions()
{
    // The store keeps ownership of the list; null without a "Fonts" section.
    return Tables().fontDefinitions.get();
}

const FontAliasMap* GetFontMappings()
{
    return Tables().fontMappings.get();
}

const wxString& GetDefaultFontName()
{
    return Tables().defaultFontName;
}

uint32_t GetDefaultFontSize()
{
    return Tables().defaultFontSize;
}

const wxString& GetGuiFontName()
{
    return Tables().guiFontName;
}

uint32_t GetGuiFontSize()
{
    return Tables().guiFontSize;
}

const wxArrayString& GetCountries()
{
    const ResourceTables& tables = Tables();
    // A missing section gives an empty list, so callers can loop without a null check.
    return tables.countries ? tables.countries->GetKeys() : EmptyKeys();
}

const Country* FindCountry(const wxString& name)
{
    const ResourceTables& tables = Tables();
    return tables.countries ? tables.countries->Find(name) : nullptr;
}

const wxArrayString& GetShapes()
{
    const ResourceTables& tables = Tables();
    return tables.shapes ? tables.shapes->GetKeys() : EmptyKeys();
}

const wxArrayString& GetGraphics()
{
    const ResourceTables& tables = Tables();
    return tables.graphics ? tables.graphics->GetKeys() : EmptyKeys();
}

void ResetForTesting()
{
    // Load reads an entry while it holds g_loadMutex, so the load lock must come before the
    // archive lock here too. References and pointers into the tables and bitmaps handed out
    // earlier become invalid.
    std::lock_guard<std::mutex> loadLock(g_loadMutex);
    std::lock_guard<std::mutex> archiveLock(g_archiveMutex);
    std::lock_guard<std::mutex> bitmapLock(g_bitmapMutex);
    StoreState& state = State();
    // The cache goes before the bitmaps it points to, and further down the zip stream before the
    // file it reads from.
    state.bitmapCache.reset();
    state.bitmaps.clear();
    state.tables = ResourceTables();
    state.entries.clear();
    state.zip.reset();
    state.file.reset();
    state.folder.clear();
    // Cleared last, so the next access loads again, from the default folder unless another is set
    // first. The placeholder and the icon are kept.
    g_loaded.store(false, std::memory_order_release);
}

} // namespace ResourceStore
