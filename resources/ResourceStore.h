// The one process-wide holder of the client configuration. It opens the
// resource archive "resource.db" of the installation, indexes its entries,
// reads "resource.xml", applies "origin.db" and answers lookups by key for
// the rest of the program: texts, colours, bitmaps, raw entries, shapes and
// graphics, the application icon, fonts, export options, countries and the
// client record. It also holds the table of fixed file names.
//
// Use: nothing to initialise. The first lookup loads the store (once per
// process: a failed load is never retried); the start-up asks IsValid()
// first and ends the program when it is false. Tools and tests may point the
// store at another folder with SetInstallDirectory before the first lookup.
//
// Lookups are exact and case-sensitive. Nothing reports an error: a missing
// or damaged archive or section shows as absent tables, so every lookup gives
// its "not found" answer (the empty text, the invalid colour, the shared
// placeholder bitmap, null, an empty key list).
//
// Threads: loading is safe from any thread. OpenStream, CreateShape and
// CreateGraphic may be called from worker threads (the book loader makes
// clip-art) while the GUI thread paints: archive reads are serialised. Bitmaps
// and the icon are made on the GUI thread only.
//
// Everything the store returns by reference or pointer stays owned by it and
// lives until the process ends; streams, shapes and graphics it creates
// belong to the caller.
#pragma once

#include "render/FontAlias.h"
#include "render/FontDefinition.h"
#include "render/Graphic.h"
#include "render/Shape.h"
#include "resources/ExportOptions.h"
#include "resources/Mandant.h"
#include "records/Country.h"

#include <wx/arrstr.h>
#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/icon.h>
#include <wx/stream.h>
#include <wx/string.h>

#include <cstdint>
#include <memory>

namespace ResourceStore {

// Indexes of the file-name table (GetFileName). The names are bare: each
// user joins them with its own folder.
enum FileIndex : int32_t {
    kResourceArchiveFile = 0,  // "resource.db"
    kResourceFile = 1,         // "resource.xml", an entry of the archive
    kLayoutFile = 2,           // "layout.xml", an entry of the archive
    kPreferencesFile = 3,      // "vellora.xml"
    kDecoderFile = 4,          // "vellora_decoder.xml", reserved
    kPriceCacheFile = 5,       // "vellora-cache7.xml"
    kUpdateListFile = 6,       // "update.xml"
    kFontFolder = 7,           // "fonts"
    kOriginFile = 8,           // "origin.db"
    kTemplateCacheFile = 9,    // "vellora-tcache.xml"
    kTemplateListFile = 10,    // "vellora-templates.xml"
    kTemplateFolder = 11,      // "Vellora-Vorlagen"
    kTemplateManagerFile = 12, // "template-manager.xml", reserved
    kTemplatesFile = 13,       // "templates.xml", reserved
    kFontArchiveFile = 14,     // "winres.db"
    kFontArchive2File = 15,    // "winres2.db"
};
inline constexpr int32_t kFileNameCount = 16;

// The largest entry the store reads into memory (64 MiB); a larger entry
// opens as null, and a larger "resource.xml" counts as missing.
inline constexpr size_t kMaxEntryBytes = 64u << 20;

// The name at `index`, or the empty text outside 0..15. Does not load.
const wxString& GetFileName(int32_t index);

// The folder that holds the archive, "origin.db", the font archives and the
// "fonts" folder: the installation directory unless set. Ends with '/'.
const wxString& GetInstallDirectory();
// Points the store at another installation folder (tools and tests). Only
// before the first lookup; later calls change nothing that is loaded.
void SetInstallDirectory(const wxString& folder);

// Loads; true when the client record, export options with at least one
// method, and the strings, colours, images and countries sections exist.
bool IsValid();

// Loads; the client record, or null.
const Mandant* GetMandant();
// Loads; the text of `key`, or the empty text.
const wxString& GetString(const wxString& key);
// Loads; the colour of `key`, or the invalid colour.
const wxColour& GetColour(const wxString& key);
// Loads; the decoded image of `key`, cached for the run, failures included;
// the one shared black 32 x 32 placeholder when the key, its entry or its
// image data is missing or undecodable. Never null. GUI thread only.
const wxBitmap& GetBitmap(const wxString& key);
// Loads; a new in-memory stream over the whole entry, or null for an entry
// the archive lacks (or one beyond kMaxEntryBytes). Entry names are matched
// with '/' or '\' as folder separator alike. Every call inflates again.
std::unique_ptr<wxInputStream> OpenStream(const wxString& entryName);

// Loads; a new frame shape from the SVG entries of shape `key`: a border
// shape (AGGSVGBorderShape) when the definition names an interior picture
// that opens and parses, else a plain AGGSVGShape; null for an unknown key or
// a missing or unreadable picture. It carries the definition's display name.
// Any thread.
std::unique_ptr<Shape> CreateShape(const wxString& key);
// Loads; a new clip-art graphic (AGGSVGGraphic) from graphic `key` with its
// display name, or null as for CreateShape. Any thread: the book loader makes
// clip-art while the GUI thread paints.
std::unique_ptr<Graphic> CreateGraphic(const wxString& key);

// Does not load; the application icon for index 0, null for any other
// index. GUI thread only.
const wxIcon* GetIcon(int32_t index);

// Loads; the export options, or null without an "ExportOptions" section.
const ExportOptions* GetExportOptions();

// Loads; the client's font definitions in file order and its font aliases,
// or null without a "Fonts" section. The font registration fills in the
// definitions' font data.
FontDefinitionList* GetFontDefinitions();
const FontAliasMap* GetFontMappings();

// Loads; the font settings of the "Fonts" section ("" and 0 when absent).
const wxString& GetDefaultFontName();
uint32_t GetDefaultFontSize();
const wxString& GetGuiFontName();
uint32_t GetGuiFontSize();

// Loads; the country names in file order (empty without the section), and
// the country of a name, or null.
const wxArrayString& GetCountries();
const Country* FindCountry(const wxString& name);

// Loads; the keys of the shapes and the graphics in file order (empty
// without the section).
const wxArrayString& GetShapes();
const wxArrayString& GetGraphics();

// Forgets everything (tables, bitmaps, the open archive) and the install
// directory setting, so that the next lookup loads afresh. For tests only,
// while no other thread uses the store; every reference handed out before
// dangles afterwards.
void ResetForTesting();

} // namespace ResourceStore
