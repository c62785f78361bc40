// Font bytes from the client's font archives go to FreeType through the
// glyph engine. Any bytes must either be refused or give glyphs whose
// outlines can be read to the end, at any size, and never crash.

#include "render/AGGFontManager.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

// Reads a glyph's whole outline, as the drawing context does.
void ReadOutline(AGGFontManager& manager)
{
    AGGFontManager::PathAdaptor& path = manager.GetPathAdaptor();
    path.rewind(0);
    double x = 0, y = 0;
    for (int i = 0; i < 1000000; ++i) {
        const unsigned command = path.vertex(&x, &y);
        if (agg::is_stop(command))
            return;
        if (agg::is_vertex(command) && (!std::isfinite(x) || !std::isfinite(y)))
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0 || size > (1u << 22))
        return 0;
    static const unsigned kCodes[] = {'A', 'g', 'W', ' ', '1', 0xE9, 0x20AC, 0xE000, 0x1F600};
    // The second index stands for the next face of a font collection.
    for (int faceIndex : {0, 1}) {
        // A fresh engine per face: the bytes are freed after this call, and
        // no engine may keep a face that reads them.
        AGGFontManager manager(4);
        for (unsigned pixels : {1u, 16u, 300u}) {
            if (!manager.LoadFont(wxS("fuzz"), faceIndex, pixels, data, int(size)))
                break;
            volatile double lineHeight = manager.GetLineHeight();
            (void)lineHeight;
            for (unsigned code : kCodes)
                if (manager.GetGlyph(code))
                    ReadOutline(manager);
        }
    }
    return 0;
}
