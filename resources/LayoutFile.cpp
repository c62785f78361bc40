/*
 * Turns a layout file into a map of formats and computes the file's digest. The overloads without
 * a stream open the store's layout entry and pass it to the stream overloads, which do the work.
 */
#include "resources/LayoutFile.h"

#include "foundation/HashStream.h"
#include "foundation/StatefulParser.h"
#include "foundation/StreamHelpers.h"
#include "resources/LayoutParser.h"
#include "resources/PageLayoutMap.h"
#include "resources/ResourceStore.h"

namespace {

std::unique_ptr<wxInputStream> OpenLayoutEntry()
{
    return ResourceStore::OpenStream(ResourceStore::GetFileName(ResourceStore::kLayoutFile));
}

} // namespace

std::unique_ptr<PageLayoutMap> LoadPageLayouts(uint32_t scale)
{
    const std::unique_ptr<wxInputStream> stream = OpenLayoutEntry();
    if (stream == nullptr)
        return nullptr;
    return LoadPageLayouts(*stream, scale, ResourceStore::GetInstallDirectory());
}

wxString ComputeLayoutHash()
{
    const std::unique_ptr<wxInputStream> stream = OpenLayoutEntry();
    if (stream == nullptr)
        return wxString();
    return ComputeLayoutHash(*stream);
}

std::unique_ptr<PageLayoutMap> LoadPageLayouts(wxInputStream& stream, uint32_t scale,
                                               const wxString& baseFolder)
{
    // Declared before the parser, which is given its address, so that it is destroyed after it.
    LayoutParser reader(scale, baseFolder);
    StatefulParser parser(&reader);
    // A failed parse drops the formats read so far together with the reader.
    if (!parser.Parse(stream))
        return nullptr;
    std::unique_ptr<PageLayoutMap> layouts = reader.TakePageLayouts();
    if (layouts == nullptr || layouts->IsEmpty())
        return nullptr;
    return layouts;
}

wxString ComputeLayoutHash(wxInputStream& stream)
{
    // The raw bytes are hashed, so a change of whitespace alone gives another digest.
    HashStream hash;
    CopyStream(stream, hash);
    return hash.GetDigest();
}
