/*
 * Answers font requests by face name, size, weight and style from tables that are built whole and
 * swapped in under one mutex, either from template definitions or, on first demand, from the
 * installed faces. A request passes through a cache, then the alias and variant look-up, then the
 * toolkit's shared font list. The tables may be read from several threads, while fonts, the cache
 * and the measured resolutions belong to the GUI thread. Each swap raises a generation number,
 * which makes the cache forget its answers. Font folders have to be set before templates are
 * registered, since registration works on a copy taken at its start.
 */
#include "render/FontRegistry.h"

#include "foundation/Arithmetic.h"
#include "foundation/TextHelpers.h"
#include "foundation/UTF8.h"
#include "foundation/platform/FileSystem.h"
#include "render/AGGFonts.h"
#include "render/CustomFontInfo.h"
#include "render/FontLimits.h"
#include "render/FontSystem.h"
#include "render/SystemFontInfo.h"
#include "render/ToolkitFontSystem.h"

#include <wx/dc.h>
#include <wx/dcscreen.h>
#include <wx/hashmap.h>
#include <wx/thread.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace {

constexpr int kDesignDPI = 96;
constexpr int kDefaultFamily = 70;
constexpr int kSlantStyle = 94;
// Bounds the walk, so that aliases naming each other in a circle end as not found instead of
// looping with the mutex held.
constexpr int kMaxAliasSteps = 3;

template <typename Value>
using NameMap = std::unordered_map<wxString, Value, wxStringHash, wxStringEqual>;

// None lasts until the first registration or the first GetFontFaceNames, which switches to System.
// A template registration that yields no face is still Template and does not fall back to the
// installed faces.
enum class Mode { None, System, Template };

// The tables a registration builds, swapped in whole.
struct Tables {
    Mode mode = Mode::None;
    wxArrayString faceNames; // sorted
    NameMap<std::unique_ptr<FontInfo>> fontInfos;
    // Leads from the name the toolkit uses to the registry's own: a template face "foo" shown
    // through "foo bold" has the entry "foo bold" to "foo". In system mode each name leads to
    // itself.
    NameMap<wxString> canonicalNames;
    NameMap<FontAlias> fontAliases;
};

// Everything behind one mutex: the tables are read by the book loader and
// saver threads while the GUI thread may (at start-up) replace them.
struct Registry {
    std::mutex mutex;
    Tables tables;
    // FontInfos of replaced registries: handed-out pointers stay valid.
    std::vector<std::unique_ptr<FontInfo>> retired;
    // Counts replacements of the tables, so that caches of their answers
    // know when to forget them.
    std::atomic<uint64_t> generation{0};
    // Kept apart from the list itself, so that a system reporting no faces is not enumerated again
    // on every call.
    bool systemNamesRead = false;
    wxArrayString systemFaceNames;
    wxArrayString fontDirectories;
    std::unique_ptr<FontSystem> system;
};

Registry& State()
{
    static Registry* registry = new Registry; // lives until the process ends
    return *registry;
}

// GUI-thread state: fonts and measured values.
struct GuiState {
    wxFont defaultFont;
    int defaultLineSpacing = 80;
    // For both resolutions 0 means not measured yet; the getters then ask the font system.
    int screenDPI = 0;
    int displayDPI = 0;
};

GuiState& Gui()
{
    // Never deleted, so the font inside is not torn down by a static destructor after the toolkit
    // has shut down.
    static GuiState* state = new GuiState;
    return *state;
}

FontSystem& System()
{
    // Takes the registry's mutex, which is not recursive: calling this with the lock held would
    // deadlock. The reference is used after the lock is gone and holds only until SetFontSystem
    // exchanges the object.
    Registry& registry = State();
    std::lock_guard<std::mutex> lock(registry.mutex);
    if (!registry.system)
        registry.system = std::make_unique<ToolkitFontSystem>();
    return *registry.system;
}

void AssertGuiThread()
{
    wxASSERT_MSG(wxIsMainThread(), "toolkit fonts are used on the GUI thread only");
}

// Follows aliases (at most three steps) to a known face and resolves the
// variant. `lowered` is the requested name in lower case. Caller holds the
// registry's lock. Names are only pointed at, never copied: every text
// element asks this whenever it draws.
bool ResolveLocked(const Tables& tables, const wxString& lowered, int& pointSize, int& weight,
                   int& style, wxString* faceName)
{
    // Points either at the caller's string or into the alias table, which is why the lock must be
    // held for the whole walk.
    const wxString* name = &lowered;
    for (int step = 0; step < kMaxAliasSteps; ++step) {
        const auto alias = tables.fontAliases.find(*name);
        // The alias is tried before the face, so an alias hides a face of the same name.
        // Percentages build up along a chain: 10 points through 150 and then 80 percent become 15
        // and then 12. When the walk fails the size may already be scaled, so callers drop it on
        // false.
        if (alias != tables.fontAliases.end()) {
            name = &alias->second.target;
            if (alias->second.percentage != 100)
                pointSize = MulDivRound(pointSize, alias->second.percentage, 100);
        }
        const auto info = tables.fontInfos.find(*name);
        if (info != tables.fontInfos.end() && info->second) {
            info->second->ResolveVariant(weight, style, faceName);
            return true;
        }
    }
    return false;
}

// True when ToLower would change nothing; most requests name a face as the
// registry stores it, and then no copy is made.
bool IsLowerAscii(const wxString& text)
{
    // A character beyond ASCII counts as not lower case without a closer look; the price is one
    // copy by ToLower, not a wrong answer.
    const wchar_t* c = text.wc_str();
    for (size_t i = 0, n = text.length(); i < n; ++i)
        if (c[i] >= 0x80 || (c[i] >= L'A' && c[i] <= L'Z'))
            return false;
    return true;
}

bool Resolve(const wxString& faceName, int& pointSize, int& weight, int& style, wxString* face)
{
    // Declared out here because ResolveLocked works on a pointer to it; the lowering itself is
    // done before the lock is taken, which keeps the locked stretch short.
    wxString lowered;
    const bool asGiven = IsLowerAscii(faceName);
    if (!asGiven)
        lowered = ToLower(faceName);
    Registry& registry = State();
    std::lock_guard<std::mutex> lock(registry.mutex);
    return ResolveLocked(registry.tables, asGiven ? faceName : lowered, pointSize, weight, style,
                         face);
}

// FindFont's answers by the request as given (face name, size, weight,
// style), so that a repeated request costs one hash lookup before the
// toolkit's font list. GUI thread only; forgotten whenever the tables are
// replaced, and when it grows beyond a page's worth of requests.
class ResolutionCache {
public:
    struct Answer {
        int pointSize, weight, style; // the request
        // Failed look-ups are remembered as well, so text in a missing face does not walk the
        // aliases at each drawing.
        bool found;
        int resolvedSize, resolvedWeight, resolvedStyle;
        wxString face;
    };

    const Answer* Find(uint64_t generation, const wxString& faceName, int pointSize, int weight,
                       int style)
    {
        // This is the one place that notices replaced tables, so Find has to run with the current
        // generation before Add stores anything.
        if (generation != generation_) {
            Clear();
            generation_ = generation;
            return nullptr;
        }
        const auto found = answers_.find(faceName);
        if (found == answers_.end())
            return nullptr;
        for (const Answer& answer : found->second)
            if (answer.pointSize == pointSize && answer.weight == weight && answer.style == style)
                return &answer;
        return nullptr;
    }

    // Valid until the next Add.
    const Answer* Add(const wxString& faceName, Answer answer)
    {
        // The cache is emptied as a whole, and before the new answer goes in, so the pointer
        // returned below refers to an entry that is still there.
        if (++count_ > kMaxAnswers)
            Clear();
        std::vector<Answer>& answers = answers_[faceName];
        answers.push_back(std::move(answer));
        return &answers.back();
    }

private:
    static constexpr size_t kMaxAnswers = 4096;

    void Clear()
    {
        answers_.clear();
        count_ = 0;
    }

    uint64_t generation_ = 0;
    size_t count_ = 0;
    NameMap<std::vector<Answer>> answers_;
};

ResolutionCache& Answers()
{
    static ResolutionCache* cache = new ResolutionCache;
    return *cache;
}

void Install(Tables tables)
{
    Registry& registry = State();
    std::lock_guard<std::mutex> lock(registry.mutex);
    // Moved out before the assignment below, which destroys whatever the old tables still own;
    // pointers from FindFontInfo would dangle otherwise.
    for (auto& entry : registry.tables.fontInfos)
        if (entry.second)
            registry.retired.push_back(std::move(entry.second));
    registry.tables = std::move(tables);
    // Raised after the new tables are in place and with release order, so a reader that sees the
    // new number also finds the new tables.
    registry.generation.fetch_add(1, std::memory_order_release);
}

// The glyph files of installed faces, for the glyph engine in system mode:
// only faces the registry knows, and only while it is in system mode.
bool LocateInstalledFace(const wxString& face, bool bold, bool italic, wxString* path,
                         int* faceIndex)
{
    FontSystem* system;
    {
        Registry& registry = State();
        std::lock_guard<std::mutex> lock(registry.mutex);
        // The name is compared as given, so it must come in the lower-case form the registry
        // stores.
        if (registry.tables.mode != Mode::System || registry.tables.fontInfos.count(face) == 0)
            return false;
        system = registry.system.get();
    }
    // Asked after the lock is released, so a slow font file search does not hold up threads that
    // only read the tables.
    return system && system->FindInstalledFontFile(face, bold, italic, path, faceIndex);
}

// Finds template font files in the font folders, each folder listed once per
// registration. Names match ignoring case; an exact match is preferred.
class FontFileFinder {
public:
    // Keeps a reference to the folder list, which must outlive the finder.
    explicit FontFileFinder(const wxArrayString& folders) : folders_(folders) {}

    wxString Find(const wxString& fileName)
    {
        // A name holding a slash or backslash is refused, which keeps the search to the listed
        // folders themselves.
        if (fileName.empty() || fileName.find_first_of(wxS("/\\")) != wxString::npos)
            return wxString();
        for (const wxString& folder : folders_) {
            const wxString base = folder.EndsWith(wxS("/")) ? folder : folder + wxS("/");
            // The exact name is tried first within each folder, but folder order counts more:
            // "Foo.TTF" in the first folder wins over "foo.ttf" in the second when "foo.ttf" is
            // wanted.
            if (IsRegularFile(ToUTF8(base + fileName)))
                return base + fileName;
            for (const wxString& entry : Listing(base))
                if (StringsEqual(entry, fileName) && IsRegularFile(ToUTF8(base + entry)))
                    return base + entry;
        }
        return wxString();
    }

private:
    const wxArrayString& Listing(const wxString& folder)
    {
        auto found = listings_.find(folder);
        if (found != listings_.end())
            return found->second;
        wxArrayString names;
        std::vector<FolderEntry> entries;
        // A folder that cannot be read is stored with an empty listing, so it is not tried again
        // for the next definition.
        if (ListFolder(ToUTF8(folder), &entries)) {
            for (const FolderEntry& entry : entries) {
                // A file name that is not valid UTF-8 converts to an empty string and is left out
                // below.
                const wxString name = wxString::FromUTF8(entry.name);
                if (entry.kind != FileKind::kFolder && !name.empty())
                    names.Add(name);
            }
        }
        // References into a std::map survive later insertions, so the listing can be returned
        // without a copy.
        return listings_.emplace(folder, names).first->second;
    }

    const wxArrayString& folders_;
    std::map<wxString, wxArrayString> listings_;
};

bool ContainsSorted(const wxArrayString& sorted, const wxString& name)
{
    // Relies on the list being in wxString's own order, as Sort() without a comparison function
    // leaves it.
    return std::binary_search(sorted.begin(), sorted.end(), name);
}

// The toolkit's own values; anything else (from a book file) would trip its
// checks, so it becomes the default.
wxFontFamily ToolkitFamily(int family)
{
    return family >= wxFONTFAMILY_DEFAULT && family <= wxFONTFAMILY_TELETYPE ? wxFontFamily(family)
                                                                            : wxFONTFAMILY_DEFAULT;
}

wxFontStyle ToolkitStyle(int style)
{
    // Both slanted styles pass through as they are; any other number from a request becomes
    // normal.
    const bool slanted = style == FontInfo::kItalicStyle || style == kSlantStyle;
    return slanted ? wxFontStyle(style) : wxFONTSTYLE_NORMAL;
}

wxFontWeight ToolkitWeight(int weight)
{
    // Weights between the named ones pass too: 600 reaches the toolkit as 600, while 0 or 1200
    // become normal.
    return weight >= 1 && weight <= 1000 ? wxFontWeight(weight) : wxFONTWEIGHT_NORMAL;
}

} // namespace

// ---- Registry ------------------------------------------------------------

void RegisterTemplateFonts(const FontDefinitionList& definitions, const FontAliasMap& aliases)
{
    AssertGuiThread();
    // System mode's lazy glyph loading ends here: only template faces draw.
    SetAGGFaceLocator(nullptr);
    // This call and System() below lock the registry's mutex themselves, so they must stay outside
    // the block that copies the folders.
    const wxArrayString systemNames = GetSystemFontNames();
    wxArrayString folders;
    {
        Registry& registry = State();
        std::lock_guard<std::mutex> lock(registry.mutex);
        folders = registry.fontDirectories;
    }
    FontSystem& system = System();
    FontFileFinder finder(folders);

    // Built without the registry's lock (glyph loads take the engine's lock,
    // and the engine's locator takes the registry's: never both this way).
    Tables tables;
    tables.mode = Mode::Template;
    // Names are lowered on both sides because look-ups are made in lower case. FontAlias has no
    // default constructor, so operator[] could not be used to fill this table.
    for (const auto& entry : aliases)
        tables.fontAliases.insert_or_assign(ToLower(entry.first),
                                            FontAlias(ToLower(entry.second.target),
                                                      entry.second.percentage));

    for (const FontDefinition* definition : definitions) {
        if (!definition)
            continue;
        const wxString face = ToLower(definition->GetName());

        // First the toolkit needs a name under which it can show the face. A family installed only
        // as "foo bold" is found by that name; probing comes last, for faces missing from the
        // list. A definition without such a name is skipped before any glyphs are loaded.
        wxString systemFace;
        if (ContainsSorted(systemNames, face))
            systemFace = face;
        else if (ContainsSorted(systemNames, face + wxS(" bold")))
            systemFace = face + wxS(" bold");
        else if (ContainsSorted(systemNames, face + wxS(" italic")))
            systemFace = face + wxS(" italic");
        else if (system.ProbeFace(face))
            systemFace = face;
        else
            continue;

        bool loaded;
        // Bytes already in memory take precedence; the font folders are searched only for
        // definitions without them.
        if (definition->fontData && definition->fontDataSize > 0) {
            loaded = system.LoadGlyphMemory(definition->fontData, definition->fontDataSize,
                                            definition->faceIndex, face, definition->bold,
                                            definition->italic);
        } else {
            const wxString path = finder.Find(definition->fileName);
            loaded = !path.empty()
                && system.LoadGlyphFile(path, definition->faceIndex, face, definition->bold,
                                        definition->italic);
        }
        // A definition enters the tables only when both the toolkit name and the glyphs are there.
        // Skipping one variant leaves the others of the same face in place.
        if (!loaded)
            continue;

        tables.canonicalNames[systemFace] = face;
        // A loaded face replaces an alias of the same name. The alias would otherwise win, since
        // ResolveLocked looks at aliases first.
        tables.fontAliases.erase(face);
        // Regular, bold and italic definitions of one face arrive separately but give a single
        // entry. The list is still unsorted here, hence the linear search.
        if (tables.faceNames.Index(face) == wxNOT_FOUND)
            tables.faceNames.Add(face);
        std::unique_ptr<FontInfo>& slot = tables.fontInfos[face];
        if (!slot)
            slot = std::make_unique<CustomFontInfo>();
        // The cast holds because these fresh tables receive nothing but CustomFontInfo objects.
        // When two definitions name the same variant, the later one sets its face name.
        CustomFontInfo& info = static_cast<CustomFontInfo&>(*slot);
        if (definition->bold && definition->italic)
            info.boldItalicFace = systemFace;
        else if (definition->bold)
            info.boldFace = systemFace;
        else if (definition->italic)
            info.italicFace = systemFace;
        else
            info.regularFace = systemFace;
    }
    // The order matters beyond display: the first name serves as the default font's face when none
    // has been set.
    tables.faceNames.Sort();
    Install(std::move(tables));
}

void SetFontDirectories(const wxArrayString& directories)
{
    Registry& registry = State();
    std::lock_guard<std::mutex> lock(registry.mutex);
    // Takes effect with the next RegisterTemplateFonts; tables already built are not searched
    // again.
    registry.fontDirectories = directories;
}

wxArrayString GetFontFaceNames()
{
    AssertGuiThread();
    {
        Registry& registry = State();
        std::lock_guard<std::mutex> lock(registry.mutex);
        // The lock ends with this block because GetSystemFontNames and Install take it again.
        // Building unlocked is possible since only the GUI thread comes here.
        if (registry.tables.mode != Mode::None)
            return registry.tables.faceNames;
    }
    Tables tables;
    tables.mode = Mode::System;
    tables.faceNames = GetSystemFontNames();
    for (const wxString& name : tables.faceNames) {
        tables.fontInfos[name] = std::make_unique<SystemFontInfo>(name);
        tables.canonicalNames[name] = name;
    }
    // Copied before the tables are moved away below, which would leave the list in them unusable.
    const wxArrayString names = tables.faceNames;
    // Installed before the locator is set, because LocateInstalledFace refuses every face until
    // the mode is System.
    Install(std::move(tables));
    // Installed faces draw anti-aliased from the file fontconfig picks.
    SetAGGFaceLocator(&LocateInstalledFace);
    return names;
}

wxArrayString GetSystemFontNames()
{
    AssertGuiThread();
    {
        Registry& registry = State();
        std::lock_guard<std::mutex> lock(registry.mutex);
        if (registry.systemNamesRead)
            return registry.systemFaceNames;
    }
    wxArrayString names;
    // Enumerated without the lock held, as System() takes it for itself.
    for (const wxString& name : System().EnumerateFaceNames())
        names.Add(ToLower(name));
    names.Sort();
    // The toolkit may report a face once per encoding.
    wxArrayString unique;
    // Sorting has put equal names next to each other, so comparing with the last one kept is
    // enough. Lowering can create duplicates too: "Foo" and "FOO" both become "foo".
    for (const wxString& name : names)
        if (unique.empty() || unique.Last() != name)
            unique.Add(name);

    Registry& registry = State();
    std::lock_guard<std::mutex> lock(registry.mutex);
    registry.systemFaceNames = unique;
    registry.systemNamesRead = true;
    return unique;
}

wxFont* FindFont(int pointSize, int family, int style, int weight, bool underline,
                 const wxString& faceName)
{
    AssertGuiThread();
    ResolutionCache& cache = Answers();
    // Read before the look-up on purpose: should the tables change in between, the answer is filed
    // under the old number and forgotten at the next request, rather than kept too long.
    const uint64_t generation = State().generation.load(std::memory_order_acquire);
    const ResolutionCache::Answer* answer =
        cache.Find(generation, faceName, pointSize, weight, style);
    if (!answer) {
        // The first three numbers remain as the key of the request; the second three start as
        // copies, which Resolve rewrites in place.
        ResolutionCache::Answer made{pointSize, weight, style, false, pointSize, weight, style, {}};
        made.found = Resolve(faceName, made.resolvedSize, made.resolvedWeight, made.resolvedStyle,
                             &made.face);
        answer = cache.Add(faceName, std::move(made));
    }
    if (!answer->found)
        return nullptr;
    // Family and underline do not affect the resolution and are passed straight on, which is why
    // the cache key leaves them out.
    return MakeFont(answer->resolvedSize, family, answer->resolvedStyle, answer->resolvedWeight,
                    underline, answer->face);
}

wxFont* MakeFont(int pointSize, int family, int style, int weight, bool underline,
                 const wxString& faceName)
{
    AssertGuiThread();
    // The list exists only while the toolkit is initialised; tools running without it get null
    // here and must cope.
    if (!wxTheFontList)
        return nullptr;
    // Applied after any alias percentage, so a scaled size is held to the limit too: 0 or a
    // negative size becomes 1, 20000 becomes 10000.
    pointSize = std::clamp(pointSize, 1, kMaxFontPointSize);
    wxFont* font = wxTheFontList->FindOrCreateFont(pointSize, ToolkitFamily(family),
                                                   ToolkitStyle(style), ToolkitWeight(weight),
                                                   underline, faceName, wxFONTENCODING_DEFAULT);
    if (font && font->GetPointSize() != pointSize)
        font->SetPointSize(pointSize);
    // The font belongs to the toolkit's list and is shared between equal requests, so a caller
    // must copy it rather than change or delete it.
    return font;
}

bool IsFontAvailable(int pointSize, int family, int style, int weight, bool underline,
                     const wxString& faceName)
{
    // True means that the toolkit really delivered a font. IsKnownFace asks the tables only and
    // needs neither the toolkit nor the GUI thread.
    return FindFont(pointSize, family, style, weight, underline, faceName) != nullptr;
}

bool IsKnownFace(const wxString& faceName)
{
    // Placeholders: Resolve writes its results into them and nobody reads them afterwards.
    int pointSize = 12, weight = FontInfo::kNormalWeight, style = FontInfo::kNormalStyle;
    return Resolve(faceName, pointSize, weight, style, nullptr);
}

const FontInfo* FindFontInfo(const wxString& faceName)
{
    const wxString name = ToLower(faceName);
    Registry& registry = State();
    std::lock_guard<std::mutex> lock(registry.mutex);
    // Aliases are not followed, so an alias name gives null even when FindFont would serve it. The
    // pointer may be used after the lock is released because replaced infos are retired, not
    // destroyed.
    const auto found = registry.tables.fontInfos.find(name);
    return found != registry.tables.fontInfos.end() ? found->second.get() : nullptr;
}

wxString GetCanonicalFaceName(const wxString& faceName)
{
    const wxString name = ToLower(faceName);
    Registry& registry = State();
    std::lock_guard<std::mutex> lock(registry.mutex);
    // Looked up, never inserted: the saver thread calls this while the GUI
    // thread reads the same table.
    const auto found = registry.tables.canonicalNames.find(name);
    if (found != registry.tables.canonicalNames.end() && !found->second.empty())
        return found->second;
    // An unknown name comes back exactly as given, with its capitals, whereas a known one comes
    // back in lower case.
    return faceName;
}

bool SetDefaultFont(const wxString& faceName, int pointSize)
{
    wxFont* font = FindFont(pointSize, kDefaultFamily, FontInfo::kNormalStyle,
                            FontInfo::kNormalWeight, false, faceName);
    // On failure the previous default stays in force.
    if (!font)
        return false;
    Gui().defaultFont = *font;
    return true;
}

namespace {

// The first of GetFontFaceNames, without copying the list (without a
// toolkit font list, as in headless tools, every text box asks again);
// false when there is none.
bool FirstFontFaceName(wxString* first)
{
    {
        Registry& registry = State();
        std::lock_guard<std::mutex> lock(registry.mutex);
        if (registry.tables.mode != Mode::None) {
            // With tables installed but no face in them the answer is false at once; the installed
            // faces are not brought in.
            if (registry.tables.faceNames.empty())
                return false;
            *first = registry.tables.faceNames[0];
            return true;
        }
    }
    // Reached only while nothing is registered. This call installs the system tables, so later
    // calls take the short way above.
    const wxArrayString names = GetFontFaceNames();
    if (names.empty())
        return false;
    *first = names[0];
    return true;
}

} // namespace

wxFont GetDefaultFont()
{
    AssertGuiThread();
    GuiState& gui = Gui();
    // A failed attempt stores nothing, so each call tries again until a font can be made. Until
    // then the result is an invalid font, which callers have to test with IsOk.
    if (!gui.defaultFont.IsOk()) {
        wxString first;
        if (FirstFontFaceName(&first))
            if (wxFont* font = FindFont(12, kDefaultFamily, FontInfo::kNormalStyle,
                                        FontInfo::kNormalWeight, false, first))
                gui.defaultFont = *font;
    }
    return gui.defaultFont;
}

wxFont CreateFontOrDefault(int pointSize, int family, int style, int weight, bool underline,
                           const wxString& faceName)
{
    if (wxFont* font = FindFont(pointSize, family, style, weight, underline, faceName))
        return *font;
    // The default lends its face, family, style and weight, but the requested size is kept: an
    // unknown face at 30 points gives the default face at 30.
    const wxFont fallback = GetDefaultFont();
    if (!fallback.IsOk())
        return fallback;
    if (wxFont* font = FindFont(pointSize, int(fallback.GetFamily()), int(fallback.GetStyle()),
                                int(fallback.GetWeight()), fallback.GetUnderlined(),
                                fallback.GetFaceName()))
        return *font;
    // If the registry cannot resolve the default's own face name either, the default is returned
    // at its own size.
    return fallback;
}

int GetDefaultLineSpacing()
{
    return Gui().defaultLineSpacing;
}

void SetDefaultLineSpacing(int percent)
{
    Gui().defaultLineSpacing = percent;
}

// ---- Resolutions and sizes -----------------------------------------------

int GetDesignDPI()
{
    return kDesignDPI;
}

int GetScreenDPI()
{
    GuiState& gui = Gui();
    // Setting the value to 0 through SetScreenDPI makes the next call ask the system again.
    if (gui.screenDPI == 0)
        gui.screenDPI = System().GetScreenPPI();
    return gui.screenDPI;
}

void SetScreenDPI(int dpi)
{
    Gui().screenDPI = dpi;
}

int GetDisplayDPI()
{
    GuiState& gui = Gui();
    if (gui.displayDPI == 0) {
        FontSystem& system = System();
        // Measured along the height: 1080 pixels on 286 mm give 1080 * 25.4 / 286 = 95.9, so 96
        // dots per inch.
        const int millimetres = system.GetDisplaySizeMM().y;
        // A display that reports no physical size is taken at the design
        // resolution rather than dividing by 0.
        const int dpi = millimetres > 0
            ? MulDivRound(system.GetDisplaySizePixels().y, 25.4, millimetres)
            : kDesignDPI;
        // A result of 0 is replaced as well, since ScaleFromDisplayDPI divides by this value and 0
        // also marks it as unmeasured.
        gui.displayDPI = dpi > 0 ? dpi : kDesignDPI;
    }
    return gui.displayDPI;
}

int ScaleFromDisplayDPI(int a, int b)
{
    // With a display at 96, 12 pixels and b = 72 give 12 * 72 / 96 = 9 points; ScaleToDisplayDPI
    // turns 9 back into 12.
    return MulDivRound(a, b, GetDisplayDPI());
}

int ScaleToDisplayDPI(int a, int b)
{
    return MulDivRound(a, GetDisplayDPI(), b);
}

int ToScreenPointSize(int points)
{
    // Sizes pass unchanged, so MakeScreenFont alters a size only where MakeFont's limits do.
    return points;
}

wxFont MakeScreenFont(const wxFont& font)
{
    // Goes to MakeFont directly, past the registry: the font's face is already resolved, and an
    // alias percentage must not be applied a second time.
    wxFont* made = MakeFont(ToScreenPointSize(font.GetPointSize()), int(font.GetFamily()),
                            int(font.GetStyle()), int(font.GetWeight()), font.GetUnderlined(),
                            font.GetFaceName());
    return made ? *made : wxFont();
}

// ---- Measuring -----------------------------------------------------------

const wxString& GetSampleText()
{
    static const wxString text(wxS("The quick brown fox jumps over the lazy dog"));
    return text;
}

wxSize GetSampleTextExtent(wxDC& dc, const wxFont& font)
{
    // The caller's font is put back afterwards, so measuring leaves the device context as it was;
    // with no font set before, wxNullFont restores that state.
    const wxFont previous = dc.GetFont();
    dc.SetFont(font);
    wxCoord width = 0, height = 0;
    dc.GetTextExtent(GetSampleText(), &width, &height);
    dc.SetFont(previous.IsOk() ? previous : wxNullFont);
    return wxSize(width, height);
}

wxSize GetDefaultFontSampleExtent()
{
    AssertGuiThread();
    wxScreenDC dc;
    return GetSampleTextExtent(dc, GetDefaultFont());
}

// ---- Pens and brushes ----------------------------------------------------

wxBrush FindOrCreateBrush(const wxColour& colour, wxBrushStyle style)
{
    AssertGuiThread();
    // Without the toolkit's list an unshared brush is made. Returning by value is cheap, as
    // toolkit drawing objects share their data by reference count.
    wxBrush* brush = wxTheBrushList ? wxTheBrushList->FindOrCreateBrush(colour, style) : nullptr;
    return brush ? *brush : wxBrush(colour, style);
}

wxPen FindOrCreatePen(const wxColour& colour, int width, wxPenStyle style)
{
    AssertGuiThread();
    wxPen* pen = wxThePenList ? wxThePenList->FindOrCreatePen(colour, width, style) : nullptr;
    return pen ? *pen : wxPen(colour, width, style);
}

// ---- The system behind the registry --------------------------------------

std::unique_ptr<FontSystem> SetFontSystem(std::unique_ptr<FontSystem> system)
{
    // Null stands for the toolkit's own system, so passing it undoes an earlier replacement.
    if (!system)
        system = std::make_unique<ToolkitFontSystem>();
    Registry& registry = State();
    std::lock_guard<std::mutex> lock(registry.mutex);
    std::swap(registry.system, system);
    // Hands back the former system, or null if none had been created yet. The caller must keep it
    // alive while a reference from System() is still in use. Face names and tables already read
    // from it are not refreshed.
    return system;
}

void ResetFontRegistryForTesting()
{
    // Done before the registry's lock is taken, in keeping with the lock order described in
    // RegisterTemplateFonts.
    SetAGGFaceLocator(nullptr);
    {
        Registry& registry = State();
        std::lock_guard<std::mutex> lock(registry.mutex);
        for (auto& entry : registry.tables.fontInfos)
            if (entry.second)
                registry.retired.push_back(std::move(entry.second));
        registry.tables = Tables();
        // Raised rather than set back to 0, because the cache recognises outdated answers only by
        // a changed number.
        registry.generation.fetch_add(1, std::memory_order_release);
        registry.systemNamesRead = false;
        registry.systemFaceNames.Clear();
        registry.fontDirectories.Clear();
    }
    // The measured values go back to 0 so that they are asked for again. The font system itself
    // stays; SetFontSystem is the way to exchange it.
    GuiState& gui = Gui();
    gui.defaultFont = wxFont();
    gui.defaultLineSpacing = 80;
    gui.screenDPI = 0;
    gui.displayDPI = 0;
}
