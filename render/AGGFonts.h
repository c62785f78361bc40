// The glyph faces of the anti-aliased drawing: which font file or font held
// in memory serves a face name in each of its four variants (regular, bold,
// italic, bold-italic), and the one shared glyph engine that loads them.
//
// The font registry (render/FontRegistry.h) fills the table at start-up with
// the template fonts; in its system mode (no template fonts) it installs a
// face locator instead, and an installed face's file is then loaded on its
// first selection. The anti-aliased context selects a face and size right
// before each text operation:
//
//   AGGFontLock lock = LockAGGFonts();      // one lock for the whole sequence
//   if (SelectAGGFont(face, points, bold, italic))
//       ... GetAGGFontManager().GetGlyph(c) ...
//
// Every function here takes the same recursive lock itself, so a single call
// is safe from any thread; a select followed by measuring or drawing must
// hold LockAGGFonts() throughout, since another thread may select another
// face in between (the book loader measures text while the GUI thread draws).
// Face names are compared in lower case; the table only ever grows.
#pragma once

#include "render/AGGFontManager.h"
#include "render/FontLimits.h"

#include <wx/arrstr.h>
#include <wx/string.h>

#include <functional>
#include <mutex>

// One variant of a face: the engine's key (the file's path, or for a font in
// memory the face name with "*bold" and "*italic" appended), the face's index
// in the file, and for a font in memory the bytes (kept, so that a face the
// engine dropped can be loaded again).
struct AGGFaceSlot {
    wxString key; // empty: the variant does not exist
    int faceIndex = 0;
    const unsigned char* data = nullptr;
    int dataSize = 0;
};

// The four variants of one face name.
struct AGGFaceEntry {
    enum Variant { kRegular = 0, kBold = 1, kItalic = 2, kBoldItalic = 3 };
    AGGFaceSlot slots[4];

    static Variant VariantOf(bool bold, bool italic)
    {
        return bold ? (italic ? kBoldItalic : kBold) : (italic ? kItalic : kRegular);
    }
};

using AGGFontLock = std::unique_lock<std::recursive_mutex>;
AGGFontLock LockAGGFonts();

// The shared engine, created on first use with room for 100 faces.
AGGFontManager& GetAGGFontManager();

// Loads a font file and, when that works, records it as the variant of the
// face (key: the path). False for a missing or unreadable file or data that
// is not a font; nothing is recorded then.
bool LoadAGGFontFile(const wxString& path, int faceIndex, const wxString& face, bool bold,
                     bool italic);

// The same for a font held in memory. The bytes must stay valid for the rest
// of the run: the engine reads them directly, and reloads from them when it
// had to drop the face.
bool LoadAGGFontMemory(const unsigned char* data, int size, int faceIndex, const wxString& face,
                       bool bold, bool italic);

// Makes the face the engine's current face at MulDivRound(pointSize, 96, 72)
// pixels (sizes clamped to 1..kMaxFontPointSize). A missing variant is served
// by the regular one; false when neither exists (or the face is unknown), and
// then the engine keeps its previous face and size.
bool SelectAGGFont(const wxString& face, int pointSize, bool bold, bool italic);

// The sorted lower-case names of the faces in the table.
wxArrayString GetAGGFaceNames();

// Records an already loaded face as a variant of a face name, replacing what
// the variant had. `data`/`dataSize` as given to the load, or null for a file.
void RegisterAGGFace(const wxString& key, int faceIndex, const wxString& face, bool bold,
                     bool italic, const unsigned char* data = nullptr, int dataSize = 0);

// The slots of a face (any case), or false when the table has no such face.
bool GetAGGFaceEntry(const wxString& face, AGGFaceEntry* entry);

// Where an installed face's font file is: (lower-case face, bold, italic) ->
// path and face index, false when the face is not installed. Called under
// the engine's lock, at most once per face and variant.
using AGGFaceLocator =
    std::function<bool(const wxString& face, bool bold, bool italic, wxString* path, int* faceIndex)>;
// Installs the locator that SelectAGGFont asks for faces and variants it has
// no file for; an empty function switches this off. Setting it forgets
// which faces were already asked for.
void SetAGGFaceLocator(AGGFaceLocator locator);

// Empties the table, forgets the locator and starts a fresh engine.
void ResetAGGFontsForTesting();
