#include "render/AGGFontManager.h"

namespace {

// The glyph cache's name for a face at a size. The numbers come last and
// hold no separator, so no two selections share a name.
std::string SignatureOf(const std::string& key, unsigned faceIndex, unsigned pixelHeight)
{
    return key + '|' + std::to_string(faceIndex) + '|' + std::to_string(pixelHeight);
}

} // namespace

AGGFontManager::AGGFontManager(unsigned capacity) : capacity_(capacity > 0 ? capacity : 1)
{
    StartEngine();
    StartGlyphCache();
}

AGGFontManager::~AGGFontManager() = default;

void AGGFontManager::StartEngine()
{
    engine_ = std::make_unique<Engine>(capacity_);
    // Glyph outlines in screen orientation: y grows downward.
    engine_->flip_y(true);
    loadedKeys_.clear();
    engineSet_ = false;
}

void AGGFontManager::StartGlyphCache()
{
    glyphCache_ = std::make_unique<agg::font_cache_pool>(capacity_);
    knownSizes_.clear();
}

bool AGGFontManager::SetEngineTo(const Selection& selection)
{
    if (engineSet_ && engineSelection_.pixelHeight == selection.pixelHeight &&
        engineSelection_.faceIndex == selection.faceIndex && engineSelection_.key == selection.key)
        return true;
    engineSet_ = false;
    if (loadedKeys_.count(selection.key) == 0 && loadedKeys_.size() >= capacity_)
        StartEngine();

    const bool fromMemory = selection.data != nullptr && selection.size > 0;
    if (!engine_->load_font(selection.key.c_str(), selection.faceIndex, agg::glyph_ren_outline,
                            fromMemory ? reinterpret_cast<const char*>(selection.data) : nullptr,
                            fromMemory ? long(selection.size) : 0))
        return false;
    loadedKeys_.insert(selection.key);
    if (!engine_->char_map(FT_ENCODING_UNICODE))
        engine_->char_map(FT_ENCODING_MS_SYMBOL);
    engine_->height(double(selection.pixelHeight));
    engine_->width(double(selection.pixelHeight));
    engineSelection_ = selection;
    engineSet_ = true;
    return true;
}

bool AGGFontManager::LoadFont(const wxString& key, int faceIndex, unsigned pixelHeight,
                              const unsigned char* data, int size)
{
    // The engine recognises a loaded face by this name. UTF-8 whatever the
    // process locale: paths with umlauts must work in the C locale too.
    const wxScopedCharBuffer buffer = key.utf8_str();
    Selection wanted;
    wanted.key.assign(buffer.data() ? buffer.data() : "");
    wanted.faceIndex = unsigned(faceIndex > 0 ? faceIndex : 0);
    wanted.pixelHeight = pixelHeight;
    wanted.data = data;
    wanted.size = size;

    const std::string signature = SignatureOf(wanted.key, wanted.faceIndex, pixelHeight);
    auto known = knownSizes_.find(signature);
    if (known == knownSizes_.end()) {
        // A face and size not seen before: the engine loads it, which also
        // tells whether the file or bytes hold such a face at all.
        if (!SetEngineTo(wanted)) {
            hasCurrent_ = false;
            return false;
        }
        if (knownSizes_.size() >= capacity_)
            StartGlyphCache();
        known = knownSizes_.emplace(signature, LineMetrics{engine_->ascender(),
                                                           engine_->descender()})
                    .first;
    }
    glyphCache_->font(known->first.c_str());
    current_ = std::move(wanted);
    currentMetrics_ = known->second;
    hasCurrent_ = true;
    return true;
}

const AGGGlyph* AGGFontManager::GetGlyph(unsigned code)
{
    if (!hasCurrent_)
        return nullptr;
    const AGGGlyph* glyph = glyphCache_->find_glyph(code);
    if (!glyph) {
        if (!SetEngineTo(current_) || !engine_->prepare_glyph(code))
            return nullptr;
        agg::glyph_cache* added = glyphCache_->cache_glyph(
            code, engine_->glyph_index(), engine_->data_size(), engine_->data_type(),
            engine_->bounds(), engine_->advance_x(), engine_->advance_y());
        if (!added)
            return nullptr;
        engine_->write_glyph_to(added->data);
        glyph = added;
    }
    // FreeType answers an unmapped character with glyph 0, the face's
    // "missing" box; that is not the character.
    if (glyph->data_type != agg::glyph_data_outline || glyph->glyph_index == 0)
        return nullptr;
    pathAdaptor_.init(glyph->data, glyph->data_size, 0, 0, 1.0);
    return glyph;
}

wxString AGGFontManager::GetCurrentKey() const
{
    return hasCurrent_ ? wxString::FromUTF8(current_.key) : wxString();
}

const std::string& AGGFontManager::GetCurrentKeyUTF8() const
{
    static const std::string none;
    return hasCurrent_ ? current_.key : none;
}

double AGGFontManager::GetAscender() const
{
    return hasCurrent_ ? currentMetrics_.ascender : 0.0;
}

double AGGFontManager::GetDescender() const
{
    return hasCurrent_ ? currentMetrics_.descender : 0.0;
}

double AGGFontManager::GetLineHeight() const
{
    return GetAscender() - GetDescender();
}
