// The glyph engine of the anti-aliased drawing: AGG's FreeType font engine
// (32-bit coordinates, outline glyphs) with AGG's glyph cache over it. The
// program has one, from GetAGGFontManager() (render/AGGFonts.h); the face
// table there decides which font a face name and variant load.
//
// The engine has one current face at one size. Use, all under one
// LockAGGFonts() so that no other thread switches the face in between:
//   SelectAGGFont(face, points, bold, italic)   (or LoadFont)
//   for each character: GetGlyph(code), then read its outline through
//   GetPathAdaptor() and advance by the glyph's advance_x
//   GetAscender / GetDescender / GetLineHeight for the line metrics.
// Outlines are in pixels with y growing downward and the baseline at y = 0,
// as the screen has it; the pen position is the glyph's origin.
#pragma once

#include <agg_font_cache_manager.h>
#include <agg_font_freetype.h>

#include <wx/string.h>

#include <cstring>
#include <memory>
#include <string>
#include <unordered_set>

using AGGGlyph = agg::glyph_cache;

class AGGFontManager {
public:
    using Engine = agg::font_engine_freetype_int32;
    using Cache = agg::font_cache_manager<Engine>;
    using PathAdaptor = Cache::path_adaptor_type;

    // At most `capacity` faces stay loaded and glyphs of at most `capacity`
    // face-and-size combinations stay cached. When a load needs one more,
    // everything goes and loading starts afresh: AGG's own eviction shifts
    // its tables with an overlapping memcpy, which is undefined behaviour.
    // A dropped face is loaded again from its file or bytes on its next use.
    explicit AGGFontManager(unsigned capacity = 100);
    ~AGGFontManager();
    AGGFontManager(const AGGFontManager&) = delete;
    AGGFontManager& operator=(const AGGFontManager&) = delete;

    // Makes the face loaded under `key` current at `pixelHeight`, loading it
    // first when it is not loaded (any more): from `data`/`size` when both are
    // given, else from the file the key names. The key goes to the engine as
    // UTF-8. False when the font cannot be loaded (no file, not a font, face
    // index out of range); the engine then has no current face.
    bool LoadFont(const wxString& key, int faceIndex, unsigned pixelHeight,
                  const unsigned char* data, int size);

    // The cached outline glyph of a character in the current face and size,
    // with the outline reader set to it at (0, 0), scale 1. Null without a
    // current face, for a character the face does not map, and for glyphs
    // that are not outlines. Valid until the next GetGlyph or face change.
    const AGGGlyph* GetGlyph(unsigned code);
    PathAdaptor& GetPathAdaptor() { return cache_->path_adaptor(); }

    // Metrics of the current face at its size, in pixels; 0 without a face.
    double GetAscender() const;
    double GetDescender() const; // negative below the baseline
    // Ascender minus descender.
    double GetLineHeight() const;

    bool HasCurrentFace() const { return engine_->name() != nullptr; }
    // The key the current face was loaded under; "" without a face.
    wxString GetCurrentKey() const;
    // The engine's height of the current face in pixels.
    double GetPixelHeight() const { return engine_->height(); }
    // Whether the face loaded under `key` (UTF-8) is current at pixelHeight.
    // Allocates nothing: drawing asks it before every text operation.
    bool IsCurrent(const char* key, double pixelHeight) const
    {
        return engine_->name() != nullptr && std::strcmp(engine_->name(), key) == 0 &&
               engine_->height() == pixelHeight;
    }

private:
    void StartEngine();

    const unsigned capacity_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<Cache> cache_;
    // What the engine and the glyph cache hold, to start afresh before AGG
    // would evict anything.
    std::unordered_set<std::string> loadedKeys_;
    std::unordered_set<std::string> cachedSignatures_;
};
