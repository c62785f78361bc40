// The glyph engine of the anti-aliased drawing: AGG's FreeType font engine
// (32-bit coordinates, outline glyphs) with AGG's glyph cache over it. The
// program has one, from GetAGGFontManager() (render/AGGFonts.h); the face
// table there decides which font a face name and variant load.
//
// Selecting a face and size that has been selected before only picks its
// glyph cache: text is measured at one size and drawn at another, so the
// selection goes back and forth many times a page, and setting FreeType
// to a face and size costs far more than drawing a short string. The
// FreeType engine is set to the selection only when a glyph has to be
// rendered that is not cached yet.
//
// There is one current face at one size. Use, all under one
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
#include <unordered_map>
#include <unordered_set>

using AGGGlyph = agg::glyph_cache;

class AGGFontManager {
public:
    using Engine = agg::font_engine_freetype_int32;
    using PathAdaptor = Engine::path_adaptor_type;

    // At most `capacity` faces stay loaded in the engine and glyphs of at
    // most `capacity` face-and-size combinations stay cached. When a load
    // needs one more, all of that kind goes and loading starts afresh: AGG's
    // own eviction shifts its tables with an overlapping memcpy, which is
    // undefined behaviour. A dropped face is loaded again from its file or
    // bytes when it is next needed.
    explicit AGGFontManager(unsigned capacity = 100);
    ~AGGFontManager();
    AGGFontManager(const AGGFontManager&) = delete;
    AGGFontManager& operator=(const AGGFontManager&) = delete;

    // Makes the face loaded under `key` current at `pixelHeight`. The first
    // time a face is asked for at a size, the engine loads it: from
    // `data`/`size` when both are given, else from the file the key names.
    // The key goes to the engine as UTF-8. False when the font cannot be
    // loaded (no file, not a font, face index out of range); there is no
    // current face then.
    bool LoadFont(const wxString& key, int faceIndex, unsigned pixelHeight,
                  const unsigned char* data, int size);

    // The cached outline glyph of a character in the current face and size,
    // with the outline reader set to it at (0, 0), scale 1. Null without a
    // current face, for a character the face does not map, and for glyphs
    // that are not outlines. Valid until the next GetGlyph or face change.
    const AGGGlyph* GetGlyph(unsigned code);
    PathAdaptor& GetPathAdaptor() { return pathAdaptor_; }

    // Metrics of the current face at its size, in pixels; 0 without a face.
    double GetAscender() const;
    double GetDescender() const; // negative below the baseline
    // Ascender minus descender.
    double GetLineHeight() const;

    bool HasCurrentFace() const { return hasCurrent_; }
    // The key the current face was loaded under; "" without a face.
    wxString GetCurrentKey() const;
    // The same in UTF-8, as IsCurrent takes it.
    const std::string& GetCurrentKeyUTF8() const;
    // The height of the current face in pixels.
    double GetPixelHeight() const { return hasCurrent_ ? double(current_.pixelHeight) : 0.0; }
    // Whether the face loaded under `key` (UTF-8) is current at pixelHeight.
    // Allocates nothing: drawing asks it before every text operation.
    bool IsCurrent(const char* key, double pixelHeight) const
    {
        return hasCurrent_ && double(current_.pixelHeight) == pixelHeight &&
               std::strcmp(current_.key.c_str(), key) == 0;
    }

private:
    // A face at a size, as LoadFont was given it.
    struct Selection {
        std::string key; // UTF-8
        unsigned faceIndex = 0;
        unsigned pixelHeight = 0;
        const unsigned char* data = nullptr;
        int size = 0;
    };
    // What drawing needs of a face at a size besides its glyphs.
    struct LineMetrics {
        double ascender = 0;
        double descender = 0;
    };

    void StartEngine();
    void StartGlyphCache();
    // Sets the engine to the face and size; false when it cannot load it.
    bool SetEngineTo(const Selection& selection);

    const unsigned capacity_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<agg::font_cache_pool> glyphCache_;
    PathAdaptor pathAdaptor_;
    Selection current_;
    LineMetrics currentMetrics_;
    bool hasCurrent_ = false;
    // What the engine is set to, when it is set to a face.
    Selection engineSelection_;
    bool engineSet_ = false;
    // The faces the engine holds, to start afresh before AGG would evict one.
    std::unordered_set<std::string> loadedKeys_;
    // Each face and size with a glyph cache in the pool, by the cache's
    // signature.
    std::unordered_map<std::string, LineMetrics> knownSizes_;
};
