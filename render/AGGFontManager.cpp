#include "render/AGGFontManager.h"

AGGFontManager::AGGFontManager(unsigned capacity) : capacity_(capacity > 0 ? capacity : 1)
{
    StartEngine();
}

AGGFontManager::~AGGFontManager()
{
    // The cache refers to the engine.
    cache_.reset();
    engine_.reset();
}

void AGGFontManager::StartEngine()
{
    cache_.reset();
    engine_ = std::make_unique<Engine>(capacity_);
    // Glyph outlines in screen orientation: y grows downward.
    engine_->flip_y(true);
    cache_ = std::make_unique<Cache>(*engine_, capacity_);
    loadedKeys_.clear();
    cachedSignatures_.clear();
}

bool AGGFontManager::LoadFont(const wxString& key, int faceIndex, unsigned pixelHeight,
                              const unsigned char* data, int size)
{
    // The engine recognises a loaded face by this name. UTF-8 whatever the
    // process locale: paths with umlauts must work in the C locale too.
    const wxScopedCharBuffer buffer = key.utf8_str();
    const std::string name(buffer.data() ? buffer.data() : "");
    if (loadedKeys_.count(name) == 0 && loadedKeys_.size() >= capacity_)
        StartEngine();

    const bool fromMemory = data != nullptr && size > 0;
    if (!engine_->load_font(name.c_str(), unsigned(faceIndex > 0 ? faceIndex : 0),
                            agg::glyph_ren_outline,
                            fromMemory ? reinterpret_cast<const char*>(data) : nullptr,
                            fromMemory ? long(size) : 0))
        return false;
    loadedKeys_.insert(name);
    if (!engine_->char_map(FT_ENCODING_UNICODE))
        engine_->char_map(FT_ENCODING_MS_SYMBOL);
    engine_->height(double(pixelHeight));
    engine_->width(double(pixelHeight));

    // Each face and size has its own glyph cache in the pool.
    const std::string signature(engine_->font_signature());
    if (cachedSignatures_.count(signature) == 0) {
        if (cachedSignatures_.size() >= capacity_) {
            cache_ = std::make_unique<Cache>(*engine_, capacity_);
            cachedSignatures_.clear();
        }
        cachedSignatures_.insert(signature);
    }
    return true;
}

const AGGGlyph* AGGFontManager::GetGlyph(unsigned code)
{
    if (!HasCurrentFace())
        return nullptr;
    const AGGGlyph* glyph = cache_->glyph(code);
    // FreeType answers an unmapped character with glyph 0, the face's
    // "missing" box; that is not the character.
    if (!glyph || glyph->data_type != agg::glyph_data_outline || glyph->glyph_index == 0)
        return nullptr;
    cache_->init_embedded_adaptors(glyph, 0, 0, 1.0);
    return glyph;
}

wxString AGGFontManager::GetCurrentKey() const
{
    return HasCurrentFace() ? wxString::FromUTF8(engine_->name()) : wxString();
}

double AGGFontManager::GetAscender() const
{
    return HasCurrentFace() ? engine_->ascender() : 0.0;
}

double AGGFontManager::GetDescender() const
{
    return HasCurrentFace() ? engine_->descender() : 0.0;
}

double AGGFontManager::GetLineHeight() const
{
    return GetAscender() - GetDescender();
}
