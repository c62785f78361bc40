/*
 * Maps a face name and variant to a font file or a block of memory and makes that font current in
 * one shared AGGFontManager. Loading goes through the manager first and is recorded only on
 * success; a later selection finds the recorded slot and passes its key, index and bytes to the
 * manager again. The state sits in one FaceTable, whose mutex the public functions take before
 * they touch it. The helpers that receive the table by reference take no lock themselves and rely
 * on their caller holding it.
 */
#include "render/AGGFonts.h"

#include "foundation/Arithmetic.h"
#include "foundation/TextHelpers.h"

#include <wx/hashmap.h>

#include <algorithm>
#include <memory>
#include <set>
#include <unordered_map>
#include <utility>

namespace {

constexpr unsigned kCapacity = 100;
// Loads run at a placeholder size: every use selects its own size first.
constexpr unsigned kLoadPixelHeight = 10;

// The mutex guards the other members. It is recursive because a caller holding LockAGGFonts() goes
// on to call SelectAGGFont, which locks it again on the same thread; a plain mutex would deadlock
// there.
struct FaceTable {
    std::recursive_mutex mutex;
    std::unique_ptr<AGGFontManager> manager;
    std::unordered_map<wxString, AGGFaceEntry, wxStringHash, wxStringEqual> faces;
    wxArrayString names; // sorted
    AGGFaceLocator locator;
    // (face, variant) pairs the locator was already asked for.
    std::set<std::pair<wxString, int>> located;
};

FaceTable& Table()
{
    // Lives until the process ends, as the engine's faces are used to the end.
    static FaceTable* table = new FaceTable;
    return *table;
}

AGGFontManager& ManagerOf(FaceTable& table)
{
    if (!table.manager)
        table.manager = std::make_unique<AGGFontManager>(kCapacity);
    return *table.manager;
}

void Register(FaceTable& table, const wxString& key, int faceIndex, const wxString& face, bool bold,
              bool italic, const unsigned char* data, int dataSize)
{
    const wxString name = ToLower(face);
    auto found = table.faces.find(name);
    // Only a new name joins the sorted list, so registering bold after regular does not list the
    // face twice.
    if (found == table.faces.end()) {
        found = table.faces.emplace(name, AGGFaceEntry()).first;
        table.names.Add(name);
        table.names.Sort();
    }
    AGGFaceSlot& slot = found->second.slots[AGGFaceEntry::VariantOf(bold, italic)];
    slot.key = key;
    slot.faceIndex = faceIndex;
    slot.data = data;
    slot.dataSize = data ? dataSize : 0;
}

bool LoadFile(FaceTable& table, const wxString& path, int faceIndex, const wxString& face, bool bold,
              bool italic)
{
    // Loading comes before registering, so a file that fails leaves no slot behind.
    if (!ManagerOf(table).LoadFont(path, faceIndex, kLoadPixelHeight, nullptr, 0))
        return false;
    Register(table, path, faceIndex, face, bold, italic, nullptr, 0);
    return true;
}

// Asks the locator once for an installed face's variant and loads the file
// it names. Without a locator (template mode) nothing happens.
void LocateOnce(FaceTable& table, const wxString& name, AGGFaceEntry::Variant variant)
{
    // The pair is recorded before the locator runs, so a face that is not found is not searched
    // for again at every text operation. Without a locator nothing is recorded.
    if (!table.locator || !table.located.emplace(name, int(variant)).second)
        return;
    const bool bold = variant == AGGFaceEntry::kBold || variant == AGGFaceEntry::kBoldItalic;
    const bool italic = variant == AGGFaceEntry::kItalic || variant == AGGFaceEntry::kBoldItalic;
    wxString path;
    int faceIndex = 0;
    if (table.locator(name, bold, italic, &path, &faceIndex) && !path.empty())
        LoadFile(table, path, faceIndex, name, bold, italic);
}

// Null for an unknown face and also for a known one whose slot is still empty, as when only its
// bold was registered. The pointer leads into the map's element, which stays in place when other
// faces are added.
const AGGFaceSlot* FindSlot(FaceTable& table, const wxString& name, AGGFaceEntry::Variant variant)
{
    const auto found = table.faces.find(name);
    if (found == table.faces.end() || found->second.slots[variant].key.empty())
        return nullptr;
    return &found->second.slots[variant];
}

} // namespace

AGGFontLock LockAGGFonts()
{
    return AGGFontLock(Table().mutex);
}

AGGFontManager& GetAGGFontManager()
{
    FaceTable& table = Table();
    // Covers only the creation of the manager and is released on return; using the reference needs
    // the caller's own lock.
    AGGFontLock lock(table.mutex);
    return ManagerOf(table);
}

bool LoadAGGFontFile(const wxString& path, int faceIndex, const wxString& face, bool bold,
                     bool italic)
{
    FaceTable& table = Table();
    AGGFontLock lock(table.mutex);
    return LoadFile(table, path, faceIndex, face, bold, italic);
}

bool LoadAGGFontMemory(const unsigned char* data, int size, int faceIndex, const wxString& face,
                       bool bold, bool italic)
{
    if (!data || size <= 0)
        return false;
    // The engine tells loaded faces apart by key, so each variant needs its own: "Serif" in bold
    // italic becomes "Serif*bold*italic".
    wxString key = face;
    if (bold)
        key += wxS("*bold");
    if (italic)
        key += wxS("*italic");
    FaceTable& table = Table();
    AGGFontLock lock(table.mutex);
    if (!ManagerOf(table).LoadFont(key, faceIndex, kLoadPixelHeight, data, size))
        return false;
    Register(table, key, faceIndex, face, bold, italic, data, size);
    return true;
}

bool SelectAGGFont(const wxString& face, int pointSize, bool bold, bool italic)
{
    const wxString name = ToLower(face);
    const AGGFaceEntry::Variant variant = AGGFaceEntry::VariantOf(bold, italic);
    FaceTable& table = Table();
    AGGFontLock lock(table.mutex);

    const AGGFaceSlot* slot = FindSlot(table, name, variant);
    // The locator is asked for the exact variant before the regular one is considered, so an
    // installed bold file wins over a regular face already in the table.
    if (!slot) {
        LocateOnce(table, name, variant);
        slot = FindSlot(table, name, variant);
    }
    if (!slot && variant != AGGFaceEntry::kRegular) {
        slot = FindSlot(table, name, AGGFaceEntry::kRegular);
        if (!slot) {
            LocateOnce(table, name, AGGFaceEntry::kRegular);
            slot = FindSlot(table, name, AGGFaceEntry::kRegular);
        }
    }
    if (!slot)
        return false;

    // Clamping comes first, which bounds the product in the conversion. At 96 pixels and 72 points
    // to the inch, 12 points become 16 pixels.
    const int points = std::clamp(pointSize, 1, kMaxFontPointSize);
    const unsigned pixelHeight = unsigned(std::max(1, MulDivRound(points, 96, 72)));
    // A face from memory passes its bytes again: when the engine dropped it
    // to make room, it is read back from them instead of failing.
    return ManagerOf(table).LoadFont(slot->key, slot->faceIndex, pixelHeight, slot->data,
                                   slot->dataSize);
}

wxArrayString GetAGGFaceNames()
{
    FaceTable& table = Table();
    AGGFontLock lock(table.mutex);
    return table.names;
}

void RegisterAGGFace(const wxString& key, int faceIndex, const wxString& face, bool bold,
                     bool italic, const unsigned char* data, int dataSize)
{
    FaceTable& table = Table();
    AGGFontLock lock(table.mutex);
    Register(table, key, faceIndex, face, bold, italic, data, dataSize);
}

bool GetAGGFaceEntry(const wxString& face, AGGFaceEntry* entry)
{
    FaceTable& table = Table();
    AGGFontLock lock(table.mutex);
    const auto found = table.faces.find(ToLower(face));
    if (found == table.faces.end())
        return false;
    // A null entry just asks whether the face exists. The copy shares the font bytes with the
    // table and may contain slots with empty keys.
    if (entry)
        *entry = found->second;
    return true;
}

void SetAGGFaceLocator(AGGFaceLocator locator)
{
    FaceTable& table = Table();
    AGGFontLock lock(table.mutex);
    table.locator = std::move(locator);
    // Lets the new locator be asked about pairs the old one could not serve. Registered faces
    // stay, and their filled slots are found before any locator is asked.
    table.located.clear();
}

void ResetAGGFontsForTesting()
{
    FaceTable& table = Table();
    AGGFontLock lock(table.mutex);
    table.faces.clear();
    table.names.Clear();
    table.locator = nullptr;
    table.located.clear();
    // Destroys the engine, so references from GetAGGFontManager() end here; the next use creates a
    // new one.
    table.manager.reset();
}
