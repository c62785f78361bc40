// Reads any bytes as a layout file, then walks whatever formats came out the
// way the program does: the lookups of the wizard, the choosers and the book
// factory, and the XML forms of formats and covers.

#include "foundation/XMLWriter.h"
#include "resources/LayoutFile.h"
#include "resources/PageLayoutMap.h"

#include "fuzz/FuzzInputStream.h"

#include <wx/init.h>
#include <wx/stream.h>

#include <cstddef>
#include <cstdint>

namespace {

void Walk(const PageLayout& layout, XMLWriter& writer)
{
    layout.WriteXML(writer);
    for (uint32_t bit = 0; bit <= kRangeAll; bit = bit * 2 + 1)
        layout.FindContentLayoutFor(bit);
    for (const Cover& cover : layout.GetCovers()) {
        cover.WriteXML(writer);
        for (uint32_t pages : {0u, 39u, 40u, 1000u, 4294967295u})
            cover.FindSpineVariant(pages);
        layout.FindCover(cover.GetName());
    }
    for (const ContentLayout& content : layout.GetContentLayouts()) {
        for (const FrameSet& frameSet : content.GetFrameSets())
            content.FindFrameSet(frameSet.GetRange());
    }
    for (const Background& background : layout.GetBackgrounds())
        layout.FindBackground(background.GetName());
    layout.GetDefaultVariant();
    layout.GetDefaultCover();
    layout.GetDefaultBackground();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static wxInitializer wx;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInputStream stream(data, size);
    const auto layouts = LoadPageLayouts(stream, 1, L"/opt/vellora/");
    if (layouts == nullptr)
        return 0;
    wxCountingOutputStream sink;
    XMLWriter writer(sink);
    for (const PageLayout& layout : *layouts)
        Walk(layout, writer);
    return 0;
}
